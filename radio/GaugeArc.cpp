#include "radio/GaugeArc.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "cabin/render/Material.h"
#include "cabin/render/Mesh.h"
#include "cabin/render/MeshRenderer.h"

void GaugeArc::Awake() {
  segments = std::max(segments, 1);
  Build();
  auto material = cabin::Material::Create(cabin::Material::Shader::Unlit, color, "GaugeArc");
  material->doubleSided = true;
  gameObject().AddComponent<cabin::MeshRenderer>(mesh_, std::move(material));
  ShowLit(0);
}

void GaugeArc::LateUpdate() {
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  const int lit = static_cast<int>(std::lround(fill * static_cast<float>(segments)));
  if (lit != lit_) ShowLit(lit);
}

// Every segment's quad is made once; the lit ones are the first `lit` quads of the index list, so
// changing the fill only shortens or lengthens that list within the capacity it was built with.
void GaugeArc::Build() {
  mesh_ = cabin::Mesh::Create("GaugeArc");
  const float step = sweepAngle / static_cast<float>(segments);
  const float gap = std::min(step * 0.25f, 1.5f);  // a thin dark line between segments, like LED bars
  for (int i = 0; i < segments; ++i) {
    const float a0 = glm::radians(startAngle + step * static_cast<float>(i) + gap * 0.5f);
    const float a1 = glm::radians(startAngle + step * static_cast<float>(i + 1) - gap * 0.5f);
    for (float a : {a0, a1})
      for (float r : {innerRadius, outerRadius}) {
        // Clockwise from straight up, as the driver looks along +z.
        mesh_->positions.emplace_back(std::sin(a) * r, std::cos(a) * r, 0.0f);
        mesh_->normals.emplace_back(0.0f, 0.0f, -1.0f);
      }
  }
  mesh_->indices.reserve(static_cast<size_t>(segments) * 6);
}

void GaugeArc::ShowLit(int lit) {
  lit_ = lit;
  mesh_->indices.clear();
  for (int i = 0; i < lit; ++i) {
    const auto base = static_cast<uint32_t>(i * 4);  // inner a0, outer a0, inner a1, outer a1
    for (uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u}) mesh_->indices.push_back(base + k);
  }
  mesh_->MarkChanged();
}
