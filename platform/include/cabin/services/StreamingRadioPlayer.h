#pragma once
// An internet radio player for one station: connects, downloads and decodes on its own thread; the
// game polls it once per frame. Decoded sound goes to the streaming audio source it was given.
#include <cstdint>
#include <string>
#include <vector>

namespace cabin {

struct PlayedRecord {
  std::string title;  // as announced by the stream (ICY StreamTitle)
};

class StreamingRadioPlayer {
 public:
  virtual ~StreamingRadioPlayer() = default;
  virtual void Play() = 0;  // begin playback of the station (again after Stop)
  virtual void Stop() = 0;
  virtual bool IsAudioPlaying() const = 0;  // decoded sound is reaching the output
  virtual const std::string& StationName() const = 0;
  virtual uint64_t BytesDownloaded() const = 0;
  // Songs announced so far, oldest first; the last is the one playing. Valid until the next poll.
  virtual const std::vector<PlayedRecord>& PlayedRecords() const = 0;
  virtual void SetVolume(float volume) = 0;  // 0..1
  // Game thread, once per frame: takes in what the decoder produced since the last poll.
  virtual void Poll() {}
};

}  // namespace cabin
