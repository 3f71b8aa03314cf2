#include "ads/HostButtonSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "cabin/Application.h"
#include "cabin/Log.h"

namespace {
std::string ReadDomain() {
  const std::string file = cabin::Application::dataPath() + "/settings.json";
  std::ifstream in(file);
  if (!in) {
    cabin::Log("settings: " + file + " not found; no customer-service mail domain");
    return {};
  }
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    cabin::Log("settings: " + file + " is not a JSON object; no customer-service mail domain");
    return {};
  }
  const auto it = root.find("customerServiceMailDomain");
  if (it == root.end() || !it->is_string()) {
    cabin::Log("settings: customerServiceMailDomain missing or not text");
    return {};
  }
  return it->get<std::string>();
}
}  // namespace

const std::string& CustomerServiceMailDomain() {
  static const std::string domain = ReadDomain();
  return domain;
}
