// Multisample pixel-format selection: which candidates are asked of the driver, in which
// order, on which path, and which format results.
#include "opengl/WGL_ARB_multisample.h"
#include "platform/driver/wgl_names.h"
#include "sim/gl.h"
#include "sim/journal.h"
#include "sim/sim.h"
#include "support/assertion_reports.h"
#include "support/sim_fixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Scripts what a driver offers, runs a pixel-format selection and checks both the returned format
// and the requests made on the way. The script edits sim::glPersonality, select calls one of the
// two choosers, and queries reads the requests back from the journal in order. A driver that names
// coverage sampling in its WGL string is asked for pairs of colour and coverage samples, others
// for plain sample counts. The journal and the driver's settings are shared state, so a test
// running several cases has to start each one afresh.
constexpr int best = -1;

std::vector<std::string> queries()
{
    std::vector<std::string> details;
    for (const sim::Call& call : sim::journal().callsOf("wglChoosePixelFormatARB"))
        details.push_back(call.detail);
    return details;
}

// The index of the driver's format with these samples, 0 when there is none.
int formatWith(int colorSamples, int samples)
{
    const std::vector<sim::PixelFormat>& formats = sim::glPersonality().pixelFormats;
    // Pixel formats are numbered from 1 on Windows, which leaves 0 free to mean none.
    for (std::size_t index = 0; index < formats.size(); ++index)
        if (formats[index].samples == samples && formats[index].colorSamples == colorSamples)
            return static_cast<int>(index) + 1;
    return 0;
}

int select(int samples)
{
    // Starting from something other than 0 shows that a failed selection really writes 0 to the
    // output.
    int pixelFormat = 99;
    if (samples == best)
        chooseBestMultisamplePixelFormat(&pixelFormat);
    else
        chooseMultisamplePixelFormat(samples, &pixelFormat);
    return pixelFormat;
}

// A coverage-sampling driver; its plain multisampled formats are gone, since a plain 8-sample
// format also answers a query for 8 colour and 8 coverage samples.
void withCoverageSampling(sim::GlPersonality& personality)
{
    personality.glExtensions = "GL_ARB_multisample GL_NV_multisample_coverage";
    personality.wglExtensions = "WGL_ARB_pixel_format WGL_ARB_multisample WGL_NV_multisample_coverage";
    personality.acceptSampleCounts({});
}

struct Case {
    const char* driver;
    std::function<void(sim::GlPersonality&)> script;
    // On the plain path the count is a minimum passed on as it is: 6 asked of a driver with 2, 4
    // and 8 gives the 8-sample format. With only 2 and 4 it gives none, and no smaller count is
    // tried.
    int samples;
    // On the coverage path a request for 4 stays with 4 colour samples, and one for 8 or 16 with
    // 8, each trying coverage 16 before 8. Asking for 8 where only 4 colour with 8 coverage exists
    // therefore ends with no format.
    std::vector<std::string> queries;
    std::pair<int, int> chosen;  // colour and total samples of the expected format; {0, 0}: none
};

// The full descent, seen when no higher count is accepted; an accepted candidate ends the list
// early.
const std::vector<std::string> allMsaa = {"samples=16", "samples=8", "samples=4", "samples=2", "samples=1"};
// clang-format off
const std::vector<std::string> allCsaa = {"color=8 coverage=16", "color=8 coverage=8", "color=4 coverage=16",
                                          "color=4 coverage=8"};
// clang-format on

// clang-format off
const Case cases[] = {
    {"only 4 samples", [](sim::GlPersonality& p) { p.acceptSampleCounts({4}); }, best,
     {"samples=16", "samples=8", "samples=4"}, {4, 4}},
    {"up to 16 samples", [](sim::GlPersonality& p) { p.acceptSampleCounts({2, 4, 8, 16}); }, best,
     {"samples=16"}, {16, 16}},
    {"no multisampling", [](sim::GlPersonality& p) { p.acceptSampleCounts({}); }, best, allMsaa, {0, 0}},
    {"answers TRUE with no format", [](sim::GlPersonality& p) { p.choosePixelFormatARBCountsZero = true; }, best,
     allMsaa, {0, 0}},
    {"6 asked of 2, 4", [](sim::GlPersonality& p) { p.acceptSampleCounts({2, 4}); }, 6, {"samples=6"}, {0, 0}},
    {"6 asked of 2, 4, 8", [](sim::GlPersonality& p) { p.acceptSampleCounts({2, 4, 8}); }, 6, {"samples=6"},
     {8, 8}},
    {"6 offered", [](sim::GlPersonality& p) { p.acceptSampleCounts({6}); }, 6, {"samples=6"}, {6, 6}},
    {"coverage, only 8x", [](sim::GlPersonality& p) { withCoverageSampling(p), p.acceptCoverageModes({{4, 8}}); },
     best, allCsaa, {4, 8}},
    {"coverage, 16xQ", [](sim::GlPersonality& p) { withCoverageSampling(p), p.acceptCoverageModes({{8, 16}, {4, 8}}); },
     best, {"color=8 coverage=16"}, {8, 16}},
    {"coverage, none accepted", [](sim::GlPersonality& p) { withCoverageSampling(p), p.acceptCoverageModes({}); },
     best, allCsaa, {0, 0}},
    {"coverage, 4 asked", [](sim::GlPersonality& p) { withCoverageSampling(p), p.acceptCoverageModes({{4, 8}}); }, 4,
     {"color=4 coverage=16", "color=4 coverage=8"}, {4, 8}},
    {"coverage, 8 asked", [](sim::GlPersonality& p) { withCoverageSampling(p), p.acceptCoverageModes({{4, 8}}); }, 8,
     {"color=8 coverage=16", "color=8 coverage=8"}, {0, 0}},
    {"coverage, 16 asked", [](sim::GlPersonality& p) { withCoverageSampling(p), p.acceptCoverageModes({{8, 8}}); },
     16, {"color=8 coverage=16", "color=8 coverage=8"}, {8, 8}},
    {"coverage named only in the WGL string",
     [](sim::GlPersonality& p) {
         // The GL string lacks the coverage extension here, yet the coverage path is still taken,
         // because the WGL string decides.
         p.glExtensions = "GL_ARB_multisample";
         p.wglExtensions = "WGL_ARB_pixel_format WGL_NV_multisample_coverage";
         p.acceptSampleCounts({});
         p.acceptCoverageModes({{8, 16}});
     },
     best, {"color=8 coverage=16"}, {8, 16}},
    {"coverage in the GL string only",
     [](sim::GlPersonality& p) {
         // The reverse case: the name in the GL string alone does not open the coverage path, so
         // plain counts are requested.
         p.glExtensions = "GL_NV_multisample_coverage";
         p.acceptSampleCounts({4});
     },
     best, {"samples=16", "samples=8", "samples=4"}, {4, 4}},
};
// clang-format on

