// The cube's faces, each made from its normal axis and the two axes across it, so that the
// face's corners run counter-clockwise seen from outside.
#include "orbit_cube.h"

namespace {

// Corner (u, v) of the face whose outward normal is `sign` along axis `normal`, where the
// axes u and v span the face with u x v pointing outward.
OrbitVertex corner(int normal, float sign, int u, int v, float s, float t)
{
    OrbitVertex vertex{};
    vertex.position[normal] = 0.5f * sign;
    vertex.position[u] = (s - 0.5f) * sign;
    vertex.position[v] = t - 0.5f;
    vertex.normal[normal] = sign;
    vertex.texCoord[0] = s;
    vertex.texCoord[1] = t;
    return vertex;
}

}  // namespace

OrbitCubeVertices orbitCubeVertices()
{
    OrbitCubeVertices vertices{};
    int next = 0;
    for (int normal = 0; normal < 3; ++normal) {
        const int u = (normal + 1) % 3;
        const int v = (normal + 2) % 3;
        for (float sign : {1.0f, -1.0f}) {
            const float quad[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int index : {0, 1, 2, 0, 2, 3})
                vertices[next++] = corner(normal, sign, u, v, quad[index][0], quad[index][1]);
        }
    }
    return vertices;
}
