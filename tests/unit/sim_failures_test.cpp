// Scripted failures name the stand-in function they hit by its enumerator, so a misspelt
// name does not build; a failure scripted for the next call hits that call only.
#include "sim/sim.h"
#include "support/sim_fixture.h"

#include <gtest/gtest.h>

namespace {

using ScriptedFailureTest = SimFixture;

TEST_F(ScriptedFailureTest, ANamedCallFailsTheNextTimeOnly)
{
    sim::failNext(platform::StandIn::GetModuleHandleA);
    EXPECT_EQ(GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
}

}  // namespace
