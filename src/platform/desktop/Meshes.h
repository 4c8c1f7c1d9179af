#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Rendering.h"

// The unit meshes a MeshRenderer draws, all centred on the origin inside the cube
// [-0.5, 0.5]^3 and scaled by the object's transform:
//   Box         the cube itself
//   Cylinder    radius 0.5, height 1 along y
//   Disc        radius 0.5, height 0.2 along y, with a rounded rim (a pancake, a coin)
//   Sphere      radius 0.5
//   RoundedPad  a 1 x 0.2 x 1 plate with rounded corners and bevelled edges (a plate, a tile)
// Triangles wind counter-clockwise seen from outside: cross(b - a, c - a) points outwards.
// Normals are per vertex (smooth on curved parts, flat on faces).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<uint32_t> indices;  // three per triangle
    size_t triangleCount() const { return indices.size() / 3; }
};

// `coarse`: fewer triangles, for meshes that cover only a few dozen pixels.
const MeshData& UnitMesh(MeshKind kind, bool coarse = false);
