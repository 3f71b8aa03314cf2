/*
 * Plays an internet station by downloading and decoding on one thread per connection while the
 * game thread steers. Play starts RunSession, where a decoder pulls bytes through IcyAudioBytes
 * and pushes PCM through RingSink into a ring. Poll has to be called regularly: it collects
 * titles, hands a sufficiently filled ring to the AudioSource and joins threads that have left.
 * The two threads meet in Session, through two atomic flags and fields under a mutex. Stop never
 * waits for the network; the destructor does wait, for every thread still leaving.
 */
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cabin/Log.h"
#include "cabin/Ref.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/audio/AudioStream.h"
#include "cabin/services/NetworkRadio.h"
#include "radio/HttpAudioStream.h"
#include "radio/IcyStreamParser.h"
#include "radio/RadioDecoding.h"

namespace cabin {
namespace {

// Counts stopped connections too, until their thread is nearly out of RunSession.
std::atomic<int> threadsRunning{0};
using Clock = std::chrono::steady_clock;
// Audio counts as heard while the mixer took frames this recently: a device pulls in blocks, so a
// short frame may see no growth although the station plays on.
constexpr auto kHeardWindow = std::chrono::milliseconds(500);
// Caps both the titles waiting in a Session and the records a player keeps.
constexpr size_t kMaxRecords = 256;

// What one connection's decoder thread shares with the game thread.
struct Session {
  // Set by the player; RingSink checks it between writes and HttpAudioStream gets a reference to
  // it.
  std::atomic<bool> stop{false};
  // Set as the thread's last act, so whoever sees it true can join with next to no wait.
  std::atomic<bool> finished{false};
  std::mutex mutex;  // guards the fields below
  // Points at a local of RunSession, which clears it under the mutex before that local is
  // destroyed.
  HttpAudioStream* http = nullptr;
  std::shared_ptr<AudioStream> stream;  // the newest decoded stream
  std::vector<std::string> titles;      // announced since the last poll
  std::string failure;                  // why the connection ended

  // The lock is held across the call so that RunSession cannot destroy the stream in the middle of
  // it.
  void Wake() {
    std::lock_guard<std::mutex> lock(mutex);
    if (http) http->Wake();
  }
  // When nobody polls, titles beyond the cap are dropped, and the earliest ones stay.
  void Announce(const std::string& title) {
    std::lock_guard<std::mutex> lock(mutex);
    if (titles.size() < kMaxRecords) titles.push_back(title);
  }
};

// The stream's audio bytes: ICY metadata taken out and announced, and the stream cut off when it
// goes on too long without a sound decoded from it.
class IcyAudioBytes : public AudioBytes {
 public:
  IcyAudioBytes(HttpAudioStream& http, Session& session, size_t limit)
      : http_(http), session_(session), parser_(http.metaInterval()), limit_(limit) {}
  // Loops because a chunk may hold nothing but metadata, and returning 0 for it would tell the
  // decoder that the stream is over. Once ended_ is set, the connection is not read again.
  size_t Read(uint8_t* out, size_t max) override {
    for (;;) {
      const size_t got = ended_ ? 0 : http_.Read(out, max);
      if (got == 0) {
        ended_ = true;
        return 0;
      }
      const size_t audio = parser_.Split(out, got);
      if (parser_.TakeTitle(title_)) session_.Announce(title_);
      // Only audio bytes count, and RingSink::Write sets the count back to zero. With a limit of
      // 65536, byte 65537 without a decoded sample ends the stream with "no sound in 64 KB".
      withoutSound_ += audio;
      if (withoutSound_ > limit_) {
        why_ = "no sound in " + std::to_string(limit_ / 1024) + " KB of the stream";
        ended_ = true;
        return 0;
      }
      if (audio > 0) return audio;
    }
  }
  bool ended() const override { return ended_; }
  void AnnounceTitle(const std::string& title) override { session_.Announce(title); }
  void Sounded() { withoutSound_ = 0; }
  const std::string& why() const { return why_; }

