#pragma once
// Test double of a station's streaming player: state set by the test, Play/Stop counted.
#include <string>
#include <vector>

#include "cabin/services/StreamingRadioPlayer.h"

namespace cabin {

class FakeRadioPlayer : public StreamingRadioPlayer {
 public:
  std::string name = "Test FM";
  bool playing = false;  // what IsAudioPlaying answers once started
  bool started = false;
  uint64_t bytes = 0;
  std::vector<PlayedRecord> records;
  float volume = 1.0f;
  int plays = 0, stops = 0;

  void Play() override {
    ++plays;
    started = true;
  }
  void Stop() override {
    ++stops;
    started = false;
  }
  bool IsAudioPlaying() const override { return started && playing; }
  const std::string& StationName() const override { return name; }
  uint64_t BytesDownloaded() const override { return bytes; }
  const std::vector<PlayedRecord>& PlayedRecords() const override { return records; }
  void SetVolume(float v) override { volume = v; }
};

}  // namespace cabin
