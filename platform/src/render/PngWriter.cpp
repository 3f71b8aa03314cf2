/*
 * Checks that a pixel buffer fits its stated size, then has libpng write it as an RGBA PNG,
 * logging any failure.
 */
#include "render/PngWriter.h"

#include <png.h>

#include "cabin/Log.h"

namespace cabin {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              bool bottomUp) {
  // Widening before the multiplication avoids int overflow, and the exact match keeps libpng from
  // reading past the buffer.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log("screenshot: " + std::to_string(rgba.size()) + " bytes do not make a " + std::to_string(width) + "x" +
        std::to_string(height) + " picture");
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // libpng counts the stride in components, which equals bytes for 8-bit RGBA: 100 pixels give
  // 400.
  const auto stride = static_cast<png_int_32>(width * 4);
  // A negative stride tells libpng the bottom row comes first; it walks the buffer backwards itself.
  const png_int_32 rowStep = bottomUp ? -stride : stride;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), rowStep, nullptr)) {
    Log("screenshot: cannot write '" + path + "': " + image.message);
    return false;
  }
  return true;
}

}  // namespace cabin
