#include "scenes/drive/SegmentRecipe.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cabin/Application.h"
#include "cabin/Log.h"

namespace {

// Beyond this a 500 m segment stops looking like a gentle city road.
constexpr float kMaxBend = 15.0f;

SegmentRecipe ReadRecipe(const nlohmann::json& item, const std::string& where) {
  SegmentRecipe r;
  if (!item.is_object()) {
    cabin::Log(where + " is not an object; using a straight 3-lane segment");
    return r;
  }
  if (item.contains("lanes") && item["lanes"].is_number_integer()) {
    const int lanes = item["lanes"].get<int>();
    if (lanes >= 2 && lanes <= 4)
      r.lanes = lanes;
    else
      cabin::Log(where + " lanes " + std::to_string(lanes) + " is not 2, 3 or 4; using 3");
  }
  if (item.contains("bends")) {
    const auto& b = item["bends"];
    if (b.is_array() && b.size() == r.bends.size() &&
        std::all_of(b.begin(), b.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
      for (size_t i = 0; i < r.bends.size(); ++i) r.bends[i] = std::clamp(b[i].get<float>(), -kMaxBend, kMaxBend);
    } else {
      cabin::Log(where + " bends must be 5 numbers; the segment runs straight");
    }
  }
  if (item.contains("accident") && item["accident"].is_boolean()) r.accident = item["accident"].get<bool>();
  return r;
}

}  // namespace

std::vector<cabin::Vec3> SegmentRecipe::Nodes() const {
  std::vector<cabin::Vec3> nodes(11, cabin::Vec3(0.0f));
  for (int i = 0; i < 11; ++i) nodes[static_cast<size_t>(i)].z = 50.0f * static_cast<float>(i);
  for (size_t i = 0; i < bends.size(); ++i) nodes[i + 3].x = bends[i];
  return nodes;
}

RoadBand BandOfSegment(int index) {
  if (index < 9) return RoadBand::Outskirts;
  if (index < 16) return RoadBand::Avenues;
  return RoadBand::Centre;
}

std::vector<SegmentRecipe> LoadSegmentRecipes(const std::string& path) {
  std::vector<SegmentRecipe> recipes;
  std::ifstream in(path);
  nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  if (!in || doc.is_discarded() || !doc.is_object() || !doc.contains("segments") || !doc["segments"].is_array()) {
    cabin::Log(path + ": no readable \"segments\" list; the road runs straight");
  } else {
    for (const auto& item : doc["segments"]) {
      if (recipes.size() == kPoolSize) {
        cabin::Log(path + ": segments past " + std::to_string(kPoolSize) + " are not used");
        break;
      }
      recipes.push_back(ReadRecipe(item, path + ": segment " + std::to_string(recipes.size())));
    }
    if (recipes.size() < kPoolSize)
      cabin::Log(path + ": only " + std::to_string(recipes.size()) + " segments; the rest run straight");
  }
  recipes.resize(kPoolSize);
  for (int i = 0; i < kPoolSize; ++i) recipes[static_cast<size_t>(i)].band = BandOfSegment(i);
  return recipes;
}

std::vector<SegmentRecipe> LoadSegmentRecipes() { return LoadSegmentRecipes(cabin::Application::dataPath() + "/roads.json"); }
