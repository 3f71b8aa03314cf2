/*
 * Draws the textures once and builds one material for each kind of surface from them. Textures are
 * shared, not copied: pavement and plaza use the same paving picture and differ in colour and
 * gloss.
 */
#include "scenes/drive/DriveLook.h"

#include "cabin/render/Material.h"
#include "cabin/render/Texture.h"

namespace {

// A null texture is allowed and leaves the colour alone to paint the surface, as for lane paint.
std::shared_ptr<cabin::Material> Lit(const cabin::Vec4& colour, std::shared_ptr<cabin::Texture> texture,
                                     const char* name, float gloss = 0.1f) {
  auto m = cabin::Material::Create(cabin::Material::Shader::Lit, colour, name);
  m->texture = std::move(texture);
  m->SetFloat("_Glossiness", gloss);
  return m;
}

}  // namespace

DriveLook MakeDriveLook() {
  DriveLook look;
  look.textures = MakeDriveTextures();
  const DriveTextures& t = look.textures;
  // BuildRoadMaterials finds road surfaces by comparing against this very pointer, so a segment
  // given a lookalike material would miss the quality switch.
  look.asphalt = Lit({0.8f, 0.8f, 0.82f, 1}, t.asphalt, "asphalt", 0.15f);
  look.paint = Lit({0.95f, 0.95f, 0.92f, 1}, nullptr, "lane paint", 0.2f);
  look.pavement = Lit({1, 1, 1, 1}, t.paving, "pavement");
  look.grass = Lit({1, 1, 1, 1}, t.grass, "grass", 0.0f);
  look.plaza = Lit({0.85f, 0.84f, 0.82f, 1}, t.paving, "plaza", 0.05f);
  look.walls = Lit({1, 1, 1, 1}, t.windows, "walls");
  look.glass = Lit({1, 1, 1, 1}, t.glass, "glass", 0.6f);
  look.plain = Lit({1, 1, 1, 1}, nullptr, "plain");
  look.glow = cabin::Material::Create(cabin::Material::Shader::Unlit, {1.0f, 0.95f, 0.8f, 1}, "glow");
  look.radarSign = Lit({1, 1, 1, 1}, t.radarSign, "radar sign");
  look.radarSign->doubleSided = true;
  look.board = Lit({1, 1, 1, 1}, t.distanceBoard, "distance board");
  look.board->doubleSided = true;
  look.diamond =
      cabin::Material::Create(cabin::Material::Shader::Transparent, {0.4f, 0.9f, 1.0f, 0.85f}, "diamond");
  // Blended surfaces have to be drawn after the opaque ones they let through.
  look.diamond->renderQueue = cabin::Material::kTransparentQueue;
  return look;
}
