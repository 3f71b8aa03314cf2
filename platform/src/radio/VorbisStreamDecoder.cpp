// Ogg Vorbis through libvorbisfile, reading the stream as an unseekable file. A chained stream (a
// new logical stream per song, as servers send them) brings its own comments: the title comes from
// them.
#include <vorbis/vorbisfile.h>

#include <array>
#include <cstring>

#include "radio/IcyStreamParser.h"
#include "radio/RadioDecoding.h"

namespace cabin {
namespace {

size_t ReadBytes(void* ptr, size_t size, size_t count, void* source) {
  if (size == 0) return 0;
  return static_cast<AudioBytes*>(source)->Read(static_cast<uint8_t*>(ptr), size * count) / size;
}

std::string Comment(vorbis_comment* comments, const char* key) {
  const char* value = comments ? vorbis_comment_query(comments, key, 0) : nullptr;
  if (!value) return {};
  std::string clean;
  IcyStreamParser::AppendCleanUtf8(std::string_view(value, strnlen(value, IcyStreamParser::kMaxBlock)),
                                   clean);
  return clean;
}

std::string SongOf(OggVorbis_File& file) {
  vorbis_comment* comments = ov_comment(&file, -1);
  const std::string artist = Comment(comments, "ARTIST");
  const std::string title = Comment(comments, "TITLE");
  if (artist.empty()) return title;
  if (title.empty()) return artist;
  return artist + " - " + title;
}

}  // namespace

bool DecodeVorbis(AudioBytes& in, PcmSink& out, std::string& why) {
  OggVorbis_File file;
  const ov_callbacks callbacks{&ReadBytes, nullptr, nullptr, nullptr};
  if (ov_open_callbacks(&in, &file, nullptr, 0, callbacks) != 0) {
    why = "no Ogg Vorbis audio in the stream";
    return false;
  }
  std::array<float, 8192> interleaved{};
  long serial = -1;  // a new logical stream (the next song) has its own serial number
  bool sounded = false;
  for (;;) {
    float** planes = nullptr;
    int section = 0;
    const long frames = ov_read_float(&file, &planes, 1024, &section);
    if (frames == OV_HOLE) continue;  // a gap in the stream: play on after it
    // Between two songs of a chained stream vorbisfile reports an end once; the bytes go on.
    if (frames == 0 && !in.ended()) continue;
    if (frames <= 0) break;
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1) break;
    if (ov_serialnumber(&file, -1) != serial) {
      serial = ov_serialnumber(&file, -1);
      const std::string song = SongOf(file);
      if (!song.empty()) in.AnnounceTitle(song);
    }
    const int channels = info->channels > 2 ? 2 : info->channels;  // the rest is dropped
    const size_t count = std::min<size_t>(static_cast<size_t>(frames), interleaved.size() / 2);
    for (size_t f = 0; f < count; ++f)
      for (int c = 0; c < channels; ++c)
        interleaved[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = planes[c][f];
    sounded = true;
    if (!out.Write(interleaved.data(), count, channels, static_cast<int>(info->rate))) break;
  }
  ov_clear(&file);
  if (!sounded) why = "no Ogg Vorbis audio in the stream";
  return sounded;
}

}  // namespace cabin
