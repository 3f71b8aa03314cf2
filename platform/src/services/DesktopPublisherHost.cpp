/*
 * Answers the game's publisher calls on a desktop by logging and counting each one under its
 * method name and then acting on that name. The settings are built first, from a JSON file and
 * then from environment variables, and the host does not change them afterwards. A call named
 * after a configured video starts a simulated advert, a button method has its stored answer posted
 * to the engine for a scene object, and "Exit" quits the game. Other names end with the log line
 * and the count.
 */
#include "DesktopPublisherHost.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "SimulatedAdvert.h"
#include "cabin/Application.h"
#include "cabin/DataFile.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"

namespace cabin {
namespace {

constexpr std::string_view kHostButtons[] = {"SetMoreGame", "SetPolicy", "SetEmail"};
// Upper limit in seconds for both the settings file and the environment variable; 60 itself is
// accepted.
constexpr float kLongestAdvert = 60.0f;

bool IsHostButton(std::string_view method) {
  for (std::string_view m : kHostButtons)
    if (m == method) return true;
  return false;
}

// Writes the log line of a call into line, reusing its storage: the drive calls the host on every
// pedal press, and a press must not allocate.
void Describe(std::string_view method, const std::vector<std::string>& args, std::string& line) {
  // Clearing keeps the capacity, which is what lets later calls reuse the storage. SetEmail with
  // Menu and OnMail gives: host: SetEmail("Menu", "OnMail").
  line.clear();
  line += "host: ";
  line += method;
  line += '(';
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) line += ", ";
    line += '"';
    line += args[i];
    line += '"';
  }
  line += ')';
}

// "rewards": [{"video": ..., "object": ..., "operation": ...}, ...]; an entry that is not three
// non-empty texts is named and skipped.
void ReadRewards(const std::string& file, const nlohmann::json& rewards, DesktopHostSettings& s) {
  if (!rewards.is_array()) {
    Log("host: \"rewards\" in " + file + " is not a list; no rewarded videos");
    return;
  }
  for (const auto& r : rewards) {
    // Yields an empty text for a missing key, a value that is not a string or an entry that is not
    // an object, so the single check below covers all three.
    const auto text = [&r](const char* key) -> std::string {
      if (!r.is_object()) return "";
      const auto v = r.find(key);
      return v != r.end() && v->is_string() ? v->get<std::string>() : "";
    };
    DesktopHostSettings::Reward reward{text("video"), text("object"), text("operation")};
    if (reward.video.empty() || reward.object.empty() || reward.operation.empty()) {
      Log("host: a reward in " + file +
          " needs a video, an object and an operation as texts; skipped: " + r.dump());
      continue;
    }
    s.rewards.push_back(std::move(reward));
  }
}

void ReadFile(const std::string& file, DesktopHostSettings& s) {
  std::string text, reason;
  if (!ReadDataFile(file, text, reason)) {
    // A missing file is normal and stays silent; other read failures are logged.
    if (reason != "does not exist") Log("host: " + file + " " + reason + "; publisher host defaults used");
    return;  // no settings file: defaults
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, so a broken file cannot
  // stop the start.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Log("host: " + file + (root.is_discarded() ? " is not valid JSON" : " is not a JSON object") +
        "; publisher host defaults used");
    return;
  }
  const auto host = root.find("publisherHost");
  if (host == root.end()) return;
  if (!host->is_object()) {
    Log("host: \"publisherHost\" in " + file + " is not an object; defaults used");
    return;
  }
  // Each setting is checked on its own, so a rejected number here still lets the rewards and
  // answers below load.
  if (const auto secs = host->find("advertSeconds"); secs != host->end()) {
    if (secs->is_number() && secs->get<double>() >= 0.0 && secs->get<double>() <= kLongestAdvert)
      s.advertSeconds = secs->get<float>();
    else
      Log("host: advertSeconds must be a number of seconds from 0 to 60; kept " +
          std::to_string(s.advertSeconds));
  }
  if (const auto rewards = host->find("rewards"); rewards != host->end()) ReadRewards(file, *rewards, s);
  if (const auto answers = host->find("answers"); answers != host->end() && answers->is_object()) {
    for (const auto& [method, value] : answers->items()) {
      if (!IsHostButton(method) || !value.is_string()) {
        Log("host: answer for \"" + method +
            "\" skipped (only SetMoreGame, SetPolicy, SetEmail; text values)");
        continue;
      }
      s.answers[method] = value.get<std::string>();
    }
  }
}

