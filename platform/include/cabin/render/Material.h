#pragma once
// How a surface is shaded: a shader kind and named colour and float properties, with an optional
// texture. Renderers and materials are shared by shared_ptr, so changing one material recolours every
// object that uses it. Well-known properties:
//   all:   "_Color" (tint, multiplies texture and vertex colour)
//   Lit:   "_EmissionColor" (added after lighting, feeds bloom), "_Glossiness" (0..1 sun highlight)
//   Sky:   "_SkyTint", "_GroundColor", "_SunSize", "_Exposure", "_AtmosphereThickness" (0..5, 1 = clear
//          day, more = redder, hazier horizon), "_Blend" (0..1, fades the whole sky into the fog colour)
// A new material carries its kind's defaults for these, so GetFloat/GetColor read sensible values.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cabin/Math.h"

namespace cabin {

struct Texture;

class Material {
 public:
  enum class Shader : uint8_t {
    Lit,          // sun, ambient, point/spot lights, fog
    Unlit,        // colour x texture x vertex colour, fog
    Sky,          // procedural sky, used as RenderSettings::skybox
    Transparent,  // unlit, alpha blended, drawn back to front after opaque objects
    Additive,     // unlit, added onto the image (glows, beams), drawn with the transparent ones
  };

  static constexpr int kOpaqueQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  explicit Material(Shader shader = Shader::Lit, std::string name = {});
  static std::shared_ptr<Material> Create(Shader shader = Shader::Lit, const Vec4& color = Vec4(1.0f),
                                          std::string name = {});
  // A copy with its own properties (sharing the texture), e.g. one paint per car.
  std::shared_ptr<Material> Clone() const;

  Shader shader() const { return shader_; }
  const std::string& name() const { return name_; }

  void SetColor(std::string_view property, const Vec4& value);
  // RGBA of the property; (0, 0, 0, 0) when it does not exist.
  Vec4 GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  // Value of the property; 0 when it does not exist.
  float GetFloat(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // "_Color", the main tint. Every material is made with it as its first colour and properties are
  // never taken away, so these two go straight to it instead of looking the name up.
  Vec4 color() const { return colors_.front().second; }
  void SetColor(const Vec4& value) { colors_.front().second = value; }

  std::shared_ptr<Texture> texture;  // null: white
  Vec2 textureScale{1.0f};           // uv multiplier (tiling)
  Vec2 textureOffset{0.0f};

  // Lower queues draw first; kTransparentQueue and above are blended and sorted back to front.
  int renderQueue = kOpaqueQueue;
  bool transparent() const { return renderQueue >= kTransparentQueue; }
  // Draw both faces (thin sheets such as signs and leaves).
  bool doubleSided = false;

 private:
  Shader shader_;
  std::string name_;
  std::vector<std::pair<std::string, Vec4>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace cabin
