// Degree/radian conversions against the system's pi constant.
#include "math/angles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Compares pi and both conversions with known values, bit for bit at 180 degrees and within the
// four-ulp tolerance of EXPECT_FLOAT_EQ for the other angles.
std::uint32_t bitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(Angles, PiIsOneUlpBelowTheFloatNearestPi)
{
    // The float nearest to pi is 0x40490FDB, so replacing the constant by a more exact one fails
    // here.
    EXPECT_EQ(bitsOf(pi), 0x40490FDAu);
    EXPECT_EQ(bitsOf(radians(180.0f)), 0x40490FDAu);
    EXPECT_EQ(degrees(pi), 180.0f);
}

TEST(Angles, ConversionsMatchDoublePrecisionFormulas)
{
    struct Case {
        float degreesValue;
        float radiansValue;
    };
    const Case cases[] = {
        {0.0f, 0.0f},
        {90.0f, pi / 2},
        {-360.0f, -2 * pi},
        {28.6478882f, 0.5f},  // half a radian: the cube's turn per second
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(radians(c.degreesValue), c.radiansValue) << c.degreesValue;
        EXPECT_FLOAT_EQ(degrees(c.radiansValue), c.degreesValue) << c.radiansValue;
    }
}

}  // namespace
