// Scripted failures name the stand-in function they hit; a name that no function has is a
// mistake in the test and is refused at once, instead of never firing.
#include "sim/sim.h"
#include "support/sim_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ScriptedFailureTest = SimFixture;

TEST_F(ScriptedFailureTest, AMisspeltNameIsRefusedAtOnce)
{
    for (const char* name : {"GetDc", "wglCreateContextAttribs", "glclear", ""}) {
        EXPECT_THROW(sim::failNext(name), std::invalid_argument) << name;
        EXPECT_THROW(sim::failAlways(name), std::invalid_argument) << name;
    }
}

TEST_F(ScriptedFailureTest, ANamedCallFailsTheNextTimeOnly)
{
    sim::failNext("GetModuleHandleA");
    EXPECT_EQ(GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
}

}  // namespace
