// The cube's vertex data and the vertex buffer and attribute layout that buildCube sets up.
#include "demo/cube_mesh.h"
#include "demo/demo.h"
#include "opengl/gl.h"
#include "sim/gl.h"
#include "support/sim_gl_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

// Checks the cube's 36 vertices as plain data, then the buffer and vertex array that buildCube
// makes from them in the simulated GL state. The fixture links the shader program before it builds
// the cube, because the attribute locations come from that program. The geometry tests read the
// table as six faces of six vertices each, two triangles per face. The last test discards this
// first build and repeats both steps with an attribute missing.
Vector3 position(const CubeVertex& v)
{
    return {v.position[0], v.position[1], v.position[2]};
}

Vector3 normal(const CubeVertex& v)
{
    return {v.normal[0], v.normal[1], v.normal[2]};
}

using Corner = std::tuple<float, float, float>;

// A tuple has an ordering, so it can be a key in sets and maps. The floats are compared exactly: a
// corner shared by several faces must have the same values in each.
Corner corner(const CubeVertex& v)
{
    return {v.position[0], v.position[1], v.position[2]};
}

class CubeMesh : public SimGlWindow {
protected:
    void SetUp() override
    {
        SimGlWindow::SetUp();
        linkProgram();
        demo.buildCube();
    }

    void linkProgram()
    {
        demo.shaderProgram =
            demo.loadShaderProgram("Content\\Shaders\\phong_point.vert", "Content\\Shaders\\phong_point.frag");
        ASSERT_NE(demo.shaderProgram, 0u);
    }

    Demo demo;
};

TEST_F(CubeMesh, FirstAndLastVerticesAreThoseOfTheFaceTable)
{
    const CubeVertex& first = cubeVertices[0];
    // The eight floats are the position (3), the normal (3) and the texture coordinates (2).
    EXPECT_EQ(std::vector<float>(first.position, first.position + 8),
              (std::vector<float>{0.5f, -0.5f, 0.5f, 1, 0, 0, 0, 0}));
    const CubeVertex& last = cubeVertices[35];
    EXPECT_EQ(std::vector<float>(last.position, last.position + 8),
              (std::vector<float>{0.5f, 0.5f, -0.5f, 0, 0, -1, 0, 1}));
}

TEST_F(CubeMesh, EveryTriangleWindsCounterClockwiseAboutItsNormal)
{
    for (int first = 0; first < cubeVertexCount; first += 3) {
        const Vector3 a = position(cubeVertices[first]);
        // The cross product of the two edges leaving the first vertex points towards the side from
        // which the triangle appears counter-clockwise. A positive dot product with the normal
        // means that side faces outwards; swapping two vertices would flip the sign.
        const Vector3 faceNormal = cross(position(cubeVertices[first + 1]) - a, position(cubeVertices[first + 2]) - a);
        for (int i = 0; i < 3; ++i)
            EXPECT_GT(dot(faceNormal, normal(cubeVertices[first + i])), 0.0f) << "triangle at vertex " << first;
    }
}

TEST_F(CubeMesh, FacesUseFourCornersEachAndEveryCornerBelongsToThreeFaces)
{
    std::map<Corner, std::set<int>> facesOfCorner;
    for (int face = 0; face < 6; ++face) {
        // The set removes duplicates: two triangles give six vertices, but they share the two ends
        // of the diagonal, leaving four corners.
        std::set<Corner> cornersOfFace;
        for (int i = 0; i < 6; ++i) {
            const CubeVertex& v = cubeVertices[face * 6 + i];
            cornersOfFace.insert(corner(v));
            facesOfCorner[corner(v)].insert(face);
            // Every vertex of a face lies in the face's plane, half a unit out along its normal.
            EXPECT_FLOAT_EQ(dot(position(v), normal(v)), 0.5f);
            EXPECT_EQ(std::memcmp(v.normal, cubeVertices[face * 6].normal, sizeof v.normal), 0);
        }
        EXPECT_EQ(cornersOfFace.size(), 4u) << "face " << face;
    }
    // Eight corners in three faces each agree with six faces of four corners: both make 24.
    ASSERT_EQ(facesOfCorner.size(), 8u);
    for (const auto& [c, faces] : facesOfCorner)
        EXPECT_EQ(faces.size(), 3u);
}

