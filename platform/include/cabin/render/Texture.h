#pragma once
// A picture in memory (RGBA8, row 0 at the top). The renderer uploads it on first use and again
// whenever version changes, so code that edits pixels bumps version.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cabin {

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4
  uint32_t version = 1;
  bool repeat = true;  // wrap (true) or clamp at the edges
  bool linear = true;  // bilinear filtering with mipmaps
  std::string name;    // for logs

  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
  // Loads a PNG file; nullptr (logged) when it cannot be read.
  static std::shared_ptr<Texture> LoadPng(const std::string& path);
  void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
};

}  // namespace cabin
