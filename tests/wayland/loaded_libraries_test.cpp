// The libraries the program loads only when it needs them, on each headless compositor:
// libdecor only where the compositor draws no decorations (or leaves them to the program after
// all), Pango and Cairo only for a message box; and what it does where the host cannot load one (refuse_libraries.cpp):
// one line, and the end of a forced Wayland start without libdecor, the box's text on stderr alone without Pango.
#include <gtest/gtest.h>

#include "compositor.h"
#include "integration/x11_harness.h"
#include "rows.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using harness::Program;
using wayland::Compositor;
using wayland::Told;

struct Row {
    const char* compositor;
    bool decoratesWindows;  // offers xdg-decoration
};

// The libraries mapped into a running process.
std::string mappedFiles(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str();
}

bool maps(const std::string& mapped, const std::string& library)
{
    return mapped.find("/" + library) != std::string::npos;
}

std::string rowOf(const Row& row)
{
    return row.compositor;
}

class WaylandLibraries : public wayland::RowCheck<Row> {
protected:
    std::vector<std::string> settings(std::initializer_list<std::string> more) const
    {
        std::vector<std::string> all = compositor.clientSettings();
        all.insert(all.end(), {"LUMAREL_PLATFORM=wayland", "LD_PRELOAD=" LUMAREL_REFUSE_LIBRARIES,
                               // The preload comes before the sanitisers' runtime.
                               "ASAN_OPTIONS=alloc_dealloc_mismatch=0:verify_asan_link_order=0"});
        all.insert(all.end(), more);
        return all;
    }
};

TEST_P(WaylandLibraries, LoadsLibdecorOnlyWhereTheCompositorDrawsNoDecorationsAndPangoOnlyForABox)
{
    Program program(LUMAREL_PROGRAM, LUMAREL_BUILD_DIR, settings({}));
    std::string mapped;
    // EGL is loaded once the toplevels' maker is chosen, and with it libdecor if at all.
    ASSERT_TRUE(harness::waitUntil([&] { return maps(mapped = mappedFiles(program.pid()), "libEGL.so.1"); }, 20))
        << program.errors();
    EXPECT_EQ(maps(mapped, "libdecor-0.so.0"), !GetParam().decoratesWindows);
    if (GetParam().decoratesWindows) {
        EXPECT_FALSE(maps(mapped, "libpango-1.0.so.0"));
        EXPECT_FALSE(maps(mapped, "libcairo.so.2"));
    }
}

// A compositor that decorates windows may leave it to the client after all: the window and the
// message box are then made anew, decorated by libdecor, at the size they had, and go on; where
// libdecor cannot be loaded, the window stays as it is, undecorated, and one line says why.
TEST_P(WaylandLibraries, WhereTheCompositorLeavesTheDecorationsToTheProgramLibdecorTakesOver)
{
    struct Case {
        const char* program;
        const char* title;
        const char* key;  // that ends it
        int exitCode;
        bool libdecorRefused;
    };
    const std::string refusal =
        "platform: wayland: cannot load libdecor-0.so.0, which decorates windows here: "
        "/nonexistent/libdecor-0.so.0: cannot open shared object file: No such file or directory\n";
    for (const Case& c : {Case{LUMAREL_PROGRAM, "Lumarel", "Escape", 0, false},
                          Case{LUMAREL_MESSAGE_BOX_PROBE, "Probe caption", "Return", 1 /* IDOK */, false},
                          Case{LUMAREL_PROGRAM, "Lumarel", "Escape", 0, true}}) {
        SCOPED_TRACE(std::string(c.title) + (c.libdecorRefused ? ", libdecor refused" : ""));
        Program program(c.program, LUMAREL_BUILD_DIR,
                        settings({"PROBE_TEXT=short", std::string("LUMAREL_REFUSED_LIBRARIES=") +
                                                          (c.libdecorRefused ? "libdecor-0.so.0" : "")}));
        std::optional<wayland::Window> before;
        if (compositor.tell("window", {c.title}).told != Told::cannot) {
            ASSERT_TRUE(harness::waitUntil([&] { return (before = compositor.window(c.title)).has_value(); }, 30))
                << program.errors();
        }
        SKIP_UNLESS_TOLD(compositor.tell("undecorate", {c.title}));
        if (c.libdecorRefused) {
            EXPECT_TRUE(harness::waitUntil([&] { return program.errors() == refusal; }, 10)) << program.errors();
        } else {
            EXPECT_TRUE(harness::waitUntil([&] { return maps(mappedFiles(program.pid()), "libdecor-0.so.0"); }, 10))
                << program.errors();
        }
        EXPECT_TRUE(harness::waitUntil(
            [&] {
                const auto after = compositor.window(c.title);
                return after && after->visible == 1 && after->width == before->width && after->height == before->height;
            },
            10));
        SKIP_UNLESS_TOLD(compositor.keys({c.key}));
        EXPECT_EQ(program.waitForExit(20), c.exitCode) << program.errors();
    }
}

TEST_P(WaylandLibraries, WithoutLibdecorWhereItIsNeededAForcedStartEndsWithOneLineEach)
{
    if (GetParam().decoratesWindows)
        GTEST_SKIP() << "the compositor decorates windows: libdecor is never asked for";
    Program program(LUMAREL_PROGRAM, LUMAREL_BUILD_DIR, settings({"LUMAREL_REFUSED_LIBRARIES=libdecor-0.so.0"}));
    EXPECT_EQ(program.waitForExit(20), 1);
    EXPECT_EQ(program.errors(),
              "platform: wayland: cannot load libdecor-0.so.0, which decorates windows here: "
              "/nonexistent/libdecor-0.so.0: cannot open shared object file: No such file or directory\n"
              "platform: choice: LUMAREL_PLATFORM=wayland, but libdecor-0.so.0 cannot be loaded\n");
}

TEST_P(WaylandLibraries, WithoutPangoTheBoxLeavesItsTextOnStderrAndAnswersAtOnce)
{
    Program probe(LUMAREL_MESSAGE_BOX_PROBE, LUMAREL_BUILD_DIR,
                  settings({"LUMAREL_REFUSED_LIBRARIES=libpangocairo-1.0.so.0"}));
    EXPECT_EQ(probe.waitForExit(20), 1) << "IDOK";
    EXPECT_EQ(probe.errors(),
              "Probe caption: first line\nsecond line\n"
              "platform: wayland: the message box cannot load Pango and Cairo: "
              "/nonexistent/libpangocairo-1.0.so.0: cannot open shared object file: No such file or directory\n");
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandLibraries,
                         ::testing::Values(Row{"weston", false}, Row{"sway", true}, Row{"kwin", true},
                                           Row{"mutter", false}),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.compositor); });

}  // namespace
