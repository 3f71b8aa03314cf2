/*
 * Fetches a radio stream with libcurl on the thread that reads it: the transfer advances only
 * while Open or Read runs Pump. Pump drives curl, which calls back into OnHeader and OnBody;
 * OnBody checks the response head once and then queues bytes in pending_, from which Read copies.
 * Fail keeps the first reason and sets over_, after which bytes already queued can still be read.
 * stop_ and bytes_ refer to the caller's atomics, which must outlive the stream.
 */
#include "radio/HttpAudioStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstring>
#include <mutex>

#include "radio/IcyStreamParser.h"

namespace cabin {
namespace {

constexpr long kPollMs = 200;  // also wakes on Wake(); the stop flag is checked after every poll

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, which a plain char above 127 can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The result points into the caller's text, which must outlive it.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool IsLoopback(const sockaddr* address) {
  if (address->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
  }
  if (address->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    return IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
  }
  return false;
}

// Test runs may only reach this machine: the socket is never made for any other address.
curl_socket_t OpenLoopbackOnly(void*, curlsocktype, curl_sockaddr* address) {
  // curl passes the resolved address of each connection it tries, so a host name or a redirect
  // that leads elsewhere is refused as well.
  if (!IsLoopback(&address->addr)) return CURL_SOCKET_BAD;
  return socket(address->family, address->socktype, address->protocol);
}

void GlobalInit() {
  // curl_global_init is not thread-safe in every libcurl build; call_once makes racing
  // constructors wait for a single run.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpAudioStream::HttpAudioStream(const std::string& url, const NetworkRadioLimits& limits,
                                 const std::atomic<bool>& stop, std::atomic<uint64_t>& bytes)
    : limits_(limits), stop_(stop), bytes_(bytes) {
  GlobalInit();
  easy_ = curl_easy_init();
  multi_ = curl_multi_init();
  // A constructor cannot report this, so Open tests the handles again and fails with a reason.
  if (!easy_ || !multi_) return;
  // Asks the server to mix titles into the body; it announces their spacing in the icy-metaint
  // header.
  headers_ = curl_slist_append(headers_, "Icy-MetaData: 1");
  // Some older stations answer with this line in place of an HTTP status line. curl keeps the
  // pointer without copying the list, hence static; headers_ is likewise freed only after the easy
  // handle.
  static curl_slist icyAlias{const_cast<char*>("ICY 200 OK"), nullptr};
  curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
  // Limits both the first address and any redirect to web schemes, so a station entry cannot make
  // curl open a local file.
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, limits.maxRedirects);
  // Only connecting has a time limit here. A radio stream has no natural end, so a limit on the
  // whole transfer would cut it off; Pump watches for stalls instead.
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMs);
  // Keeps curl from using signals for timeouts, which does not suit a program with several
  // threads.
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
  curl_easy_setopt(easy_, CURLOPT_HTTP200ALIASES, &icyAlias);
  curl_easy_setopt(easy_, CURLOPT_USERAGENT, "CabinRoad/1.0");
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpAudioStream::OnBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HttpAudioStream::OnHeader);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  if (limits.loopbackOnly) curl_easy_setopt(easy_, CURLOPT_OPENSOCKETFUNCTION, &OpenLoopbackOnly);
  curl_multi_add_handle(multi_, easy_);
}

HttpAudioStream::~HttpAudioStream() {
  // Holds off Wake while the handles go, so it finds either a live multi handle or null. The easy
  // handle leaves the multi handle before either is cleaned up.
  std::lock_guard<std::mutex> lock(wakeMutex_);
  if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
  if (easy_) curl_easy_cleanup(easy_);
  if (multi_) curl_multi_cleanup(multi_);
  curl_slist_free_all(headers_);
  multi_ = nullptr;
  easy_ = nullptr;
}

// curl_multi_wakeup may be called from another thread while the reader is in curl_multi_poll. It
// only ends the wait, so stop has to be set first; a wakeup sent before the poll starts ends that
// next poll.
void HttpAudioStream::Wake() {
  std::lock_guard<std::mutex> lock(wakeMutex_);
  if (multi_) curl_multi_wakeup(multi_);
}

void HttpAudioStream::Fail(std::string why) {
  // When CheckHead refuses a stream, curl goes on to report a mere write error; keeping the first
  // reason preserves the real one.
  if (failure_.empty()) failure_ = std::move(why);
  over_ = true;
}

size_t HttpAudioStream::OnHeader(char* data, size_t size, size_t count, void* self) {
  static_cast<HttpAudioStream*>(self)->TakeHeader(data, size * count);
  // Any other count would make curl abort, so header lines that TakeHeader cannot use are simply
  // passed over.
  return size * count;
}

