// MP3 through libmpg123's feed interface: bytes in as they arrive, float PCM out.
#include <mpg123.h>

#include <array>
#include <memory>
#include <mutex>

#include "radio/RadioDecoding.h"

namespace cabin {
namespace {

// Every return after mpg123_new, early or late, frees the handle through this.
struct HandleDeleter {
  void operator()(mpg123_handle* h) const { mpg123_delete(h); }
};

// Decoder threads of several stations may arrive here together: one runs mpg123_init while the
// others wait, and all get the same answer. A failed start is remembered, not tried again.
bool Init() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = mpg123_init() == MPG123_OK; });
  return ok;
}

}  // namespace

bool DecodeMp3(AudioBytes& in, PcmSink& out, std::string& why) {
  if (!Init()) {
    why = "the MP3 decoder could not start";
    return false;
  }
  int error = MPG123_OK;
  std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, &error));
  mpg123_handle* mh = handle.get();
  if (!mh) {
    why = "the MP3 decoder could not start";
    return false;
  }
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // Drops the library's default output formats, so that only float is allowed below, at each
  // supported rate. The pcm buffer is read as floats, so another encoding would come out as noise.
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i)
    mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open_feed(mh) != MPG123_OK) {
    why = "the MP3 decoder could not start";
    return false;
  }
  std::array<uint8_t, 16384> input{};
  std::array<float, 8192> pcm{};
  long rate = 0;
  int channels = 0, encoding = 0;
  bool sounded = false;
  for (;;) {
    const size_t got = in.Read(input.data(), input.size());
    if (got == 0) break;
    if (mpg123_feed(mh, input.data(), got) != MPG123_OK) break;
    // One feed can hold many MP3 frames, so the decoder is drained until it asks for more before
    // the next blocking Read.
    for (;;) {
      size_t bytes = 0;
      const int result = mpg123_read(mh, reinterpret_cast<unsigned char*>(pcm.data()), sizeof(pcm), &bytes);
      if (result == MPG123_NEW_FORMAT) {
        mpg123_getformat(mh, &rate, &channels, &encoding);
        continue;
      }
      // Looked at before the result code, because samples can arrive in the same call as
      // MPG123_NEED_MORE.
      if (bytes > 0 && channels > 0 && rate > 0) {
        sounded = true;
        // A full buffer is 32768 bytes: 8192 floats, or 4096 stereo frames.
        const size_t frames = bytes / sizeof(float) / static_cast<size_t>(channels);
        // The sink refuses only when the player is stopping, which is no fault of the stream.
        if (!out.Write(pcm.data(), frames, channels, static_cast<int>(rate))) return true;
      }
      if (result == MPG123_NEED_MORE) break;
      if (result != MPG123_OK) {
        why = std::string("the MP3 stream is damaged (") + mpg123_plain_strerror(result) + ")";
        return false;
      }
    }
  }
  if (!sounded) why = "no MP3 audio in the stream";
  return sounded;
}

}  // namespace cabin