 private:
  HttpAudioStream& http_;
  Session& session_;
  IcyStreamParser parser_;
  size_t limit_;
  size_t withoutSound_ = 0;
  bool ended_ = false;
  std::string title_;
  std::string why_;
};

// Decoded audio into a ring that the station's AudioSource plays; a new ring whenever the format
// changes. Waits (checking the stop flag) while the ring is full.
class RingSink : public PcmSink {
 public:
  RingSink(Session& session, IcyAudioBytes& bytes, float seconds)
      : session_(session), bytes_(bytes), seconds_(seconds) {}
  // Runs on the decoder thread and holds it back to playing speed: it returns only when all frames
  // are in the ring or the player is stopping.
  bool Write(const float* interleaved, size_t frames, int channels, int sampleRate) override {
    bytes_.Sounded();
    if (!stream_ || stream_->channels() != channels || stream_->sampleRate() != sampleRate) {
      const auto capacity = static_cast<size_t>(seconds_ * static_cast<float>(sampleRate));
      // Capacity is in frames: 2 seconds at 44100 Hz give 88200. The floor of 4096 keeps a very
      // short setting usable.
      stream_ = std::make_shared<AudioStream>(channels, sampleRate, std::max<size_t>(capacity, 4096));
      std::lock_guard<std::mutex> lock(session_.mutex);
      // Publishing the new ring replaces the old one here, but the player keeps its own reference
      // and plays on from the old ring until it attaches this one.
      session_.stream = stream_;
    }
    size_t done = 0;
    const auto perFrame = static_cast<size_t>(channels);
    while (done < frames) {
      if (session_.stop.load(std::memory_order_relaxed)) return false;
      // The ring takes samples but answers in frames: with 1000 stereo frames done, the next write
      // starts at sample 2000.
      const size_t n =
          stream_->Write(std::span<const float>(interleaved + done * perFrame, (frames - done) * perFrame));
      done += n;
      // Nothing fitted, so the mixer gets time to make room; the stop flag is checked again after
      // each nap.
      if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

 private:
  Session& session_;
  IcyAudioBytes& bytes_;
  float seconds_;
  std::shared_ptr<AudioStream> stream_;
};

// The thread's whole life. The arguments come by value, so the thread holds its own share of the
// session and the byte counter and never refers to the player.
void RunSession(std::shared_ptr<Session> session, std::string url, NetworkRadioLimits limits,
                std::shared_ptr<std::atomic<uint64_t>> bytes) {
  std::string why;
  {
    HttpAudioStream http(url, limits, session->stop, *bytes);
    {
      std::lock_guard<std::mutex> lock(session->mutex);
      // Published before Open, so that a Stop during connecting can already wake the stream.
      session->http = &http;
    }
    if (http.Open()) {
      IcyAudioBytes audio(http, *session, limits.maxBytesWithoutSound);
      RingSink sink(*session, audio, limits.bufferSeconds);
      if (http.format() == StreamFormat::Mp3)
        DecodeMp3(audio, sink, why);
      else
        DecodeVorbis(audio, sink, why);
      // The sound limit shows up in the decoder only as an end of data, so its more exact reason
      // replaces the decoder's.
      if (!audio.why().empty()) why = audio.why();
    }
    // Falls back from the decoder's reason to the connection's and then to a plain end, so the
    // logged reason is never empty.
    if (why.empty()) why = http.failure().empty() ? "the stream ended" : http.failure();
    // Declared after http and therefore released before http is destroyed; by then no Wake can
    // reach it.
    std::lock_guard<std::mutex> lock(session->mutex);
    session->http = nullptr;
    session->failure = why;
  }  // the connection is closed here
  threadsRunning.fetch_sub(1);
  session->finished.store(true);
}

class NetworkRadioPlayer : public StreamingRadioPlayer {
 public:
  NetworkRadioPlayer(const RadioStationSpec& station, AudioSource& output, const NetworkRadioLimits& limits)
      : station_(station),
        output_(output),
        limits_(limits),
        bytes_(std::make_shared<std::atomic<uint64_t>>(0)) {}

  // Stop moves a running session to retiring_, so this loop covers all threads. A std::thread
  // destroyed while joinable would terminate the program.
  ~NetworkRadioPlayer() override {
    Stop();
    for (auto& [session, thread] : retiring_) {
      session->Wake();
      thread.join();
    }
  }

  // Does nothing while a connection is running. One that ended by itself is logged and replaced,
  // so calling Play again reconnects.
  void Play() override {
    ReapRetired();
    if (session_ && !session_->finished.load()) return;  // already on
    EndSession();
    session_ = std::make_shared<Session>();
    // Raised before the thread exists, so that its own decrement cannot come first.
    threadsRunning.fetch_add(1);
    // worker_ must not be joinable here, since assigning over a running thread terminates the
    // program: EndSession has joined it or Stop has moved it away.
    worker_ = std::thread(RunSession, session_, station_.url, limits_, bytes_);
    loggedEnd_ = false;
  }

  void Stop() override {
    Detach();
    if (!session_) return;
    // The flag goes first, so that a thread woken by the next line finds it set.
    session_->stop.store(true);
    session_->Wake();
    // The thread leaves within a poll; it is joined as soon as it has (never waited for here).
    retiring_.emplace_back(std::move(session_), std::move(worker_));
    session_.reset();
    ReapRetired();
  }

  bool IsAudioPlaying() const override { return heard_; }
  const std::string& StationName() const override { return station_.name; }
  // Runs on across reconnects, as each session gets the same counter.
  uint64_t BytesDownloaded() const override { return bytes_->load(std::memory_order_relaxed); }
  const std::vector<PlayedRecord>& PlayedRecords() const override { return records_; }
  // Remembered even without a source, because Attach applies it again.
  void SetVolume(float volume) override {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSource* out = output_.Get()) out->volume = volume_;
  }

  void Poll() override {
    ReapRetired();
    if (session_) TakeFromSession();
    UpdateHeard();
  }

 private:
  void TakeFromSession() {
    std::shared_ptr<AudioStream> newest;
    {
      std::lock_guard<std::mutex> lock(session_->mutex);
      newest = session_->stream;
      // Only a repeat of the latest record is skipped: A, A, B, A is kept as A, B, A.
      for (std::string& title : session_->titles)
        if (records_.empty() || records_.back().title != title) records_.push_back({std::move(title)});
      session_->titles.clear();
    }
    // Drops the oldest: of 300 records the first 44 go.
    if (records_.size() > kMaxRecords) records_.erase(records_.begin(), records_.end() - kMaxRecords);
    const bool finished = session_->finished.load();
    if (newest && newest != attached_) {
      const auto ahead =
          static_cast<size_t>(limits_.prebufferSeconds * static_cast<float>(newest->sampleRate()));
      // Waits for a head start: 1.5 seconds at 44100 Hz mean 66150 frames. A finished connection
      // will not fill the ring further, so whatever it holds is played at once.
      if (newest->availableFrames() >= ahead || finished) Attach(std::move(newest));
    }
    // attached_ stays, so the listener still hears what the ring holds after the connection has
    // gone.
    if (finished) EndSession();
  }

  void Attach(std::shared_ptr<AudioStream> stream) {
    AudioSource* out = output_.Get();
    // attached_ is left unchanged, so a later Poll tries again as long as the session lasts.
    if (!out) return;
    attached_ = std::move(stream);
    // Taken as the baseline, so that only frames read from now on count as heard.
    lastRead_ = attached_->framesRead();
    out->stream = attached_;
    out->volume = volume_;
    out->Play();
  }

  void Detach() {
    if (AudioSource* out = output_.Get()) {
      out->Stop();
      out->stream.reset();
    }
    attached_.reset();
    heard_ = false;
  }

  // Judges by the mixer's progress, not by the play state alone. If the last growth was at 0 ms, a
  // poll at 300 ms still reports sound and one at 500 ms no longer does.
  void UpdateHeard() {
    const AudioSource* out = output_.Get();
    if (!attached_ || !out || !out->isPlaying()) {
      heard_ = false;
      return;
    }
    const auto now = Clock::now();
    const uint64_t read = attached_->framesRead();
    if (read != lastRead_) {
      lastRead_ = read;
      lastHeard_ = now;
      heard_ = true;
    } else {
      heard_ = heard_ && now - lastHeard_ < kHeardWindow;
    }
  }

  // A connection that has ended by itself: joined (it has left already) and its reason logged.
  void EndSession() {
    if (!session_) return;
    if (worker_.joinable()) worker_.join();
    if (!loggedEnd_) {
      std::lock_guard<std::mutex> lock(session_->mutex);
      Log("radio: '" + station_.name + "': " + session_->failure);
      loggedEnd_ = true;
    }
    session_.reset();
  }

  // Joins only threads that report finished, so the game thread does not stall. After an erase the
  // next entry slides into slot i, hence no step forward.
  void ReapRetired() {
    for (size_t i = 0; i < retiring_.size();) {
      if (retiring_[i].first->finished.load()) {
        retiring_[i].second.join();
        retiring_.erase(retiring_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }

  RadioStationSpec station_;
  Ref<AudioSource> output_;
  NetworkRadioLimits limits_;
  std::shared_ptr<std::atomic<uint64_t>> bytes_;
  std::shared_ptr<Session> session_;
  std::thread worker_;
  // Stopped sessions whose threads have not been joined yet.
  std::vector<std::pair<std::shared_ptr<Session>, std::thread>> retiring_;
  // The ring last given to the AudioSource; Poll compares it with the session's to notice a new
  // one.
  std::shared_ptr<AudioStream> attached_;
  uint64_t lastRead_ = 0;
  Clock::time_point lastHeard_{};
  bool heard_ = false;
  bool loggedEnd_ = false;
  float volume_ = 1.0f;
  std::vector<PlayedRecord> records_;
};

}  // namespace

std::unique_ptr<StreamingRadioPlayer> CreateNetworkRadioPlayer(const RadioStationSpec& station,
                                                               AudioSource& output,
                                                               const NetworkRadioLimits& limits) {
  return std::make_unique<NetworkRadioPlayer>(station, output, limits);
}

// Copies the limits into the factory, which may therefore outlive the argument.
RadioPlayers::Factory NetworkRadioFactory(const NetworkRadioLimits& limits) {
  return [limits](const RadioStationSpec& station, AudioSource& output) {
    return CreateNetworkRadioPlayer(station, output, limits);
  };
}

int NetworkRadioThreadsRunning() { return threadsRunning.load(); }

}  // namespace cabin