void HttpAudioStream::TakeHeader(const char* data, size_t length) {
  const std::string_view line = Trim(std::string_view(data, length));
  if (line.rfind("HTTP/", 0) == 0 || line.rfind("ICY ", 0) == 0) {
    // A new response (after a redirect): only the last one's headers count.
    status_ = 0;
    contentType_.clear();
    metaHeader_.clear();
    const size_t space = line.find(' ');
    if (space != std::string_view::npos) {
      // Takes "200" from both "HTTP/1.1 200 OK" and "ICY 200 OK". Without digits there status_
      // stays 0, which CheckHead refuses.
      const std::string_view code = line.substr(space + 1, 3);
      std::from_chars(code.data(), code.data() + code.size(), status_);
    }
    return;
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  // Header names are case-insensitive. The length caps below bound how much of a server's text is
  // kept and repeated in failure messages.
  const std::string name = Lower(Trim(line.substr(0, colon)));
  const std::string_view value = Trim(line.substr(colon + 1));
  if (name == "content-type")
    contentType_ = Lower(value.substr(0, std::min<size_t>(value.size(), 200)));
  else if (name == "icy-metaint")
    metaHeader_ = std::string(value.substr(0, std::min<size_t>(value.size(), 40)));
}

size_t HttpAudioStream::OnBody(char* data, size_t size, size_t count, void* self) {
  auto& stream = *static_cast<HttpAudioStream*>(self);
  const size_t length = size * count;
  stream.bytes_.fetch_add(length, std::memory_order_relaxed);
  // Body bytes mean that the headers are complete, so this is the first moment to judge them.
  // Returning the error value makes curl end the transfer.
  if (!stream.headChecked_) {
    stream.headChecked_ = true;
    if (!stream.CheckHead()) return CURL_WRITEFUNC_ERROR;
  }
  if (stream.stop_.load(std::memory_order_relaxed)) return CURL_WRITEFUNC_ERROR;
  stream.pending_.insert(stream.pending_.end(), data, data + length);
  return length;
}

bool HttpAudioStream::CheckHead() {
  if (status_ != 200) {
    Fail("the server answered " + std::to_string(status_));
    return false;
  }
  // Drops parameters: "audio/mpeg; charset=utf-8" becomes "audio/mpeg". type is a named string
  // because kind points into it.
  const std::string type = contentType_.substr(0, contentType_.find(';'));
  const std::string_view kind = Trim(type);
  if (kind == "audio/mpeg" || kind == "audio/mp3" || kind == "audio/mpeg3" || kind == "audio/x-mpeg") {
    format_ = StreamFormat::Mp3;
  } else if (kind == "application/ogg" || kind == "audio/ogg" || kind == "audio/vorbis" ||
             kind == "audio/x-ogg") {
    format_ = StreamFormat::Ogg;
  } else {
    Fail("the stream is not MP3 or Ogg (content type '" + contentType_ + "')");
    return false;
  }
  if (!metaHeader_.empty()) {
    size_t interval = 0;
    const auto [end, error] =
        std::from_chars(metaHeader_.data(), metaHeader_.data() + metaHeader_.size(), interval);
    // The whole value must be a number: "16000" passes, "16000x" stops before the end and fails.
    // Zero is refused because metaInterval_ 0 means no metadata, which is what a missing header
    // leaves.
    if (error != std::errc() || end != metaHeader_.data() + metaHeader_.size() || interval == 0 ||
        interval > IcyStreamParser::kMaxInterval) {
      Fail("the metadata interval '" + metaHeader_ + "' is not usable");
      return false;
    }
    metaInterval_ = interval;
  }
  return true;
}

// The stall clock runs only while the decoder waits here for bytes: time it spends waiting for room
// in the listener's buffer is not the server's fault.
bool HttpAudioStream::Pump() {
  const auto waitingSince = std::chrono::steady_clock::now();
  while (pendingRead_ >= pending_.size() && !over_) {
    if (std::chrono::steady_clock::now() - waitingSince > std::chrono::seconds(limits_.stallSeconds)) {
      Fail("no data for " + std::to_string(limits_.stallSeconds) + " s");
      break;
    }
    if (stop_.load(std::memory_order_relaxed)) {
      Fail("stopped");
      break;
    }
    // The loop condition says everything queued has been read, so nothing is lost. This must
    // precede curl_multi_perform, which refills pending_ through OnBody, possibly several times.
    pending_.clear();
    pendingRead_ = 0;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      const CURLcode result = message->data.result;
      // Even a clean finish is recorded as a failure, so that a Read returning 0 has a reason to
      // show.
      if (result == CURLE_OK)
        Fail("the stream ended");
      else if (failure_.empty())
        Fail(curl_easy_strerror(result));
      over_ = true;
    }
    // Sleeps only when this round brought nothing; socket activity, a curl timer or Wake ends the
    // sleep early.
    if (pending_.empty() && !over_) curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
  }
  // Still true after the end while bytes are left, so the last ones reach the reader before Read
  // returns 0.
  return pendingRead_ < pending_.size();
}

bool HttpAudioStream::Open() {
  if (!easy_ || !multi_) {
    Fail("the network library could not start");
    return false;
  }
  Pump();
  // A response without a body never runs CheckHead, so an empty failure_ alone would not prove
  // that the head was accepted.
  return headChecked_ && failure_.empty() && pendingRead_ < pending_.size();
}

// Hands over what is waiting rather than filling out: with 1000 bytes queued and max 400, calls
// give 400, 400 and 200. max must be above 0, or the result looks like the end of the stream.
size_t HttpAudioStream::Read(uint8_t* out, size_t max) {
  if (!Pump()) return 0;
  const size_t n = std::min(max, pending_.size() - pendingRead_);
  std::memcpy(out, pending_.data() + pendingRead_, n);
  pendingRead_ += n;
  return n;
}

}  // namespace cabin