using MultisampleTest = SimFixture;

TEST_F(MultisampleTest, CandidatesAreTriedInOrderUntilOneIsAccepted)
{
    for (const Case& c : cases) {
        // Without this, requests from earlier cases would still be in the journal and settings
        // that a script leaves alone would carry over.
        startFresh();
        c.script(sim::glPersonality());
        const int expected = c.chosen.first ? formatWith(c.chosen.first, c.chosen.second) : 0;
        // formatWith also returns 0 for a format the driver lacks, which would turn a mistake in
        // the table into an expectation of no format.
        ASSERT_TRUE(c.chosen.first == 0 || expected != 0) << c.driver << ": the driver offers the format";

        EXPECT_EQ(select(c.samples), expected) << c.driver;
        EXPECT_EQ(queries(), c.queries) << c.driver;
        EXPECT_EQ(wglGetCurrentContext(), nullptr) << c.driver;
        EXPECT_EQ(sim::liveContextCount(), 0) << c.driver;
    }
}

TEST_F(MultisampleTest, TheAttributeListsAskForWhatTheModeNeedsAndNoMore)
{
    // Both drivers accept their first candidate, so each selection adds exactly one attribute list
    // and the two can be compared in order. The coverage list names no colour, depth or stencil
    // bits.
    sim::glPersonality().acceptSampleCounts({16});
    select(best);
    withCoverageSampling(sim::glPersonality());
    sim::glPersonality().acceptCoverageModes({{8, 16}});
    select(best);

    using namespace platform::wgl;
    // clang-format off
    const std::vector<std::vector<int>> expected = {
        {drawToWindow, 1, acceleration, fullAcceleration, colorBits, 24, alphaBits, 8, depthBits, 24, stencilBits, 8,
         doubleBuffer, 1, sampleBuffers, 1, samples, 16, 0},
        {sampleBuffers, 1, colorSamplesNV, 8, coverageSamplesNV, 16, doubleBuffer, 1, 0},
    };
    // clang-format on
    EXPECT_EQ(sim::glState().pixelFormatQueries, expected);
}

TEST_F(MultisampleTest, AFailedDummyWindowGivesZeroAndLeavesNothingBehind)
{
    // The extension function can only be looked up with a current context, so a failure here has
    // to end the selection before any request is made.
    sim::failNext(platform::StandIn::wglCreateContext);
    EXPECT_EQ(select(best), 0);
    EXPECT_TRUE(queries().empty());
    // Equal counts mean no window class stays registered; a leftover would make registering the
    // same name again fail.
    EXPECT_EQ(sim::journal().callsOf("RegisterClassExA").size(), sim::journal().callsOf("UnregisterClassA").size());
    EXPECT_EQ(select(best), formatWith(8, 8)) << "the class is free for the next selection";
}

TEST_F(MultisampleTest, AMissingChooserIsReportedAndNoCandidateAccepted)
{
    // This pointer is global and may still be set from an earlier selection, which would hide that
    // the driver no longer supplies the function.
    pfnChoosePixelFormatARB = nullptr;
    sim::glPersonality().procAddressOverrides["wglChoosePixelFormatARB"] = 0;
    AssertionReports reports;

    // A fixed count makes a single request on the plain path, so the missing function is reported
    // once.
    EXPECT_EQ(select(4), 0);

    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].expression, "pfnChoosePixelFormatARB != 0");
    EXPECT_EQ(reports.reports()[0].source, "WGL_ARB_multisample");
    EXPECT_EQ(sim::liveContextCount(), 0);
}

}  // namespace
