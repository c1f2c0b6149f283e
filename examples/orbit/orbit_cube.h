// The cube Orbit draws: 36 vertices of a unit cube centred on the origin, two triangles a
// face, each vertex a position, its face normal and a texture coordinate.
#pragma once

#include <array>

struct OrbitVertex {
    float position[3];
    float normal[3];
    float texCoord[2];
};

using OrbitCubeVertices = std::array<OrbitVertex, 36>;

OrbitCubeVertices orbitCubeVertices();
