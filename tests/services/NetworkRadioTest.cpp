// The desktop internet radio player against servers on this machine: a misbehaving one per fault,
// and a real Icecast station (scripts/radio-station) where icecast2 is installed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "FaultyRadioServer.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/services/NetworkRadio.h"
#include "radio/IcyStreamParser.h"

namespace {

using cabin::NetworkRadioThreadsRunning;
using Fault = FaultyRadioServer::Fault;

// Counts this process's descriptors through Linux's /proc. The directory being listed is open
// itself and is counted too, so only the difference between two calls means anything.
int OpenFiles() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

class NetworkRadioTest : public ::testing::Test {
 protected:
  NetworkRadioTest() {
    // Setting RADIO_DEBUG in the environment keeps the log visible while these tests run.
    cabin::SetLogQuiet(std::getenv("RADIO_DEBUG") == nullptr);
    limits.loopbackOnly = true;
    limits.connectMs = 2000;
    // Short limits keep the faults quick: a server that goes quiet should be given up after about
    // a second, well inside the 10 seconds the tests allow.
    limits.stallSeconds = 1;
    output = &cabin::CreateObject("station").AddComponent<cabin::AudioSource>();
  }
  ~NetworkRadioTest() override { cabin::SetLogQuiet(false); }

  void Make(const std::string& url, const std::string& name = "Test") {
    // Limits have to be changed before this call, as they are handed over here. A player from an
    // earlier call is destroyed by the assignment.
    player = cabin::CreateNetworkRadioPlayer({name, url}, *output, limits);
  }
  // Runs frames at about real time (the decoder works in real time) until done() or the limit.
  bool FramesUntil(const std::function<bool()>& done, double limitSeconds) {
    // Uses the steady clock, so a change of the system time can neither cut the wait short nor
    // stretch it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (std::chrono::steady_clock::now() < end) {
      engine.RunFrames(1);
      // Each round runs a frame, then polls the player, then asks done(), so the condition sees
      // the state after the poll. A player must exist, even when done() looks only at the thread
      // count.
      player->Poll();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return false;
  }
  bool NoThreadLeft(double limitSeconds = 5.0) {
    return FramesUntil([] { return NetworkRadioThreadsRunning() == 0; }, limitSeconds);
  }

