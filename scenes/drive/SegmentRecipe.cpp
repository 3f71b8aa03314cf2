/*
 * Turns a JSON list of segments into a pool of exactly kPoolSize recipes, and a recipe into
 * centre-line nodes. The loader parses the text, hands the entries one by one to ReadRecipe, fills
 * the rest of the pool with defaults and sets the bands last, by index. Faults in the file are
 * logged and replaced by defaults.
 */
#include "scenes/drive/SegmentRecipe.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cabin/Application.h"
#include "cabin/DataFile.h"
#include "cabin/Log.h"
#include "road/DataValue.h"

namespace {

// Beyond this a 500 m segment stops looking like a gentle city road.
constexpr float kMaxBend = 15.0f;

// Starts from the defaults and replaces a field just when its key is present and its value passes
// the check. An absent key keeps the default without a log line.
SegmentRecipe ReadRecipe(const nlohmann::json& item, const std::string& where) {
  SegmentRecipe r;
  if (!item.is_object()) {
    cabin::Log(where + " is not an object; using a straight 3-lane segment");
    return r;
  }
  if (const auto it = item.find("lanes"); it != item.end()) {
    if (const auto lanes = WholeNumberIn(*it, 2, 4))
      r.lanes = static_cast<int>(*lanes);
    else
      cabin::Log(where + " lanes " + Shown(*it) + " is not 2, 3 or 4; using 3");
  }
  if (const auto it = item.find("bends"); it != item.end()) {
    // The list is taken whole or not at all: one entry that fails the check leaves all five bends
    // at 0.
    const auto& b = *it;
    if (b.is_array() && b.size() == r.bends.size() &&
        std::all_of(b.begin(), b.end(),
                    [](const nlohmann::json& v) { return NumberIn(v, -1e9, 1e9).has_value(); })) {
      bool clamped = false;
      for (size_t i = 0; i < r.bends.size(); ++i) {
        const float bend = b[i].get<float>();
        r.bends[i] = std::clamp(bend, -kMaxBend, kMaxBend);
        // A bend of 20 is held at 15 and sets the flag; one of -4 passes unchanged.
        clamped = clamped || r.bends[i] != bend;
      }
      if (clamped)
        cabin::Log(where + " bends " + Shown(b) + " reach past " +
                   std::to_string(static_cast<int>(kMaxBend)) + " m; those nodes are held at that offset");
    } else {
      cabin::Log(where + " bends must be 5 numbers; the segment runs straight");
    }
  }
  if (const auto it = item.find("accident"); it != item.end()) {
    if (it->is_boolean())
      r.accident = it->get<bool>();
    else
      cabin::Log(where + " accident " + Shown(*it) +
                 " is not true or false; the segment carries no accident");
  }
  return r;
}

}  // namespace

std::vector<cabin::Vec3> SegmentRecipe::Nodes() const {
  std::vector<cabin::Vec3> nodes(11, cabin::Vec3(0.0f));
  for (int i = 0; i < 11; ++i) nodes[static_cast<size_t>(i)].z = 50.0f * static_cast<float>(i);
  // bends[0] moves node 3 at z = 150 and bends[4] node 7 at z = 350; the three nodes at either end
  // keep x = 0.
  for (size_t i = 0; i < bends.size(); ++i) nodes[i + 3].x = bends[i];
  return nodes;
}

std::vector<SegmentRecipe> LoadSegmentRecipes(const std::string& path) {
  std::vector<SegmentRecipe> recipes;
  std::string text, reason;
  const bool read = cabin::ReadDataFile(path, text, reason);
  // With exceptions turned off, bad JSON comes back as a discarded value, tested below.
  const nlohmann::json doc = read ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
  if (!read) {
    cabin::Log(path + " " + reason + "; the road runs straight");
  } else if (doc.is_discarded()) {
    cabin::Log(path + " is not valid JSON; the road runs straight");
  } else if (!doc.is_object() || !doc.contains("segments") || !doc["segments"].is_array()) {
    cabin::Log(path + ": no readable \"segments\" list; the road runs straight");
  } else {
    for (const auto& item : doc["segments"]) {
      if (recipes.size() == kPoolSize) {
        cabin::Log(path + ": segments past " + std::to_string(kPoolSize) + " are not used");
        break;
      }
      // A bad entry still takes its place, so later entries keep their index and with it their
      // band.
      recipes.push_back(ReadRecipe(item, path + ": segment " + std::to_string(recipes.size())));
    }
    if (recipes.size() < kPoolSize)
      cabin::Log(path + ": only " + std::to_string(recipes.size()) + " segments; the rest run straight");
  }
  recipes.resize(kPoolSize);
  for (int i = 0; i < kPoolSize; ++i) recipes[static_cast<size_t>(i)].band = BandOfSegment(i);
  return recipes;
}

std::vector<SegmentRecipe> LoadSegmentRecipes() {
  return LoadSegmentRecipes(cabin::Application::dataPath() + "/roads.json");
}
