// Vector3: cross product orientation and normalisation.
#include "math/vector3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks cross, dot, subtraction and the in-place normalize against values worked out by hand.
void expectVectorNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

// Swapping the operands flips the sign, and parallel vectors give zero. For (1, 2, 3) x (4, 5, 6),
// x is 2·6 - 3·5 = -3.
TEST(Vector3, CrossFollowsTheRightHandRuleAndOperandOrder)
{
    struct Case {
        Vector3 a, b, expected;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}}, {{2, 0, 0}, {4, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.a.x << "," << c.a.y << "," << c.a.z << ") x (" << c.b.x << ","
                                        << c.b.y << "," << c.b.z << ")");
        expectVectorNear(cross(c.a, c.b), c.expected);
    }
}

TEST(Vector3, DotAndDifference)
{
    EXPECT_EQ(dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    expectVectorNear(Vector3{0, 0, 4} - Vector3{1, 2, 3}, {-1, -2, 1});
}

TEST(Vector3, NormalizeScalesToUnitLength)
{
    // The length is 5, from 9 + 16 = 25, so the components become 3/5 and -4/5.
    Vector3 v{3, 0, -4};
    v.normalize();
    expectVectorNear(v, {0.6f, 0, -0.8f});
}

// A zero length is not special-cased, so callers must check for it themselves if they need finite
// components.
TEST(Vector3, NormalizeOfZeroIsNonFinite)
{
    Vector3 zero;
    zero.normalize();
    EXPECT_FALSE(std::isfinite(zero.x));
    EXPECT_FALSE(std::isfinite(zero.y));
    EXPECT_FALSE(std::isfinite(zero.z));
}

}  // namespace
