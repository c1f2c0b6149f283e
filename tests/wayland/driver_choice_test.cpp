// Which driver the program takes, and how it ends when the one it is told to take cannot
// start: one line and exit code 1, at once. A compositor without xdg-shell counts as none.
#include <gtest/gtest.h>

#include "integration/x11_harness.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

using harness::Program;

class DriverChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/lumarel-choice.XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        runtime = folder;
        bare =
            std::make_unique<Program>(LUMAREL_BARE_COMPOSITOR, LUMAREL_BUILD_DIR,
                                      std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime, "WAYLAND_DISPLAY=bare"});
        ASSERT_TRUE(harness::waitUntil([&] { return std::filesystem::exists(runtime + "/bare"); }, 10))
            << bare->errors();
    }
    void TearDown() override
    {
        bare.reset();
        std::filesystem::remove_all(runtime);
    }

    std::string runtime;
    std::unique_ptr<Program> bare;
};

TEST_F(DriverChoice, ADriverThatCannotStartEndsItWithOneLine)
{
    struct Case {
        std::vector<std::string> settings;
        std::string line;
    };
    const Case cases[] = {
        {{"LUMAREL_PLATFORM=wayland", "WAYLAND_DISPLAY=nothing-listens"},
         "platform: choice: LUMAREL_PLATFORM=wayland, but no Wayland compositor answers at nothing-listens\n"},
        {{"LUMAREL_PLATFORM=wayland", "WAYLAND_DISPLAY=bare"},
         "platform: choice: LUMAREL_PLATFORM=wayland, but the Wayland compositor at bare offers no xdg-shell\n"},
        {{"LUMAREL_PLATFORM=wayland2"},
         "platform: choice: LUMAREL_PLATFORM names no driver (wayland or x11): wayland2\n"},
        // Told nothing, it leaves a compositor without xdg-shell for the X server, here none.
        {{"WAYLAND_DISPLAY=bare"}, "platform: x11: cannot open X display (DISPLAY is not set)\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> settings{"DISPLAY", "LUMAREL_PLATFORM", "WAYLAND_DISPLAY",
                                          "XDG_RUNTIME_DIR=" + runtime};
        settings.insert(settings.end(), c.settings.begin(), c.settings.end());
        SCOPED_TRACE(c.line);
        Program program(LUMAREL_PROGRAM, LUMAREL_BUILD_DIR, settings);
        EXPECT_EQ(program.waitForExit(10), 1);
        EXPECT_EQ(program.errors(), c.line);
    }
}

}  // namespace
