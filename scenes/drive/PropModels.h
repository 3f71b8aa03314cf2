#pragma once
// Meshes of the small things that move round the road, all built from boxes, cylinders and spheres
// in flat vertex colours (the drive's "plain" material). Each model faces +z, its origin where it
// touches the ground (bus, hill) or at its centre (plane, bird) or at its grip on the cable (gondola).
#include <memory>

namespace cabin {
class Mesh;
}

std::shared_ptr<cabin::Mesh> MakeAirlinerMesh();
std::shared_ptr<cabin::Mesh> MakeBirdMesh();
std::shared_ptr<cabin::Mesh> MakeBusMesh();
std::shared_ptr<cabin::Mesh> MakeGondolaMesh();
std::shared_ptr<cabin::Mesh> MakeHillMesh();
