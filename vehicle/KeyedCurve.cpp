#include "vehicle/KeyedCurve.h"

#include <algorithm>
#include <cstddef>

void KeyedCurve::AddKey(float key, float value) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key,
                                   [](const std::pair<float, float>& k, float x) { return k.first < x; });
  const size_t i = static_cast<size_t>(at - keys_.begin());
  if (at != keys_.end() && at->first == key) {
    at->second = value;
  } else {
    keys_.insert(at, {key, value});
    slopes_.insert(slopes_.begin() + static_cast<std::ptrdiff_t>(i), 0.0f);
  }
  // A key's slope reads only its two neighbours, so only these three can have changed.
  for (size_t k = i == 0 ? 0 : i - 1; k <= i + 1 && k < keys_.size(); ++k) slopes_[k] = Slope(k);
}

size_t KeyedCurve::KeyBelow(float x) const {
  // The keys are sorted and distinct, so key i is the last at or below x exactly when x lies in
  // [key i, key i + 1): the same index the binary search finds.
  for (size_t i = lastKey_; i < lastKey_ + 2 && i + 1 < keys_.size(); ++i)
    if (keys_[i].first <= x && x < keys_[i + 1].first) return lastKey_ = i;
  const auto upper = std::upper_bound(keys_.begin(), keys_.end(), x,
                                      [](float v, const std::pair<float, float>& k) { return v < k.first; });
  return lastKey_ = static_cast<size_t>(upper - keys_.begin()) - 1;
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
  const size_t i = KeyBelow(x);
  const auto& [x0, y0] = keys_[i];
  const auto& [x1, y1] = keys_[i + 1];
  const float h = x1 - x0;
  const float u = (x - x0) / h;
  const float u2 = u * u, u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * y0 + (u3 - 2 * u2 + u) * h * slopes_[i] + (-2 * u3 + 3 * u2) * y1 +
         (u3 - u2) * h * slopes_[i + 1];
}
