// The cube's vertex data and Demo::buildCube, which uploads it into a vertex buffer and
// records the attribute layout in a vertex array object.
#include "demo/cube_mesh.h"

#include "demo/demo.h"
#include "opengl/gl.h"

#include <cstddef>
#include <cstdint>

static_assert(sizeof(CubeVertex) == 32, "the vertex buffer's stride");
static_assert(sizeof(CubeVertex) * cubeVertexCount == 1152, "the vertex buffer's size");

CubeVertex cubeVertices[cubeVertexCount];

namespace {

// clang-format off
const Vector3 corners[8] = {
    {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f},
    {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
};
// clang-format on

struct Face {
    Vector3 normal;
    int q[4];  // corners counter-clockwise seen from outside
};

// In the order they fill the array: +x, -x, +y, -y, +z, -z.
// clang-format off
const Face faces[6] = {
    {{1, 0, 0}, {1, 5, 6, 2}}, {{-1, 0, 0}, {4, 0, 3, 7}}, {{0, 1, 0}, {3, 2, 6, 7}},
    {{0, -1, 0}, {4, 5, 1, 0}}, {{0, 0, 1}, {0, 1, 2, 3}}, {{0, 0, -1}, {5, 4, 7, 6}},
};
// clang-format on

struct Attribute {
    const char* name;
    GLint components;
    std::uintptr_t offset;
};

// clang-format off
const Attribute attributes[3] = {
    {"VertexPosition", 3, offsetof(CubeVertex, position)},
    {"VertexNormal", 3, offsetof(CubeVertex, normal)},
    {"VertexTexCoord", 2, offsetof(CubeVertex, texCoord)},
};
// clang-format on

void writeVertex(int index, const Vector3& position, const Vector3& normal, TexCoord texCoord)
{
    cubeVertices[index] = {
        {position.x, position.y, position.z}, {normal.x, normal.y, normal.z}, {texCoord.s, texCoord.t}};
}

}  // namespace

void writeCubeFace(int first, const Vector3& normal, const Vector3& q0, const Vector3& q1, const Vector3& q2,
                   const Vector3& q3, TexCoord t0, TexCoord t1, TexCoord t2, TexCoord t3)
{
    writeVertex(first + 0, q0, normal, t0);
    writeVertex(first + 1, q1, normal, t1);
    writeVertex(first + 2, q2, normal, t2);
    writeVertex(first + 3, q0, normal, t0);
    writeVertex(first + 4, q2, normal, t2);
    writeVertex(first + 5, q3, normal, t3);
}

void Demo::buildCube()
{
    for (int face = 0; face < 6; ++face) {
        const Face& f = faces[face];
        writeCubeFace(face * 6, f.normal, corners[f.q[0]], corners[f.q[1]], corners[f.q[2]], corners[f.q[3]], {0, 0},
                      {1, 0}, {1, 1}, {0, 1});
    }

    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(cubeVertices), cubeVertices, GL_STATIC_DRAW);

    // The system looks a location up by name at each use and keeps none, so each of the two calls
    // asks for it again. NOTE: a name the program lacks gives location -1, which GL refuses
    // without harm.
    for (const Attribute& attribute : attributes) {
        GLint location = glGetAttribLocation(shaderProgram, attribute.name);
        glVertexAttribPointer(static_cast<GLuint>(location), attribute.components, GL_FLOAT, GL_FALSE,
                              sizeof(CubeVertex), reinterpret_cast<const void*>(attribute.offset));
        location = glGetAttribLocation(shaderProgram, attribute.name);
        glEnableVertexAttribArray(static_cast<GLuint>(location));
    }
}
