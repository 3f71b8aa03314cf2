/*
 * Reads the customer-service mail domain from the top level of data/settings.json, not from its
 * "ads" object. Each way of failing logs its own line and yields an empty string.
 */
#include "ads/HostButtonSettings.h"

#include <nlohmann/json.hpp>

#include "cabin/Application.h"
#include "cabin/DataFile.h"
#include "cabin/Log.h"

namespace {
std::string ReadDomain() {
  const std::string file = cabin::Application::dataPath() + "/settings.json";
  std::string text, reason;
  if (!cabin::ReadDataFile(file, text, reason)) {
    cabin::Log("settings: " + file + " " + reason + "; no customer-service mail domain");
    return {};
  }
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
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
  // Read on the first call and kept for the run, an empty result included, so a failure is logged
  // once.
  static const std::string domain = ReadDomain();
  return domain;
}