TEST_F(CubeMesh, TheFrontFaceMapsTheWholeTextureUpright)
{
    // The +z face starts at vertex 24: s grows along +x and t along +y.
    for (int i = 24; i < 30; ++i) {
        const CubeVertex& v = cubeVertices[i];
        // For x from -0.5 to 0.5, s runs from 0 to 1, so the face shows the texture once, neither
        // mirrored nor turned.
        EXPECT_FLOAT_EQ(v.texCoord[0], v.position[0] + 0.5f);
        EXPECT_FLOAT_EQ(v.texCoord[1], v.position[1] + 0.5f);
    }
}

TEST_F(CubeMesh, TheBufferHoldsTheVerticesAndTheVertexArrayDescribesThem)
{
    const sim::GlState& gl = sim::glState();
    ASSERT_NE(demo.vertexBuffer, 0u);
    ASSERT_NE(demo.vertexArray, 0u);
    const sim::Buffer& buffer = gl.buffers.at(demo.vertexBuffer);
    // 36 vertices of 32 bytes, eight 4-byte floats each.
    ASSERT_EQ(buffer.data.size(), 1152u);
    EXPECT_EQ(std::memcmp(buffer.data.data(), cubeVertices, 1152), 0);
    EXPECT_EQ(buffer.usage, static_cast<GLenum>(GL_STATIC_DRAW));

    // Left bound for the caller.
    EXPECT_EQ(gl.vertexArrayBinding, demo.vertexArray);
    EXPECT_EQ(gl.arrayBufferBinding, demo.vertexBuffer);

    const sim::Program& program = gl.programs.at(demo.shaderProgram);
    const sim::VertexArray& vertexArray = gl.vertexArrays.at(demo.vertexArray);
    const struct {
        const char* name;
        GLint size;
        // In bytes from the start of a vertex: the normal follows three floats (12) and the
        // texture coordinates follow six (24).
        std::uintptr_t offset;
    } expected[] = {{"VertexPosition", 3, 0}, {"VertexNormal", 3, 12}, {"VertexTexCoord", 2, 24}};
    for (const auto& attribute : expected) {
        SCOPED_TRACE(attribute.name);
        const GLint location = program.attributeLocations.at(attribute.name);
        // A location of -1 means the program lacks the attribute; it has to be ruled out before
        // the cast below turns it into a huge index.
        ASSERT_GE(location, 0);
        const sim::VertexAttribute& a = vertexArray.attributes.at(static_cast<std::size_t>(location));
        EXPECT_TRUE(a.enabled);
        EXPECT_EQ(a.size, attribute.size);
        EXPECT_EQ(a.type, static_cast<GLenum>(GL_FLOAT));
        EXPECT_EQ(a.normalized, GL_FALSE);
        EXPECT_EQ(a.stride, 32);
        EXPECT_EQ(a.offset, attribute.offset);
        // An attribute takes the array buffer bound when its pointer is set, so the buffer must be
        // bound before the layout is described.
        EXPECT_EQ(a.buffer, demo.vertexBuffer);
    }
}

TEST_F(CubeMesh, AnAttributeTheProgramLacksIsLeftDisabled)
{
    // Releases what SetUp built before a second program and cube are made.
    demo.shutdown();
    // Must come before linking, since the program's attributes are settled there.
    sim::glPersonality().absentNames.insert("VertexNormal");
    linkProgram();
    demo.buildCube();
    const sim::VertexArray& vertexArray = sim::glState().vertexArrays.at(demo.vertexArray);
    int enabled = 0;
    for (const sim::VertexAttribute& a : vertexArray.attributes)
        enabled += a.enabled ? 1 : 0;
    // Of the three attributes only the normal is absent, so the other two must still be enabled.
    EXPECT_EQ(enabled, 2);
}

}  // namespace
