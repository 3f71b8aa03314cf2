/*
 * Runs a small TCP server inside the test process. The constructor binds and listens, loads the
 * test MP3 and starts one accepting thread, which starts a further thread for each client; that
 * client thread reads once, sends what the chosen fault dictates and closes the socket. The port
 * and the MP3 bytes are set before the first thread starts and never change, so they need no lock,
 * while the stop flag and the connection count are atomic. Waits on the listener and on sending
 * are short and look at the stop flag again, which lets the destructor join everything.
 */
#pragma once
// A misbehaving radio server on 127.0.0.1 for the player's tests: every connection it accepts gets
// the same fault. It listens on a port of its own and stops (closing every socket) when it goes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

class FaultyRadioServer {
 public:
  enum class Fault {
    Reset,             // a reply begins, then the connection is reset
    Stall,             // the head of an MP3 reply, then nothing
    Silent,            // accepts and never answers
    NotFound,          // 404 with an HTML body
    HtmlPage,          // 200 with a web page
    RedirectLoop,      // 302 back to itself, for ever
    WrongType,         // 200 image/png
    MetaIntervalZero,  // icy-metaint: 0
    MetaIntervalHuge,  // icy-metaint far beyond any real stream
    MetaIntervalText,  // icy-metaint: lots
    Garbage,           // audio/mpeg, random bytes
    NastyTitles,       // real MP3 with the longest metadata blocks, broken UTF-8, quotes, no terminator
    GoodMp3,           // real MP3 with one plain title
  };

