#pragma once
// The light an object that stays put gets from the sun and the sky, worked out per vertex on the CPU
// so the shader only weighs today's colours by it. Per vertex four weights in 0..1: of the sky, the
// horizon and the ground colour of the hemisphere ambient (they add up to 1), and how squarely the
// sun falls on the surface. They depend on the world's normals and the sun's direction only, never
// on a colour, so a sunset or a new city's palette needs no bake.
#include <array>
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <vector>

#include "cabin/Math.h"

namespace cabin {

class Mesh;
class MeshRenderer;

using LightWeights = std::array<uint8_t, 4>;

// Fills `out` (one entry per vertex, its capacity kept) for the mesh of `renderer` placed with
// `normalMatrix` under a sun that lies towards `toSun`. Vertices of two-sided materials take the
// sun from either side, as the shader does.
void BakeLightWeights(const Mesh& mesh, const MeshRenderer& renderer, const glm::mat3& normalMatrix,
                      const Vec3& toSun, std::vector<LightWeights>& out);

}  // namespace cabin
