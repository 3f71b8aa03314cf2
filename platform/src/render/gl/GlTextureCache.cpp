/*
 * Turns CPU textures into GL textures on demand. Both Get overloads go through Resolve, which
 * finds or adds the entry for the address, compares it with the texture as it is now and calls
 * Upload where they differ. A null or malformed texture yields the shared white one. Entries with
 * an expired owner go in CollectGarbage, the others stay until Clear. The GL context must be
 * current for all of this, destruction included.
 */
#include "render/gl/GlTextureCache.h"

#include <algorithm>
#include <string>

#include "cabin/Log.h"
#include "render/MipChain.h"

namespace cabin {
namespace {
// Alpha is 255 whatever the value, so the black texture is opaque black.
GLuint SolidTexture(uint8_t value) {
  const uint8_t pixel[4] = {value, value, value, 255};
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}
}  // namespace

GlTextureCache::GlTextureCache() : white_(SolidTexture(255)), black_(SolidTexture(0)) {}

GlTextureCache::~GlTextureCache() {
  Clear();
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &black_);
}

// The white and black textures survive this, so Get can still fall back on white afterwards.
void GlTextureCache::Clear() {
  for (auto& [texture, entry] : entries_)
    if (entry.id) glDeleteTextures(1, &entry.id);
  entries_.clear();
}

GLuint GlTextureCache::Get(const std::shared_ptr<Texture>& texture) {
  return Resolve(texture.get(), &texture);
}
GLuint GlTextureCache::Get(const Texture* texture) { return Resolve(texture, nullptr); }

GLuint GlTextureCache::Resolve(const Texture* texture, const std::shared_ptr<Texture>* owner) {
  if (!texture) return white_;
  auto [it, inserted] = entries_.try_emplace(texture);
  Entry& e = it->second;
  // An entry first made through a plain pointer gains its owner here, once a shared pointer to the
  // same texture comes in.
  if (owner && !e.weak) {
    e.weak = true;
    e.owner = *owner;
  }
  // A new texture can be allocated at a dead one's address with the same version and size. The
  // expired owner gives that away where the comparison below might not.
  const bool recycled = !inserted && e.weak && e.owner.expired();
  const bool changed = e.version != texture->version || e.width != texture->width ||
                       e.height != texture->height ||
                       e.storage != static_cast<const void*>(texture->pixels.data());
  if (inserted || recycled || changed) {
    if (recycled && owner) e.owner = *owner;
    if (!Upload(*texture, e)) return white_;
  }
  return e.id ? e.id : white_;
}

bool GlTextureCache::Upload(const Texture& texture, Entry& e) {
  // Recorded before the size check: a malformed texture that stays the same then no longer counts
  // as changed, and its id of 0 makes Resolve return white.
  e.version = texture.version;
  e.width = texture.width;
  e.height = texture.height;
  e.storage = texture.pixels.data();
  // Four bytes a texel, so 256x128 needs 131072. Widening before the multiplication keeps large
  // sizes from overflowing int.
  const size_t wanted = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
  if (texture.width <= 0 || texture.height <= 0 || texture.pixels.size() != wanted) {
    Log("render: texture '" + texture.name + "' has " + std::to_string(texture.pixels.size()) +
        " bytes for " + std::to_string(texture.width) + "x" + std::to_string(texture.height) +
        "; drawn white");
    if (e.id) glDeleteTextures(1, &e.id);
    e.id = 0;
    return false;
  }
  // A repeated upload keeps the same GL name and replaces its contents.
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels.data());
  const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (texture.linear) {
    // The mipmapped filter needs every level down to 1x1; with one absent the texture is
    // incomplete and does not sample properly.
    UploadSmallerLevels(texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return true;
}

void GlTextureCache::UploadSmallerLevels(const Texture& texture) {
  if (!mip::Halvable(texture.width, texture.height)) {
    glGenerateMipmap(GL_TEXTURE_2D);
    return;
  }
  std::span<const uint8_t> above = texture.pixels;
  int width = texture.width, height = texture.height;
  for (int level = 1; width > 1 || height > 1; ++level) {
    // Odd levels go into levelA_ and even ones into levelB_, so Halve never writes the buffer it
    // reads from. An 8x2 texture gives 4x1, 2x1 and 1x1: a side that reaches 1 stays there.
    std::vector<uint8_t>& below = (level % 2) ? levelA_ : levelB_;
    mip::Halve(above, width, height, below);
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, below.data());
    above = below;
  }
}

void GlTextureCache::CollectGarbage() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Entries known only by plain pointer have no owner to ask, so they are passed over here.
    if (it->second.weak && it->second.owner.expired()) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace cabin
