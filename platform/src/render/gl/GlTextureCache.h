#pragma once
// GPU copies of textures, uploaded on first use and again when a texture's version changes.
// Material textures are remembered weakly (as meshes are); the UI hands out plain pointers, so those
// entries also check size and pixel storage, and every entry is dropped at a scene change.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "cabin/render/Texture.h"

namespace cabin {

class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  GLuint Get(const std::shared_ptr<Texture>& texture);
  GLuint Get(const Texture* texture);
  GLuint white() const { return white_; }
  GLuint black() const { return black_; }
  void CollectGarbage();
  void Clear();

 private:
  struct Entry {
    GLuint id = 0;
    uint32_t version = 0;
    int width = 0;
    int height = 0;
    const void* storage = nullptr;
    bool weak = false;
    std::weak_ptr<Texture> owner;
  };
  GLuint Resolve(const Texture* texture, const std::shared_ptr<Texture>* owner);
  bool Upload(const Texture& texture, Entry& entry);
  // Levels 1 and down of the bound texture: made here where the sides are powers of two (the same
  // texels the driver's own mipmap making gives on the software rasteriser), else by the driver.
  void UploadSmallerLevels(const Texture& texture);

  std::unordered_map<const Texture*, Entry> entries_;
  std::vector<uint8_t> levelA_, levelB_;  // the levels being made, reused from upload to upload
  GLuint white_ = 0;
  GLuint black_ = 0;
};

}  // namespace cabin
