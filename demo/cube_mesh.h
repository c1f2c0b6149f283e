// The cube's vertex data: 36 unindexed vertices of a unit cube centred on the origin, two
// counter-clockwise triangles per face, each vertex with its face normal and texture coordinate.
#pragma once

#include "math/vector3.h"

// The layout of the vertex buffer: 8 tightly packed floats, 32 bytes.
struct CubeVertex {
    float position[3];
    float normal[3];
    float texCoord[2];
};

struct TexCoord {
    float s;
    float t;
};

constexpr int cubeVertexCount = 36;

// Written by Demo::buildCube, then copied into the vertex buffer.
extern CubeVertex cubeVertices[cubeVertexCount];

// The quad q0-q1-q2-q3 (counter-clockwise seen from outside) as the triangles (q0, q1, q2)
// and (q0, q2, q3), at vertices first to first + 5.
void writeCubeFace(int first, const Vector3& normal, const Vector3& q0, const Vector3& q1, const Vector3& q2,
                   const Vector3& q3, TexCoord t0, TexCoord t1, TexCoord t2, TexCoord t3);
