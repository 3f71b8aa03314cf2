/*
 * Makes RGBA8 textures in memory, either blank or decoded from a PNG, and sets single pixels in
 * them. LoadPng goes through Create, so its buffer is sized before libpng fills it.
 */
#include "cabin/render/Texture.h"

#include <png.h>

#include <cstdio>

#include "cabin/Log.h"

namespace cabin {

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  auto texture = std::make_shared<Texture>();
  texture->width = width > 0 ? width : 0;
  texture->height = height > 0 ? height : 0;
  // Every byte at 255 makes a new texture opaque white; a side of 0 leaves it without pixels.
  texture->pixels.assign(static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4, 255);
  texture->name = std::move(name);
  return texture;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    Log("texture: cannot read '" + path + "': " + image.message);
    return nullptr;
  }
  // Set after the header is read, since that fills in the file's own format. Asking for RGBA makes
  // libpng convert to the 4 bytes per pixel that Create allocates.
  image.format = PNG_FORMAT_RGBA;
  constexpr png_uint_32 kMaxSide = 16384;  // a larger picture is a broken or hostile file, not art
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    Log("texture: '" + path + "' has an unusable size " + std::to_string(image.width) + "x" +
        std::to_string(image.height));
    // libpng keeps its read state from the begin call until the finish, so leaving in between must
    // free it.
    png_image_free(&image);
    return nullptr;
  }
  auto texture = Create(static_cast<int>(image.width), static_cast<int>(image.height), path);
  if (!png_image_finish_read(&image, nullptr, texture->pixels.data(), 0, nullptr)) {
    Log("texture: cannot decode '" + path + "': " + image.message);
    png_image_free(&image);
    return nullptr;
  }
  return texture;
}

void Texture::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // Writes outside the picture are ignored, so callers may draw over the edge.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

}  // namespace cabin
