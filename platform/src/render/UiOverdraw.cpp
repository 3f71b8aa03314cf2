#include "render/UiOverdraw.h"

#include <algorithm>
#include <cmath>

#include "cabin/ui/UiDrawList.h"

namespace cabin {
namespace {

// The tint every pixel beneath a point of the list goes through: x * scale + offset.
struct Tint {
  Vec3 scale{1.0f};
  Vec3 offset{0.0f};
  Vec3 Apply(const Vec3& c) const { return c * scale + offset; }
};

// The quad's corners as an axis-aligned rectangle (x0, y0, x1, y1), if they form one.
bool AxisRect(const UiQuad& q, Vec4& rect) {
  const Vec2* c = q.corners;
  if (c[0].x != c[3].x || c[1].x != c[2].x || c[0].y != c[1].y || c[2].y != c[3].y) return false;
  rect = Vec4(std::min(c[0].x, c[1].x), std::min(c[0].y, c[3].y), std::max(c[0].x, c[1].x),
              std::max(c[0].y, c[3].y));
  return true;
}

// The pixels a quad can touch: its corners' bounds, cut to its clip.
Vec4 Footprint(const UiDrawList& list, const UiQuad& q) {
  Vec4 r(q.corners[0], q.corners[0]);
  for (const Vec2& c : q.corners)
    r = Vec4(std::min(r.x, c.x), std::min(r.y, c.y), std::max(r.z, c.x), std::max(r.w, c.y));
  if (q.clip >= 0 && q.clip < static_cast<int>(list.clips.size())) {
    const Vec4& k = list.clips[static_cast<size_t>(q.clip)];
    r = Vec4(std::max(r.x, k.x), std::max(r.y, k.y), std::min(r.z, k.z), std::min(r.w, k.w));
  }
  return r;
}

bool Contains(const Vec4& outer, const Vec4& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.z >= inner.z && outer.w >= inner.w;
}

// Opaque as drawn: a plain fill whose alpha comes out as 255 in the vertex colour.
bool Opaque(const UiQuad& q) { return !q.texture && q.color.w >= 254.5f / 255.0f; }

}  // namespace

int CutAround(const Vec4& rect, const Vec4& hole, Vec4 pieces[4]) {
  if (hole.x >= rect.z || hole.z <= rect.x || hole.y >= rect.w || hole.w <= rect.y || hole.z <= hole.x ||
      hole.w <= hole.y) {
    pieces[0] = rect;
    return 1;
  }
  int n = 0;
  const float y0 = std::max(rect.y, hole.y), y1 = std::min(rect.w, hole.w);
  if (hole.y > rect.y) pieces[n++] = Vec4(rect.x, rect.y, rect.z, hole.y);
  if (hole.w < rect.w) pieces[n++] = Vec4(rect.x, hole.w, rect.z, rect.w);
  if (hole.x > rect.x) pieces[n++] = Vec4(rect.x, y0, hole.x, y1);
  if (hole.z < rect.z) pieces[n++] = Vec4(hole.z, y0, rect.z, y1);
  return n;
}

Vec4 UiOverdraw::HolePixels(float sx, float sy) const {
  if (holeQuad_ < 0) return Vec4(0.0f);
  return Vec4(std::ceil(hole_.x * sx), std::ceil(hole_.y * sy), std::floor(hole_.z * sx),
              std::floor(hole_.w * sy));
}

bool UiOverdraw::IsVeil(const UiDrawList& list, size_t i) {
  const UiQuad& q = list.quads[i];
  if (q.texture || q.clip >= 0 || UiByte(q.color.w) == 0 || list.screenWidth <= 0 || list.screenHeight <= 0)
    return false;
  Vec4 r;
  return AxisRect(q, r) && Contains(r, Vec4(0.0f, 0.0f, static_cast<float>(list.screenWidth),
                                            static_cast<float>(list.screenHeight)));
}

void UiOverdraw::Build(const UiDrawList& list) {
  const size_t n = list.quads.size();
  colors_.resize(n);
  drawn_.resize(n);
  folded_ = 0;
  sceneScale_ = Vec3(1.0f);
  sceneOffset_ = Vec3(0.0f);
  for (size_t k = 0; k < n; ++k) {
    colors_[k] = list.quads[k].color;
    drawn_[k] = 1;
  }
  HideCovered(list);
  FoldVeils(list);
  // An opaque veil that made the hole was folded into the picture: it is no quad of its own now.
  if (holeQuad_ >= 0 && !drawn_[static_cast<size_t>(holeQuad_)]) holeQuad_ = -1;
}

void UiOverdraw::FoldVeils(const UiDrawList& list) {
  const size_t n = list.quads.size();
  // A textured quad beneath a veil with a colour of its own cannot take that veil's tint: then the
  // list is drawn as it stands. Beneath an opaque veil nothing shows, so nothing there matters.
  bool coloured = false;
  for (size_t k = n; k-- > 0;) {
    const UiQuad& q = list.quads[k];
    if (!drawn_[k]) continue;
    if (IsVeil(list, k)) {
      coloured = coloured || Vec3(q.color) != Vec3(0.0f);
      if (q.color.w >= 1.0f) break;
    } else if (q.texture && coloured) {
      return;
    }
  }
  Tint tint;
  // From the top of the list down: the tint of the veils above applies to every quad beneath.
  for (size_t k = n; k-- > 0;) {
    const UiQuad& q = list.quads[k];
    const Vec3 rgb(q.color);
    if (!drawn_[k]) continue;
    if (IsVeil(list, k)) {
      // Composed beneath the tint so far: x -> (x (1 - a) + v a) * scale + offset.
      const float a = std::min(q.color.w, 1.0f);
      tint.offset = tint.Apply(rgb * a);
      tint.scale *= 1.0f - a;
      drawn_[k] = 0;
      ++folded_;
      continue;
    }
    colors_[k] = Vec4(q.texture ? rgb * tint.scale : tint.Apply(rgb), q.color.w);
  }
  sceneScale_ = tint.scale;
  sceneOffset_ = tint.offset;
}

void UiOverdraw::HideCovered(const UiDrawList& list) {
  hidden_ = 0;
  holeQuad_ = -1;
  covers_.clear();
  float holeArea = 0.0f;
  // A handful of big panels do nearly all the covering; more would only cost time looking.
  constexpr size_t kMaxCovers = 16;
  for (size_t k = list.quads.size(); k-- > 0;) {
    const UiQuad& q = list.quads[k];
    const Vec4 footprint = Footprint(list, q);
    for (const Vec4& cover : covers_)
      if (Contains(cover, footprint)) {
        drawn_[k] = 0;
        ++hidden_;
        break;
      }
    Vec4 rect;
    if (drawn_[k] && Opaque(q) && AxisRect(q, rect) && covers_.size() < kMaxCovers) {
      const Vec4 area(std::max(rect.x, footprint.x), std::max(rect.y, footprint.y),
                      std::min(rect.z, footprint.z), std::min(rect.w, footprint.w));
      if (area.z > area.x && area.w > area.y) {
        covers_.push_back(area);
        const float size = (area.z - area.x) * (area.w - area.y);
        if (size > holeArea) {
          holeArea = size;
          hole_ = area;
          holeQuad_ = static_cast<int>(k);
        }
      }
    }
  }
}

}  // namespace cabin
