// Context creation from an attribute list: the temporary legacy context when none is
// current, the current context kept otherwise, and every failure giving null.
#include "opengl/WGL_ARB_create_context.h"
#include "sim/gl.h"
#include "sim/journal.h"
#include "sim/sim.h"
#include "support/assertion_reports.h"
#include "support/sequence_table.h"
#include "support/sim_gl_window.h"

#include <string>
#include <vector>

namespace {

// clang-format off
const int gl30Attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB, 3, WGL_CONTEXT_MINOR_VERSION_ARB, 0,
                              WGL_CONTEXT_FLAGS_ARB, WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB, 0};
// clang-format on

std::vector<sim::Call> wglCalls()
{
    // Keeps only the calls whose names start with "wgl", so other journal entries cannot disturb
    // the expected sequences.
    return callsStartingWith(sim::journal().calls(), "wgl");
}

// The fixture's window has its pixel format; its legacy context is released first, as at
// the system's start-up, where no context is current.
class CreateContextTest : public SimGlWindow {
protected:
    void SetUp() override
    {
        SimGlWindow::SetUp();
        // The context is released before it is deleted, and the handle is then cleared because it
        // no longer names a live context.
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context);
        context = nullptr;
        // The entry point is cached in this global. Without the reset, a pointer found by an
        // earlier test would skip the lookup and change the expected call sequence.
        pfnCreateContextAttribsARB = nullptr;
        // Cleared last, so the set-up's own wgl calls do not appear in a test's sequence.
        sim::journal().clear();
    }
    void TearDown() override
    {
        // Tests that keep their new context store it in created, which is deleted here while the
        // window still exists.
        if (created)
            wglDeleteContext(created);
        SimGlWindow::TearDown();
    }
    HGLRC created = nullptr;
};

TEST_F(CreateContextTest, WithNoContextCurrentATemporaryOneIsMadeAndDeleted)
{
    created = createContextWithAttribs(deviceContext, gl30Attributes);

    EXPECT_NE(created, nullptr);
    // The lookup needs a current context, hence the temporary one around it. The argument text is
    // gl30Attributes in decimal: major version (8337) 3, minor version (8338) 0, flags (8340) 2,
    // then the terminating 0. The second wglMakeCurrent releases the temporary context before its
    // deletion.
    expectSequence(wglCalls(), {{"wglGetCurrentContext"},
                                {"wglCreateContext"},
                                {"wglMakeCurrent"},
                                {"wglGetProcAddress", "wglCreateContextAttribsARB"},
                                {"wglCreateContextAttribsARB", "8337 3 8338 0 8340 2 0"},
                                {"wglMakeCurrent"},
                                {"wglDeleteContext"}});
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(sim::liveContextCount(), 1) << "only the new context lives";
}

TEST_F(CreateContextTest, ARejectedVersionStillDeletesTheTemporaryContext)
{
    // With no version on offer, the entry point is found but the creation itself fails, which
    // exercises the clean-up after the call.
    sim::glPersonality().contextVersions.clear();
    EXPECT_EQ(createContextWithAttribs(deviceContext, gl30Attributes), nullptr);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(sim::liveContextCount(), 0);
}

TEST_F(CreateContextTest, ARefusedTemporaryContextEndsTheAttemptEarly)
{
    struct Case {
        platform::StandIn failing;
        // The exact calls expected. When wglMakeCurrent fails, the temporary context already
        // exists and must be deleted, but there is nothing to release, so no second wglMakeCurrent
        // follows.
        std::vector<CallRow> calls;
    };
    using platform::StandIn;
    // clang-format off
    const Case cases[] = {
        {StandIn::wglCreateContext, {{"wglGetCurrentContext"}, {"wglCreateContext"}}},
        {StandIn::wglMakeCurrent, {{"wglGetCurrentContext"}, {"wglCreateContext"}, {"wglMakeCurrent"}, {"wglDeleteContext"}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each row starts from an empty journal, otherwise the previous row's calls would be
        // compared too.
        sim::journal().clear();
        sim::failNext(c.failing);
        EXPECT_EQ(createContextWithAttribs(deviceContext, gl30Attributes), nullptr) << c.failing;
        expectSequence(wglCalls(), c.calls, platform::nameOf(c.failing));
        EXPECT_EQ(sim::liveContextCount(), 0) << c.failing;
    }
}

TEST_F(CreateContextTest, TheFirstPointerFoundServesLaterCallsAfterItsContextWasDeleted)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const HGLRC next = createContextWithAttribs(deviceContext, gl30Attributes);
        ASSERT_NE(next, nullptr);
        wglDeleteContext(next);
    }
    // One lookup serves three creations, although the temporary context it was made in is gone by
    // the second attempt.
    EXPECT_EQ(sim::journal().callsOf("wglGetProcAddress").size(), 1u);
    EXPECT_EQ(sim::journal().callsOf("wglCreateContextAttribsARB").size(), 3u);
}

TEST_F(CreateContextTest, AMissingEntryPointIsReportedAndTheTemporaryContextReleased)
{
    sim::glPersonality().procAddressOverrides["wglCreateContextAttribsARB"] = 0;
    // Has to exist before the call, so that it is in place to collect the report.
    AssertionReports reports;

    EXPECT_EQ(createContextWithAttribs(deviceContext, gl30Attributes), nullptr);

    // Fatal, because the next lines index the first report.
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].expression, "pfnCreateContextAttribsARB != 0");
    EXPECT_EQ(reports.reports()[0].source, "WGL_ARB_create_context");
    EXPECT_EQ(sim::liveContextCount(), 0);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(CreateContextTest, WithAContextCurrentThatContextStaysCurrent)
{
    context = wglCreateContext(deviceContext);
    ASSERT_TRUE(wglMakeCurrent(deviceContext, context));
    // Drops the test's own wglCreateContext from the journal; the checks below would otherwise
    // count it.
    sim::journal().clear();

    created = createContextWithAttribs(deviceContext, gl30Attributes);

    EXPECT_NE(created, nullptr);
    EXPECT_TRUE(sim::journal().callsOf("wglCreateContext").empty());
    EXPECT_TRUE(sim::journal().callsOf("wglDeleteContext").empty());
    EXPECT_EQ(wglGetCurrentContext(), context);
    // The context that was current and the new one; no temporary context was added.
    EXPECT_EQ(sim::liveContextCount(), 2);
}

}  // namespace
