#pragma once
// One HTTP(S) fetch of a radio stream through libcurl's multi interface, read from a decoder thread:
// Open waits for the response head and checks it (status 200, an MP3 or Ogg content type, a sane
// ICY metadata interval), Read blocks for the next body bytes. Both return early once `stop` is set
// and Wake() was called, so a player never waits on the network to stop.
#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "cabin/services/NetworkRadio.h"

namespace cabin {

enum class StreamFormat { Mp3, Ogg };

class HttpAudioStream {
 public:
  HttpAudioStream(const std::string& url, const NetworkRadioLimits& limits, const std::atomic<bool>& stop,
                  std::atomic<uint64_t>& bytes);
  ~HttpAudioStream();
  HttpAudioStream(const HttpAudioStream&) = delete;
  HttpAudioStream& operator=(const HttpAudioStream&) = delete;

  // False, with the reason in failure(), when the station cannot be played.
  bool Open();
  StreamFormat format() const { return format_; }
  size_t metaInterval() const { return metaInterval_; }

  // Up to max body bytes (audio and metadata as sent); 0 once the stream has ended, failed or stopped.
  size_t Read(uint8_t* out, size_t max);

  // Any thread: makes a blocked Open or Read look at `stop` now.
  void Wake();
  const std::string& failure() const { return failure_; }

  // Parses one header line of the response ("Content-Type: audio/mpeg"); public for the tests.
  void TakeHeader(const char* line, size_t length);

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  bool CheckHead();
  // Runs the transfer until body bytes are waiting or it is over; false when it is over.
  bool Pump();
  void Fail(std::string why);

  const NetworkRadioLimits limits_;
  const std::atomic<bool>& stop_;
  std::atomic<uint64_t>& bytes_;
  CURL* easy_ = nullptr;
  CURLM* multi_ = nullptr;
  std::mutex wakeMutex_;  // Wake may come from the game thread while the handle goes away
  struct curl_slist* headers_ = nullptr;

  int status_ = 0;
  std::string contentType_;
  std::string metaHeader_;
  bool headChecked_ = false;
  bool over_ = false;
  StreamFormat format_ = StreamFormat::Mp3;
  size_t metaInterval_ = 0;
  std::vector<uint8_t> pending_;
  size_t pendingRead_ = 0;
  std::string failure_;
};

}  // namespace cabin
