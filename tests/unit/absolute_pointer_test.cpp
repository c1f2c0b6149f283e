// An absolute pointing device's axis in raw input's 0..65535 units: the ends of its range map
// to the ends of the scale, values outside it are held to them, and a device without a range
// reports nothing to scale.
#include "platform/host/absolute_pointer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct AxisCase {
    double value, minimum, maximum;
    LONG expected;
};

class AbsolutePointerAxis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AbsolutePointerAxis, ScalesTheDevicesRangeToTheFullScale)
{
    const AxisCase& axis = GetParam();
    EXPECT_EQ(platform::host::normalisedAxis(axis.value, axis.minimum, axis.maximum), axis.expected);
}

INSTANTIATE_TEST_SUITE_P(Ranges, AbsolutePointerAxis,
                         ::testing::Values(AxisCase{0, 0, 32767, 0}, AxisCase{32767, 0, 32767, 65535},
                                           AxisCase{16383.5, 0, 32767, 32768},  // the middle rounds up
                                           AxisCase{1024, 1024, 2048, 0},       // a range that starts above 0
                                           AxisCase{2048, 1024, 2048, 65535}, AxisCase{-5, 0, 100, 0},
                                           AxisCase{250, 0, 100, 65535},  // outside: held to the ends
                                           AxisCase{7, 0, 0, 0},          // no range
                                           AxisCase{7, 10, 5, 0},         // an inverted range
                                           AxisCase{std::nan(""), 0, 100, 0}));

}  // namespace
