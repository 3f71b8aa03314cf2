/*
 * Stores a material's colours and floats as short lists of named values, searched from the front.
 * The constructor fills in the defaults of the chosen shader, and the setters overwrite an entry
 * or append a new one. Entries are never removed or reordered here, which keeps "_Color" at the
 * front.
 */
#include "cabin/render/Material.h"

#include "cabin/render/Texture.h"

namespace cabin {

Material::Material(Shader shader, std::string name) : shader_(shader), name_(std::move(name)) {
  SetColor("_Color", Vec4(1.0f));  // first of all: color() reads it from the front
  switch (shader) {
    case Shader::Lit:
      SetColor("_EmissionColor", Vec4(0.0f, 0.0f, 0.0f, 1.0f));
      SetFloat("_Glossiness", 0.2f);
      break;
    case Shader::Sky:
      SetColor("_SkyTint", Vec4(0.5f, 0.5f, 0.5f, 1.0f));
      SetColor("_GroundColor", Vec4(0.37f, 0.35f, 0.34f, 1.0f));
      SetFloat("_SunSize", 0.04f);
      SetFloat("_Exposure", 1.3f);
      SetFloat("_AtmosphereThickness", 1.0f);
      SetFloat("_Blend", 0.0f);
      break;
    case Shader::Transparent:
    case Shader::Additive:
      // Both blended kinds move to the transparent queue; the other shaders keep the default.
      renderQueue = kTransparentQueue;
      break;
    case Shader::Unlit:
      break;
  }
}

std::shared_ptr<Material> Material::Create(Shader shader, const Vec4& color, std::string name) {
  auto material = std::make_shared<Material>(shader, std::move(name));
  // Replaces the white from the constructor in place.
  material->SetColor("_Color", color);
  return material;
}

// The copy has its own property lists, so changing a colour on it leaves this material alone.
std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

// Accepts any name, so a misspelt one becomes a new entry without complaint.
void Material::SetColor(std::string_view property, const Vec4& value) {
  for (auto& [name, v] : colors_)
    if (name == property) {
      v = value;
      return;
    }
  colors_.emplace_back(std::string(property), value);
}

// An unknown name reads as all zeros, alpha included; HasProperty tells that apart from a stored
// zero.
Vec4 Material::GetColor(std::string_view property) const {
  for (const auto& [name, v] : colors_)
    if (name == property) return v;
  return Vec4(0.0f);
}

void Material::SetFloat(std::string_view property, float value) {
  for (auto& [name, v] : floats_)
    if (name == property) {
      v = value;
      return;
    }
  floats_.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
  for (const auto& [name, v] : floats_)
    if (name == property) return v;
  return 0.0f;
}

// Colours and floats are separate lists, so one name can exist in both.
bool Material::HasProperty(std::string_view property) const {
  for (const auto& entry : colors_)
    if (entry.first == property) return true;
  for (const auto& entry : floats_)
    if (entry.first == property) return true;
  return false;
}

}  // namespace cabin
