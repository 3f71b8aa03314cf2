#include "vehicle/KeyedCurve.h"

#include <algorithm>

void KeyedCurve::AddKey(float key, float value) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key,
                                   [](const std::pair<float, float>& k, float x) { return k.first < x; });
  if (at != keys_.end() && at->first == key)
    at->second = value;
  else
    keys_.insert(at, {key, value});
}

float KeyedCurve::Slope(size_t i) const {
  const size_t a = i == 0 ? 0 : i - 1;
  const size_t b = std::min(i + 1, keys_.size() - 1);
  const float span = keys_[b].first - keys_[a].first;
  return span > 0.0f ? (keys_[b].second - keys_[a].second) / span : 0.0f;
}

float KeyedCurve::Evaluate(float x) const {
  if (keys_.empty()) return 0.0f;
  if (!(x > keys_.front().first)) return keys_.front().second;  // also NaN
  if (x >= keys_.back().first) return keys_.back().second;
  const auto upper = std::upper_bound(keys_.begin(), keys_.end(), x,
                                      [](float v, const std::pair<float, float>& k) { return v < k.first; });
  const size_t i = static_cast<size_t>(upper - keys_.begin()) - 1;
  const auto& [x0, y0] = keys_[i];
  const auto& [x1, y1] = keys_[i + 1];
  const float h = x1 - x0;
  const float u = (x - x0) / h;
  const float u2 = u * u, u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * y0 + (u3 - 2 * u2 + u) * h * Slope(i) + (-2 * u3 + 3 * u2) * y1 +
         (u3 - u2) * h * Slope(i + 1);
}
