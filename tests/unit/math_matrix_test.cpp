// Matrix3 and Matrix4: storage order, products, inverse and the scene's transforms.
#include "math/matrix3.h"
#include "math/matrix4.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>

namespace {

// Builds small matrices, runs one operation on them and compares either the raw elements or a
// point sent through the result. Storage goes column by column, so a Matrix4 keeps its translation
// in elements 12 to 14, and the expected arrays are written in that same order. A tolerance of 0
// demands exact elements, while results that involve trigonometry or division get a small
// allowance. The helpers translation and rotation start from the default matrix and so depend on
// it being the identity, which has a test of its own.
template <std::size_t N>
void expectElementsNear(const float (&actual)[N], const std::array<float, N>& expected, float tolerance = 1e-6f)
{
    for (std::size_t i = 0; i < N; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// M·(x, y, z, 1) under the column-by-column storage.
std::array<float, 4> transformPoint(const Matrix4& matrix, const Vector3& p)
{
    std::array<float, 4> out{};
    for (int row = 0; row < 4; ++row)
        out[row] = matrix.m[row] * p.x + matrix.m[4 + row] * p.y + matrix.m[8 + row] * p.z + matrix.m[12 + row];
    return out;
}

Matrix4 translation(float x, float y, float z)
{
    Matrix4 matrix;
    matrix.m[12] = x;
    matrix.m[13] = y;
    matrix.m[14] = z;
    return matrix;
}

Matrix4 rotation(const Vector3& axis, float angleInDegrees)
{
    Matrix4 matrix;
    // Starting from the identity leaves the bare rotation, whatever rotate does with the matrix's
    // earlier elements.
    matrix.rotate(axis, angleInDegrees);
    return matrix;
}

constexpr std::array<float, 9> identity3{1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr std::array<float, 16> identity4{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A determinant too close to zero gives the identity instead of huge or infinite elements. The
// cases bound the cutoff from below: 0.0099 cubed is about 9.7e-7 and still counts as singular,
// while the scale of 0.1 in the next test, with determinant 0.001, is inverted.
TEST(Matrix3, InverseOfANearlySingularMatrixIsTheIdentity)
{
    struct Case {
        const char* name;
        Matrix3 matrix;
    };
    // clang-format off
    const Case cases[] = {
        {"zero", {{0, 0, 0, 0, 0, 0, 0, 0, 0}}},
        {"two equal rows", {{1, 1, 7, 2, 2, 8, 3, 3, 9}}},
        {"uniform scale 0.001", {{0.001f, 0, 0, 0, 0.001f, 0, 0, 0, 0.001f}}},
        {"determinant 9.7e-7", {{0.0099f, 0, 0, 0, 0.0099f, 0, 0, 0, 0.0099f}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectElementsNear(c.matrix.inverse().n, identity3, 0.0f);
    }
}

// Each matrix times its expected array gives the identity. For the shear, the last expected column
// (5, -4, 1) gives 5·(1, 0, 0) - 4·(2, 1, 0) + (3, 4, 1) = (0, 0, 1).
TEST(Matrix3, InverseOfARegularMatrix)
{
    struct Case {
        const char* name;
        Matrix3 matrix;
        std::array<float, 9> expected;
    };
    // clang-format off
    const Case cases[] = {
        {"identity", {}, identity3},
        {"uniform scale 0.1", {{0.1f, 0, 0, 0, 0.1f, 0, 0, 0, 0.1f}}, {10, 0, 0, 0, 10, 0, 0, 0, 10}},
        // Columns (1,0,0), (2,1,0), (3,4,1): the unit upper triangle has an exact inverse.
        {"shear", {{1, 0, 0, 2, 1, 0, 3, 4, 1}}, {1, 0, 0, -2, 1, 0, 5, -4, 1}},
        {"quarter turn about z", {{0, 1, 0, -1, 0, 0, 0, 0, 1}}, {0, -1, 0, 1, 0, 0, 0, 0, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Floats near 10 are about 1e-6 apart, so the default tolerance would leave room for
        // barely one rounding step.
        expectElementsNear(c.matrix.inverse().n, c.expected, 1e-5f);
    }
}

TEST(Matrix3, TransposeSwapsRowsAndColumns)
{
    // Nine different values expose a misplaced element: the 2 at index 1 has to move to index 3.
    const Matrix3 matrix{{1, 2, 3, 4, 5, 6, 7, 8, 9}};
    expectElementsNear(matrix.transpose().n, {1, 4, 7, 2, 5, 8, 3, 6, 9}, 0.0f);
    expectElementsNear(matrix.transpose().transpose().n, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.0f);
}

TEST(Matrix4, DefaultIsTheIdentity)
{
    expectElementsNear(Matrix4{}.m, identity4, 0.0f);
}

// The operands stand in the order they act, the reverse of the usual notation for column vectors.
// The 3x3 part is the same both ways, so elements 12 to 14 tell the orders apart: the origin ends
// at (0, 0, -1) or at (1, 0, 0).
TEST(Matrix4, ProductAppliesTheLeftOperandFirst)
{
    const Matrix4 shift = translation(1, 0, 0);
    const Matrix4 turn = rotation({0, 1, 0}, 90);

    // Shift to +x, then turn: +x goes to -z.
    expectElementsNear((shift * turn).m, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, -1, 1});
    // Turn the origin (no change), then shift.
    expectElementsNear((turn * shift).m, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1});

    Matrix4 inPlace = shift;
    // The in-place form has to keep the same order: the matrix being changed acts first, then the
    // operand.
    inPlace *= turn;
    expectElementsNear(inPlace.m, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, -1, 1});
}

TEST(Matrix4, MultiplyingByItselfInPlaceSquares)
{
    // Scale by 2 then shift by (1, 2, 3): twice gives scale 4 and shift 2·(1, 2, 3) + (1, 2, 3).
    Matrix4 matrix{{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1}};
    // Operand and destination are the same object, so a product that wrote elements while still
    // reading them would mix old and new values.
    matrix *= matrix;
    expectElementsNear(matrix.m, {4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 3, 6, 9, 1}, 0.0f);
}

// A quarter turn takes a point square to the axis to axis × point. For the tilted axis (0.6, 0,
// 0.8) and the point (0, 1, 0) that is (-0.8, 0, 0.6); a turn the other way would flip both signs.
TEST(Matrix4, RotateTurnsCounterClockwiseSeenFromTheAxisTip)
{
    struct Case {
        Vector3 axis;
        float angle;
        Vector3 point;
        Vector3 expected;
    };
    // clang-format off
    const Case cases[] = {
        {{0, 1, 0}, 90, {1, 0, 0}, {0, 0, -1}},
        {{0, 1, 0}, 90, {0, 0, 1}, {1, 0, 0}},
        {{0, 1, 0}, -90, {1, 0, 0}, {0, 0, 1}},
        {{0, 1, 0}, 180, {1, 2, 3}, {-1, 2, -3}},
        {{0, 0, 1}, 90, {1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, 90, {0, 1, 0}, {0, 0, 1}},
        {{0.6f, 0, 0.8f}, 90, {0, 1, 0}, {-0.8f, 0, 0.6f}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis (" << c.axis.x << "," << c.axis.y << "," << c.axis.z << ") by "
                                        << c.angle);
        const std::array<float, 4> moved = transformPoint(rotation(c.axis, c.angle), c.point);
        EXPECT_NEAR(moved[0], c.expected.x, 1e-6f);
        EXPECT_NEAR(moved[1], c.expected.y, 1e-6f);
        EXPECT_NEAR(moved[2], c.expected.z, 1e-6f);
        EXPECT_EQ(moved[3], 1.0f);
    }
}

// With sin 0 = 0 and 1 - cos 0 = 0 the axis drops out of the result. Normalising the axis first
// would break the zero-length case, whose division by zero spreads NaN into the elements.
TEST(Matrix4, RotateByZeroIsTheIdentityForAnyAxis)
{
    for (const Vector3& axis : {Vector3{0, 1, 0}, Vector3{1, 2, 3}, Vector3{0, 0, 0}})
        expectElementsNear(rotation(axis, 0).m, identity4, 0.0f);
}

TEST(Matrix4, RotateTakesTheAxisAsGiven)
{
    // An axis of length 2 is not normalised: the y scale becomes cos 90° + (1 - cos 90°)·4.
    EXPECT_NEAR(rotation({0, 2, 0}, 90).m[5], 4.0f, 1e-6f);
}

// The x scale is 1 / tan(fovx / 2) and the y scale is that times the aspect, so changing the
// aspect changes only the visible height. For 60 degrees, 1 / tan 30° is 1.7320508.
TEST(Matrix4, PerspectiveKeepsTheHorizontalFieldOfView)
{
    struct Case {
        float fovx;
        float aspect;
        float xScale;
        float yScale;
    };
    // clang-format off
    const Case cases[] = {
        {90, 1, 1, 1},
        {90, 4.0f / 3, 1, 4.0f / 3},
        {90, 0.5f, 1, 0.5f},
        {60, 1, 1.7320508f, 1.7320508f},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fovx " << c.fovx << " aspect " << c.aspect);
        Matrix4 projection;
        projection.perspective(c.fovx, c.aspect, 1, 20);
        // With the planes at 1 and 20, element 10 is (20 + 1) / (1 - 20) = -21/19 and element 14
        // is 2·20·1 / (1 - 20) = -40/19. The -1 in element 11 puts -z into w for the perspective
        // divide.
        expectElementsNear(projection.m,
                           {c.xScale, 0, 0, 0, 0, c.yScale, 0, 0, 0, 0, -21.0f / 19, -1, 0, 0, -40.0f / 19, 0}, 1e-6f);
    }
}

TEST(Matrix4, PerspectiveMapsTheClipPlanesToTheDepthLimits)
{
    Matrix4 projection;
    projection.perspective(90, 16.0f / 9, 1, 20);
    struct Case {
        float eyeZ;
        float depth;
    };
    for (const Case& c : {Case{-1, -1}, Case{-20, 1}}) {
        const std::array<float, 4> clip = transformPoint(projection, {0, 0, c.eyeZ});
        EXPECT_FLOAT_EQ(clip[3], -c.eyeZ);
        // At z = -20 the clip z is 420/19 - 40/19 = 20 and w is 20, giving depth 1; at z = -1 it
        // is 21/19 - 40/19 = -1 over 1.
        EXPECT_NEAR(clip[2] / clip[3], c.depth, 1e-6f) << "eye z " << c.eyeZ;
    }
    // The right edge of a 90° view at distance 5 lands on the right edge of the frame.
    const std::array<float, 4> edge = transformPoint(projection, {5, 0, -5});
    EXPECT_NEAR(edge[0] / edge[3], 1.0f, 1e-6f);
}

TEST(Matrix4, LookAtFromThePositiveZAxisIsATranslation)
{
    Matrix4 view;
    view.lookAt({0, 0, 4}, {0, 0, 0}, {0, 1, 0});
    expectElementsNear(view.m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -4, 1}, 0.0f);
}

TEST(Matrix4, LookAtPutsTheEyeAtTheOriginFacingMinusZ)
{
    struct Case {
        Vector3 eye;
        Vector3 target;
        Vector3 up;
    };
    // clang-format off
    const Case cases[] = {
        {{3, 0, 0}, {0, 0, 0}, {0, 1, 0}},
        {{1, 2, 3}, {1, 2, -1}, {0, 1, 0}},
        {{0, 5, 0}, {0, 0, 0}, {0, 0, -1}},
        {{2, 2, 2}, {-1, 0, 1}, {0, 0.5f, 0.1f}},  // up neither unit nor square to the view
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "eye (" << c.eye.x << "," << c.eye.y << "," << c.eye.z << ")");
        Matrix4 view;
        view.lookAt(c.eye, c.target, c.up);

        const std::array<float, 4> eye = transformPoint(view, c.eye);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(eye[i], 0.0f, 1e-5f);

        const Vector3 toTarget = c.target - c.eye;
        const std::array<float, 4> target = transformPoint(view, c.target);
        EXPECT_NEAR(target[0], 0.0f, 1e-5f);
        EXPECT_NEAR(target[1], 0.0f, 1e-5f);
        // The view only turns and shifts, so the target lands as far down -z as it was from the
        // eye: at -3 for the first case.
        EXPECT_NEAR(target[2], -std::sqrt(dot(toTarget, toTarget)), 1e-5f);

        // A point above the target, as up says, shows straight above the centre.
        const Vector3 above{c.target.x + c.up.x, c.target.y + c.up.y, c.target.z + c.up.z};
        // Only the sign is checked, because up may be neither of unit length nor square to the
        // view. Its x must still vanish, since up lies in the plane of the view direction and the
        // screen's vertical.
        EXPECT_GT(transformPoint(view, above)[1], 0.0f);
        EXPECT_NEAR(transformPoint(view, above)[0], 0.0f, 1e-5f);
    }
}

// With the eye on the target there is no view direction to normalise, and with up along the view
// their cross product is zero. Callers have to keep the eye off the target and up off the line of
// sight.
TEST(Matrix4, LookAtWithoutADirectionGivesNonFiniteAxes)
{
    struct Case {
        const char* name;
        Vector3 eye;
        Vector3 up;
    };
    // clang-format off
    const Case cases[] = {
        {"eye on the target", {0, 0, 0}, {0, 1, 0}},
        {"up along the view", {0, 0, 4}, {0, 0, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix4 view;
        view.lookAt(c.eye, {0, 0, 0}, c.up);
        // The right and up axes are rows 0 and 1.
        for (int column = 0; column < 4; ++column) {
            // Row 2 is left out because the second case still has a finite view direction.
            EXPECT_FALSE(std::isfinite(view.m[4 * column + 0])) << "column " << column;
            EXPECT_FALSE(std::isfinite(view.m[4 * column + 1])) << "column " << column;
        }
    }
}

}  // namespace