  // The engine is declared first, so it exists when the constructor body creates the station
  // object. The player is declared last and so goes first, while the output it was given and the
  // engine are still there.
  cabin::Engine engine;
  cabin::NetworkRadioLimits limits;
  cabin::AudioSource* output = nullptr;
  std::unique_ptr<cabin::StreamingRadioPlayer> player;
};

// Runs each fault that should end by itself: the player must give up, never be heard and record no
// title. Silent is tested separately, and the two streaming modes are meant to play.
TEST_F(NetworkRadioTest, EveryFaultOfTheServerLeavesASilentPlayerAndNothingBehind) {
  // Taken before the first server exists, as the baseline for the descriptor check at the end.
  const int filesBefore = OpenFiles();
  for (const Fault fault :
       {Fault::Reset, Fault::Stall, Fault::NotFound, Fault::HtmlPage, Fault::RedirectLoop, Fault::WrongType,
        Fault::MetaIntervalZero, Fault::MetaIntervalHuge, Fault::MetaIntervalText, Fault::Garbage}) {
    SCOPED_TRACE(static_cast<int>(fault));
    FaultyRadioServer server(fault);
    Make(server.url());
    player->Play();
    bool everHeard = false;
    EXPECT_TRUE(FramesUntil(
        [&] {
          // Sampled on every frame, because a short burst of sound would be over by the time the
          // checks after the wait run.
          everHeard |= player->IsAudioPlaying();
          return NetworkRadioThreadsRunning() == 0;
        },
        10.0))
        << "the connection gives up by itself";
    EXPECT_FALSE(everHeard);
    EXPECT_FALSE(player->IsAudioPlaying());
    EXPECT_TRUE(player->PlayedRecords().empty());
    if (fault == Fault::RedirectLoop) {
      // The first request plus one for each redirect followed: with a limit of 5, that would be at
      // most 6 connections.
      EXPECT_LE(server.connections(), static_cast<int>(limits.maxRedirects) + 1);
    }
    player->Stop();
    player.reset();
  }
  FaultyRadioServer refusedNowhere(Fault::Silent);  // keeps the count of files comparable
  // The one extra descriptor is the listening socket of the server just made, which has no
  // clients. Each server in the loop has been destroyed by now, so anything more was left behind
  // by a player.
  EXPECT_EQ(OpenFiles(), filesBefore + 1) << "no socket left open";
}

TEST_F(NetworkRadioTest, ARefusedConnectionEndsAtOnceWithoutRetrying) {
  Make("http://127.0.0.1:" + std::to_string(FaultyRadioServer::ClosedPort()) + "/radio");
  player->Play();
  EXPECT_TRUE(NoThreadLeft());
  // The thread count is already 0 here. The further 30 frames and the poll give a delayed
  // reconnect the chance to show itself.
  engine.RunFrames(30);
  player->Poll();
  EXPECT_EQ(NetworkRadioThreadsRunning(), 0) << "no hidden reconnect";
  EXPECT_FALSE(player->IsAudioPlaying());
}

TEST_F(NetworkRadioTest, StoppingWhileConnectingLeavesNoThread) {
  FaultyRadioServer server(Fault::Silent);
  Make(server.url());
  player->Play();
  // Waits until the server has accepted, so that Stop meets a thread that is really waiting for a
  // reply that never comes.
  FramesUntil([&] { return server.connections() > 0; }, 3.0);
  EXPECT_EQ(NetworkRadioThreadsRunning(), 1);
  player->Stop();  // returns without waiting on the server
  EXPECT_FALSE(player->IsAudioPlaying());
  EXPECT_TRUE(NoThreadLeft());
  player->Play();  // and it starts again
  // The server's count includes the first connection, so a value above 1 proves that the second
  // Play connected again.
  EXPECT_TRUE(FramesUntil([&] { return server.connections() > 1; }, 3.0));
  player.reset();  // a player going away stops and joins its thread
  // Checked without running a frame in between: the thread must be gone when the destructor
  // returns, not some time later.
  EXPECT_EQ(NetworkRadioThreadsRunning(), 0);
}

TEST_F(NetworkRadioTest, AnOtherAddressThanThisMachineIsNeverContacted) {
  Make("http://192.0.2.1:9/radio");  // a documentation address: must not even be tried
  player->Play();
  // With loopbackOnly set in the fixture, the player has to turn the address down and finish well
  // before a connection attempt could time out.
  EXPECT_TRUE(NoThreadLeft());
  EXPECT_FALSE(player->IsAudioPlaying());
}

TEST_F(NetworkRadioTest, HostileTitlesArriveCleanAndTheMusicPlaysOn) {
  FaultyRadioServer server(Fault::NastyTitles);
  Make(server.url());
  player->Play();
  ASSERT_TRUE(
      FramesUntil([&] { return player->IsAudioPlaying() && player->PlayedRecords().size() >= 4; }, 15.0));
  for (const cabin::PlayedRecord& record : player->PlayedRecords()) {
    std::string clean;
    // Cleaning a title that is already clean must change nothing, so comparing the two shows that
    // the player cleaned it before recording it.
    cabin::IcyStreamParser::AppendCleanUtf8(record.title, clean);
    EXPECT_EQ(clean, record.title) << "valid UTF-8 without control characters";
    EXPECT_LE(record.title.size(), cabin::IcyStreamParser::kMaxBlock);
  }
  const auto& records = player->PlayedRecords();
  bool sawQuotes = false, sawLatin = false;
  for (const auto& r : records) {
    // The title holds apostrophes of its own, so it may end only at the first quote followed by a
    // semicolon. The StreamUrl field after it must not leak in.
    sawQuotes |= r.title == "Rock 'n' Roll's \"Best\"";
    // The server sends the bytes FF and FE, which are no valid UTF-8. Read as Latin-1 they are
    // U+00FF and U+00FE, in UTF-8 C3 BF and C3 BE. The search at position 0 makes this a test of
    // how the title begins.
    sawLatin |= r.title.rfind("Bad \xc3\xbf\xc3\xbe", 0) == 0;
  }
  EXPECT_TRUE(sawQuotes);
  EXPECT_TRUE(sawLatin) << "stray bytes read as Latin-1";
  player->Stop();
  EXPECT_TRUE(NoThreadLeft());
}

TEST_F(NetworkRadioTest, AGoodStreamIsHeardCountedAndStopsCleanly) {
  FaultyRadioServer server(Fault::GoodMp3);
  Make(server.url(), "Tone FM");
  player->Play();
  ASSERT_TRUE(FramesUntil([&] { return player->IsAudioPlaying(); }, 10.0));
  EXPECT_EQ(player->StationName(), "Tone FM");
  ASSERT_FALSE(player->PlayedRecords().empty());
  EXPECT_EQ(player->PlayedRecords().back().title, "Test Tone");
  const uint64_t bytes = player->BytesDownloaded();
  // The wanted 4096 bytes are roughly four rounds of the server's 1024, so this passes only if
  // data keeps arriving after playback has begun.
  FramesUntil([&] { return player->BytesDownloaded() > bytes + 4096; }, 5.0);
  EXPECT_GT(player->BytesDownloaded(), bytes + 4096);
  player->SetVolume(0.25f);
  EXPECT_FLOAT_EQ(output->volume, 0.25f);
  player->Stop();
  EXPECT_FALSE(player->IsAudioPlaying());
  EXPECT_FALSE(output->isPlaying());
  EXPECT_TRUE(NoThreadLeft());
  // Read after the thread has ended, so no late data of the first session can pass for data of the
  // second.
  const uint64_t total = player->BytesDownloaded();
  player->Play();
  ASSERT_TRUE(FramesUntil([&] { return player->IsAudioPlaying(); }, 10.0)) << "plays again after a stop";
  EXPECT_GT(player->BytesDownloaded(), total) << "the count runs on over the station's sessions";
}

// The real thing: Icecast fed by ezstream with our generated songs.
class LocalStationTest : public NetworkRadioTest {
 protected:
  // Runs once for the whole suite, so the tests share one station. If a program is missing or the
  // start script fails, running_ stays false and SetUp skips each test.
  static void SetUpTestSuite() {
    if (std::system("command -v icecast2 >/dev/null && command -v ezstream >/dev/null && "
                    "command -v lame >/dev/null && command -v oggenc >/dev/null") != 0)
      return;
    dir_ = new std::string((std::filesystem::temp_directory_path() / "cabin-radio-test-XXXXXX").string());
    // mkdtemp replaces the six X in place with a unique ending, so it needs the string's own
    // writable buffer.
    if (!mkdtemp(dir_->data())) return;
    port_ = FaultyRadioServer::ClosedPort();
    const std::string start = std::string(CABIN_SCRIPTS) + "/radio-station --port " + std::to_string(port_) +
                              " --seconds 5 --dir " + *dir_ + " >/dev/null 2>&1";
    running_ = std::system(start.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    // The pointer is null when the programs were missing, and then there is no station to stop and
    // no folder to remove.
    if (dir_) {
      std::system((std::string(CABIN_SCRIPTS) + "/radio-station --stop " + *dir_).c_str());
      std::filesystem::remove_all(*dir_);
    }
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    if (!running_)
      GTEST_SKIP() << "icecast2, ezstream, lame or oggenc is missing (bash scripts/setup installs them)";
    // Set here because the tests call Make afterwards. The fixture's limit of one second would be
    // about as long as the normal gap between two pages.
    limits.stallSeconds = 6;  // a low-rate Ogg stream sends a page about every second
  }
  std::string Url(const char* mount) const { return "http://127.0.0.1:" + std::to_string(port_) + mount; }

  static inline std::string* dir_ = nullptr;
  static inline int port_ = 0;
  static inline bool running_ = false;
};

TEST_F(LocalStationTest, MpegStreamPlaysWithTitlesThatFollowTheSongs) {
  Make(Url("/cabin.mp3"), "Cabin Road FM");
  player->Play();
  ASSERT_TRUE(
      FramesUntil([&] { return player->IsAudioPlaying() && !player->PlayedRecords().empty(); }, 15.0));
  // A copy, as the wait below compares it with later records while the list may grow.
  const std::string first = player->PlayedRecords().back().title;
  EXPECT_EQ(first.rfind("Cabin Road FM - ", 0), 0u) << first;
  // Waits for a later title that differs, which shows that titles are followed during playback and
  // not just read once at the start.
  EXPECT_TRUE(FramesUntil([&] { return player->PlayedRecords().back().title != first; }, 15.0))
      << "the title changes with the song";
  EXPECT_TRUE(player->IsAudioPlaying());
  EXPECT_GT(player->BytesDownloaded(), 16000u);
  player->Stop();
  EXPECT_TRUE(NoThreadLeft());
  player->Play();
  EXPECT_TRUE(FramesUntil([&] { return player->IsAudioPlaying(); }, 15.0));
}

TEST_F(LocalStationTest, OggStreamPlaysWithTheTitleFromItsComments) {
  Make(Url("/cabin.ogg"), "Cabin Road FM");
  player->Play();
  ASSERT_TRUE(
      FramesUntil([&] { return player->IsAudioPlaying() && !player->PlayedRecords().empty(); }, 15.0));
  EXPECT_EQ(player->PlayedRecords().back().title.rfind("Cabin Road FM - ", 0), 0u);
  // Also copied, so that the next title can be told from this one while the stream goes on.
  const std::string first = player->PlayedRecords().back().title;
  EXPECT_TRUE(FramesUntil([&] { return player->PlayedRecords().back().title != first; }, 15.0));
}

}  // namespace
