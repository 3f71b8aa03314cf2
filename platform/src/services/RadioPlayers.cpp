/*
 * Chooses the player behind a radio station: an installed factory is asked first, and a silent
 * player that never plays stands in when there is no factory or it returns null. The factory sits
 * in one function-local static that Create reads and SetFactory replaces, so a new factory affects
 * only players created afterwards.
 */
#include "cabin/services/RadioPlayers.h"

#include <utility>

#include "cabin/Log.h"
#include "cabin/Ref.h"
#include "cabin/audio/AudioSource.h"

namespace cabin {
namespace {

// The station of a radio with no network: it never connects, so the radio's search moves on.
class OfflineRadioPlayer : public StreamingRadioPlayer {
 public:
  OfflineRadioPlayer(const RadioStationSpec& station, AudioSource& output)
      : name_(station.name), output_(output) {}
  void Play() override {
    // One log line per player, however often Play is called.
    if (!logged_) Log("radio: no streaming player is installed; '" + name_ + "' stays silent");
    logged_ = true;
  }
  void Stop() override {}
  bool IsAudioPlaying() const override { return false; }
  const std::string& StationName() const override { return name_; }
  uint64_t BytesDownloaded() const override { return 0; }
  const std::vector<PlayedRecord>& PlayedRecords() const override { return records_; }
  void SetVolume(float volume) override {
    if (AudioSource* source = output_.Get()) source->volume = volume;
  }

 private:
  std::string name_;
  Ref<AudioSource> output_;
  std::vector<PlayedRecord> records_;
  bool logged_ = false;
};

RadioPlayers::Factory& Installed() {
  static RadioPlayers::Factory factory;
  return factory;
}

}  // namespace

std::unique_ptr<StreamingRadioPlayer> RadioPlayers::Create(const RadioStationSpec& station,
                                                           AudioSource& output) {
  // An empty std::function tests false; calling it without this check would throw
  // std::bad_function_call.
  if (Installed()) {
    if (auto player = Installed()(station, output)) return player;
  }
  return std::make_unique<OfflineRadioPlayer>(station, output);
}

void RadioPlayers::SetFactory(Factory factory) { Installed() = std::move(factory); }

}  // namespace cabin