// Runs after the file is read, so a variable that is set replaces the file's value, even when it
// is set to nothing.
void ReadEnvironment(DesktopHostSettings& s) {
  const std::pair<std::string_view, const char*> vars[] = {{"SetMoreGame", "CABIN_HOST_SETMOREGAME"},
                                                           {"SetPolicy", "CABIN_HOST_SETPOLICY"},
                                                           {"SetEmail", "CABIN_HOST_SETEMAIL"}};
  for (const auto& [method, var] : vars)
    if (const char* v = std::getenv(var)) s.answers[std::string(method)] = v;
  if (const char* v = std::getenv("CABIN_HOST_ADVERT_SECONDS")) {
    char* end = nullptr;
    const float secs = std::strtof(v, &end);
    // The whole text must be a number: "5s" stops at the s and is refused, and an empty text moves
    // end nowhere. NaN fails the range comparisons.
    if (end != v && *end == '\0' && secs >= 0.0f && secs <= kLongestAdvert)
      s.advertSeconds = secs;
    else
      Log("host: CABIN_HOST_ADVERT_SECONDS must be seconds from 0 to 60; ignored");
  }
}

}  // namespace

DesktopHostSettings DesktopHostSettings::Load(const std::string& settingsFile) {
  DesktopHostSettings s;
  if (!settingsFile.empty()) ReadFile(settingsFile, s);
  ReadEnvironment(s);
  return s;
}

DesktopPublisherHost::DesktopPublisherHost(DesktopHostSettings settings) : settings_(std::move(settings)) {}

// With duplicate videos the first entry wins. The pointer refers into settings_.rewards, so it
// lasts only as long as this host.
const DesktopPublisherHost::Reward* DesktopPublisherHost::RewardFor(std::string_view video) const {
  for (const Reward& r : settings_.rewards)
    if (r.video == video) return &r;
  return nullptr;
}

// Uses find rather than operator[], so asking about a method that was not called gives 0 and adds
// no entry.
long long DesktopPublisherHost::CountOf(std::string_view method) const {
  const auto it = counts_.find(method);
  return it == counts_.end() ? 0 : it->second;
}

void DesktopPublisherHost::Call(std::string_view method, const std::vector<std::string>& args) {
  Describe(method, args, logLine_);
  Log(logLine_);
  // The map compares string_view keys directly, so only the first call of a method builds a key
  // string; later presses just raise the count.
  auto it = counts_.find(method);
  if (it == counts_.end()) it = counts_.emplace(std::string(method), 0).first;
  ++it->second;

  // Configured videos are matched first, so a reward named like a button or "Exit" takes that name
  // over. The count is already raised, even if the advert is then refused.
  if (const Reward* reward = RewardFor(method)) {
    StartAdvert(*reward);
  } else if (IsHostButton(method)) {
    AnswerHostButton(method, args);
  } else if (method == "Exit") {
    // On a desktop the publisher's exit prompt has nothing to ask: the game just closes.
    Application::Quit();
  }
}

void DesktopPublisherHost::StartAdvert(const Reward& reward) {
  if (advert_) {
    Log("host: an advert is already showing; " + reward.video + " ignored");
    return;
  }
  // The advert lives on a scene object, so it needs a current world to be created in.
  if (!World::CurrentOrNull()) {
    Log("host: no game running; " + reward.video + " not shown");
    return;
  }
  SceneObject& holder = CreateObject("PublisherAdvert");
  DontDestroyOnLoad(holder);
  SimulatedAdvert& advert = holder.AddComponent<SimulatedAdvert>();
  advert.Begin(reward.video, reward.object, reward.operation, settings_.advertSeconds,
               !Application::headless());
  advert_ = &advert;
}

void DesktopPublisherHost::AnswerHostButton(std::string_view method, const std::vector<std::string>& args) {
  if (args.size() < 2 || args[0].empty() || args[1].empty()) {
    Log("host: " + std::string(method) + " needs an object name and an operation; no answer");
    return;
  }
  // A button without a configured answer gets "-1". For SetPolicy with Menu and OnPolicy, that
  // text is sent to operation OnPolicy of object Menu.
  const auto found = settings_.answers.find(method);
  const std::string answer = found == settings_.answers.end() ? "-1" : found->second;
  Engine* engine = Engine::CurrentOrNull();
  // The posted lambda holds copies of the names and the answer and no pointer to this host,
  // because args belongs to the caller and may be gone when it runs.
  if (!engine) return;
  // The real host answers later, never inside the call; the game expects the same here.
  engine->Post(
      [object = args[0], operation = args[1], answer] { DeliverHostCallback(object, operation, answer); });
}

}  // namespace cabin
