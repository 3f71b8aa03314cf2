#pragma once
// The desktop's internet radio: a StreamingRadioPlayer that fetches the station over HTTP or HTTPS
// (libcurl; redirects limited, connect and stall timeouts, ICY metadata asked for), takes the song
// titles from the ICY metadata (MP3) or the Vorbis comments (Ogg), and decodes on a thread of its own
// (libmpg123, libvorbisfile) into a stream that the station's AudioSource plays. A player never
// reconnects by itself: a station that fails stays silent until the radio asks again.
#include <cstddef>
#include <memory>

#include "cabin/services/RadioPlayers.h"

namespace cabin {

struct NetworkRadioLimits {
  long connectMs = 8000;                     // TCP and TLS set-up, name lookup included
  long stallSeconds = 10;                    // a stream that delivers nothing for this long has failed
  long maxRedirects = 4;                     // more than this is a redirect loop
  size_t maxBytesWithoutSound = 256 * 1024;  // garbage, an HTML page served as audio …
  float prebufferSeconds = 0.5f;             // decoded ahead before the station is heard
  float bufferSeconds = 4.0f;                // the most that is decoded ahead
  bool loopbackOnly = false;                 // refuse every address but 127.0.0.0/8 and ::1 (test runs)
};

std::unique_ptr<StreamingRadioPlayer> CreateNetworkRadioPlayer(const RadioStationSpec& station,
                                                               AudioSource& output,
                                                               const NetworkRadioLimits& limits = {});
RadioPlayers::Factory NetworkRadioFactory(const NetworkRadioLimits& limits = {});

// Decoder threads alive right now, over every network player of the process.
int NetworkRadioThreadsRunning();

}  // namespace cabin