  explicit FaultyRadioServer(Fault fault) : fault_(fault) {
    // The port in the address stays 0, so the kernel picks a free one at bind and getsockname
    // below reads it back. Servers in tests that run side by side therefore don't collide.
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 8);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    std::ifstream mp3(std::string(CABIN_TEST_DATA) + "/radio-tone.mp3", std::ios::binary);
    mp3_.assign(std::istreambuf_iterator<char>(mp3), {});
    // Started last: the new thread reads listener_, and its clients read port_ and mp3_, without a
    // lock.
    thread_ = std::thread([this] { Serve(); });
  }
  ~FaultyRadioServer() {
    // The flag has to be set before the join, because the accept loop ends on nothing else. The
    // listener is closed only after the join, as the loop still polls it until then.
    stop_ = true;
    thread_.join();
    close(listener_);
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/radio"; }
  // Counts accepted connections over the server's whole life, including closed ones, so a second
  // connection shows as 2.
  int connections() const { return connections_.load(); }

  // A port with nobody listening on it.
  static int ClosedPort() {
    // Binds to port 0 to be given a free number, never calls listen and closes the socket again. A
    // connection to that number is then refused at once instead of waiting.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
  }

 private:
  void Serve() {
    std::vector<std::thread> clients;
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      // The 50 ms timeout bounds how long the loop can go without looking at stop_.
      if (poll(&p, 1, 50) <= 0) continue;
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      ++connections_;
      // Each client has its own thread, so one that is held open by Silent or Stall doesn't keep
      // later connections from being accepted and counted.
      clients.emplace_back([this, client] { Answer(client); });
    }
    for (std::thread& t : clients) t.join();
  }

  // Sends everything or returns false, also when the server stops halfway. A send may take only
  // part of the bytes, so sent moves on by what was taken and the rest follows in the next round.
  bool Send(int client, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size() && !stop_) {
      pollfd p{client, POLLOUT, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      // MSG_NOSIGNAL turns a write to a connection the client has closed into an error return.
      // Without it SIGPIPE would by default end the whole test process.
      const ssize_t n = send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return sent == bytes.size();
  }

  void Hold() {
    while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  // The extra argument must be complete header lines, each with its own \r\n, because the \r\n
  // added after it is the blank line that ends the head.
  static std::string Head(const std::string& status, const std::string& type, const std::string& extra = "") {
    return "HTTP/1.0 " + status + "\r\nContent-Type: " + type + "\r\n" + extra + "\r\n";
  }

  // MP3 with a metadata block after every `interval` bytes of audio, for as long as the client reads.
  void StreamWithTitles(int client, size_t interval, bool nasty) {
    if (!Send(client, Head("200 OK", "audio/mpeg", "icy-metaint: " + std::to_string(interval) + "\r\n")))
      return;
    size_t at = 0;
    int block = 0;
    while (!stop_) {
      std::string chunk;
      // The song is read as a ring: at counts all audio bytes sent so far and the remainder picks
      // the place in the file, so the stream never runs out.
      for (size_t i = 0; i < interval; ++i) chunk += mp3_[(at + i) % mp3_.size()];
      at += interval;
      std::string meta;
      if (!nasty) {
        meta = "StreamTitle='Test Tone';";
      } else {
        // Walks through the four titles in turn, so a client that reads four blocks has met each
        // of them.
        switch (block++ % 4) {
          case 0:
            meta = "StreamTitle='" + std::string(4060, 'A') + "';";
            break;  // the longest
          case 1:
            meta = "StreamTitle='Bad \xff\xfe\xc3 UTF-8 \xed\xa0\x80 here';";
            break;  // broken UTF-8
          case 2:
            meta = "StreamTitle='Rock 'n' Roll's \"Best\"';StreamUrl='x';";
            break;  // quotes
          default:
            meta = "StreamTitle='No terminator " + std::string(3000, 'z');
            break;
        }
      }
      // Pads the text with NULs to a multiple of 16, as the length byte counts units of 16.
      // "StreamTitle='Test Tone';" has 24 bytes and becomes 32, sent as 2. The 4060 letters make
      // 4075 bytes, which become 4080, sent as 255, the largest value the byte can hold.
      meta.resize(std::min<size_t>(255 * 16, (meta.size() + 15) / 16 * 16), '\0');
      chunk += static_cast<char>(meta.size() / 16);
      chunk += meta;
      if (!Send(client, chunk)) return;
      // Paces the stream: 1024 bytes of audio each 40 ms is at most about 25 KB a second.
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
  }

  void Answer(int client) {
    char request[4096];
    // The request's content is ignored, since the fault alone decides the reply. It is still read,
    // because closing a socket with unread input can reset the connection and lose a reply such as
    // the 404 page.
    recv(client, request, sizeof request, 0);
    // A fixed seed gives each connection the same noise, so a failing Garbage run can be repeated.
    std::mt19937 random(7);
    switch (fault_) {
      case Fault::Reset: {
        Send(client, Head("200 OK", "audio/mpeg") + mp3_.substr(0, 900));
        // Lingering switched on with a time of 0 makes the close at the end of this method send a
        // reset instead of an orderly end.
        linger hard{1, 0};
        setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        break;
      }
      case Fault::Stall:
        Send(client, Head("200 OK", "audio/mpeg"));
        Hold();
        break;
      case Fault::Silent:
        Hold();
        break;
      case Fault::NotFound:
        Send(client, Head("404 Not Found", "text/html") + "<html>gone</html>");
        break;
      case Fault::HtmlPage:
        Send(client, Head("200 OK", "text/html; charset=utf-8") + "<html><body>Listen live!</body></html>");
        break;
      case Fault::RedirectLoop:
        Send(client, "HTTP/1.0 302 Found\r\nLocation: " + url() + "\r\n\r\n");
        break;
      case Fault::WrongType:
        Send(client, Head("200 OK", "image/png") + "\x89PNG\r\n");
        break;
      case Fault::MetaIntervalZero:
        Send(client, Head("200 OK", "audio/mpeg", "icy-metaint: 0\r\n") + mp3_);
        break;
      case Fault::MetaIntervalHuge:
        // Twenty nines are more than an unsigned 64-bit integer can hold (about 1.8e19), so this
        // also tries the client's number parsing.
        Send(client, Head("200 OK", "audio/mpeg", "icy-metaint: 99999999999999999999\r\n") + mp3_);
        break;
      case Fault::MetaIntervalText:
        Send(client, Head("200 OK", "audio/mpeg", "icy-metaint: lots\r\n") + mp3_);
        break;
      case Fault::Garbage: {
        if (!Send(client, Head("200 OK", "audio/mpeg"))) break;
        std::string noise(64 * 1024, '\0');
        for (int i = 0; i < 16 && !stop_; ++i) {  // a megabyte at most
          for (char& c : noise) c = static_cast<char>(random() & 0xFF);
          if (!Send(client, noise)) break;
        }
        break;
      }
      case Fault::NastyTitles:
        StreamWithTitles(client, 1024, true);
        break;
      case Fault::GoodMp3:
        StreamWithTitles(client, 1024, false);
        break;
    }
    close(client);
  }

  Fault fault_;
  int listener_ = -1;
  int port_ = 0;
  std::string mp3_;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};
