// The program natively on headless compositors, one row per compositor: the window's title,
// app id and client size, the lit cube in a screenshot, full screen over the output and back,
// focus away and back, minimising and restoring, the compositor's close, Escape, and its end
// when the compositor goes. While another client has the focus or it is minimised it uses no
// processor time. A check needs what the compositor can be told from outside (keys, window
// commands, screenshots); where it cannot, the check is skipped with the reason.
// One more row compares scale 2 with scale 1 and with the program through XWayland.
#include <gtest/gtest.h>

#include "compositor.h"
#include "integration/x11_harness.h"
#include "png_picture.h"
#include "rows.h"

#include <signal.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace {

using harness::Program;
using wayland::Answer;
using wayland::clearColour;
using wayland::Compositor;
using wayland::drawing;
using wayland::near;
using wayland::processorTimeOverASecond;
using wayland::screenshotFile;
using wayland::stateOf;
using wayland::Told;
using wayland::Window;
using wayland::with;

constexpr int outputWidth = 1920, outputHeight = 1080;
constexpr int windowedWidth = 960, windowedHeight = 540;

std::unique_ptr<Program> startNatively(const Compositor& compositor)
{
    return std::make_unique<Program>(LUMAREL_PROGRAM, LUMAREL_BUILD_DIR,
                                     with(compositor.clientSettings(), {"LUMAREL_PLATFORM=wayland"}));
}

// Idle once the focus has settled elsewhere, which a compositor that lists no windows
// does not tell: a few seconds at most.
bool idle(const Program& program)
{
    return harness::waitUntil([&] { return processorTimeOverASecond(program) < 0.05; }, 5);
}

class Wayland : public wayland::RowCheck<> {
protected:
    void SetUp() override
    {
        RowCheck::SetUp();
        program = startNatively(compositor);
        showsWindows = compositor.tell("window", {"Lumarel"}).told != Told::cannot;
        if (showsWindows) {
            ASSERT_TRUE(harness::waitUntil([&] { return shown().has_value(); }, 30)) << program->errors();
            ASSERT_TRUE(hasSize(windowedWidth, windowedHeight));
        }
        ASSERT_TRUE(drawing(*program)) << "the program does not draw once shown: " << program->errors();
    }

    std::optional<Window> shown() const { return compositor.window("Lumarel"); }
    bool hasSize(int width, int height) const
    {
        return harness::waitUntil(
            [&] {
                const auto window = shown();
                return window && window->width == width && window->height == height;
            },
            5);
    }
    // Waits until the compositor says so of the window; true where it does not tell.
    bool becomes(int Window::*state, int expected) const
    {
        return !showsWindows ||
               harness::waitUntil(
                   [&] {
                       const auto window = shown();
                       return window.has_value() && ((*window).*state == -1 || (*window).*state == expected);
                   },
                   5);
    }
    Answer toggleFullScreen() const { return compositor.keys({"Alt_L+Return"}); }

    // Another client, given the focus (by the compositor where it can be told to, else as it
    // opens), which gives it back as it ends.
    std::unique_ptr<Program> otherClient(Answer* focused = nullptr) const
    {
        auto other =
            std::make_unique<Program>("/usr/bin/weston-flower", LUMAREL_BUILD_DIR, compositor.clientSettings());
        // Where the compositor lists no windows, a while for the other to open and take the focus.
        if (!showsWindows)
            harness::waitUntil([] { return false; }, 2.0);
        Answer answer{Told::failed, ""};
        harness::waitUntil([&] { return (answer = compositor.tell("focus", {"Flower"})).told != Told::failed; }, 5);
        harness::waitUntil([] { return false; }, 0.5);
        if (focused)
            *focused = answer;
        return other;
    }

    std::unique_ptr<Program> program;
    bool showsWindows = false;
};

TEST_P(Wayland, NamesTheWindowAndShowsTheLitCubeAtTheSizeItAsked)
{
    if (!showsWindows) {
        GTEST_SKIP() << compositor.tell("window", {"Lumarel"}).output;
    }
    const Window window = *shown();
    EXPECT_EQ(window.title, "Lumarel");
    if (window.appId != "?") {
        EXPECT_EQ(window.appId, "lumarel");
    }
    EXPECT_EQ(window.pid, program->pid());
    EXPECT_EQ(window.width, windowedWidth);
    EXPECT_EQ(window.height, windowedHeight);

    // The client area shows the scene's background, opaque, to its corners, and the lit
    // cube in its middle: many colours, none of them the background's.
    const std::string file = screenshotFile(std::string(GetParam()) + "-windowed");
    PngPicture picture;
    const auto cornersShowTheBackground = [&] {
        const Answer answer = compositor.screenshot(file);
        if (answer.told == Told::cannot || !readPng(file, picture))
            return answer.told == Told::cannot;
        const int right = window.left + window.width - 4, bottom = window.top + window.height - 4;
        return near(picture.at(window.left + 4, window.top + 4), clearColour) &&
               near(picture.at(right, bottom), clearColour);
    };
    ASSERT_TRUE(harness::waitUntil(cornersShowTheBackground, 5))
        << std::hex << "corner " << picture.at(window.left + 4, window.top + 4) << " in " << file;
    if (picture.pixels.empty()) {
        std::printf("no screenshot: %s", compositor.screenshot(file).output.c_str());
        return;
    }
    std::set<std::uint32_t> colours;
    const int middleX = window.left + window.width / 2, middleY = window.top + window.height / 2;
    for (int y = middleY - 20; y < middleY + 20; ++y)
        for (int x = middleX - 20; x < middleX + 20; ++x)
            if (!near(picture.at(x, y), clearColour))
                colours.insert(picture.at(x, y));
    EXPECT_GT(colours.size(), 100u) << "no lit cube in the middle of " << file;
}

// Before any key reaches the compositor: mutter then no longer lets a new client take the
// focus from the window that had the user's input.
TEST_P(Wayland, UsesNoProcessorTimeWhileAnotherClientHasTheFocus)
{
    SKIP_UNLESS_TOLD(compositor.tell("activates", {}));
    auto other = otherClient();
    EXPECT_TRUE(becomes(&Window::focused, 0));
    EXPECT_TRUE(idle(*program));
    // Back by the compositor where it can be told to, else as the other client ends.
    if (compositor.tell("focus", {"Lumarel"}).told == Told::cannot)
        other.reset();
    EXPECT_TRUE(becomes(&Window::focused, 1));
    EXPECT_TRUE(drawing(*program));
    if (showsWindows) {
        EXPECT_TRUE(hasSize(windowedWidth, windowedHeight));
    }
}

TEST_P(Wayland, FullScreenCoversTheOutputAndAltEnterBringsTheWindowBack)
{
    // Sway's tree says whether a window keeps the screen from blanking: while it is full screen
    // and active.
    const bool saysIdle = std::string(GetParam()) == "sway";
    const auto inhibitsIdle = [&](const char* expected) {
        return harness::waitUntil(
            [&] {
                const Answer tree = compositor.tell(
                    "exec",
                    {"--", "sh", "-c",
                     "swaymsg -t get_tree | jq -r '.. | objects | select(.name? == \"Lumarel\") | .inhibit_idle'"});
                return tree.output.find(expected) == 0;
            },
            5);
    };
    if (saysIdle) {
        EXPECT_TRUE(inhibitsIdle("false"));
    }
    SKIP_UNLESS_TOLD(toggleFullScreen());
    EXPECT_TRUE(becomes(&Window::fullScreen, 1));
    if (showsWindows) {
        EXPECT_TRUE(hasSize(outputWidth, outputHeight));
    }
    if (saysIdle) {
        EXPECT_TRUE(inhibitsIdle("true")) << "full screen and active";
    }
    // The scene reaches the far corners of the output.
    const std::string file = screenshotFile(std::string(GetParam()) + "-full-screen");
    PngPicture picture;
    const auto cornersShowTheBackground = [&] {
        return compositor.screenshot(file).told == Told::done && readPng(file, picture) &&
               near(picture.at(picture.width - 5, picture.height - 5), clearColour) &&
               near(picture.at(4, 4), clearColour);
    };
    if (compositor.screenshot(file).told != Told::cannot) {
        EXPECT_TRUE(harness::waitUntil(cornersShowTheBackground, 5)) << "see " << file;
    }

    ASSERT_TOLD(toggleFullScreen());
    EXPECT_TRUE(becomes(&Window::fullScreen, 0));
    if (showsWindows) {
        EXPECT_TRUE(hasSize(windowedWidth, windowedHeight));
    }
    if (saysIdle) {
        EXPECT_TRUE(inhibitsIdle("false")) << "windowed again";
    }
    EXPECT_TRUE(drawing(*program));
}

// Minimised from outside in either form, it uses no processor time and comes back in the
// form it left; full screen, the focus going elsewhere also makes it idle. The keys still work.
TEST_P(Wayland, MinimisesAndRestoresInBothForms)
{
    struct Case {
        const char* name;
        bool fullScreen;
        bool byLosingFocus;
    };
    const Case cases[] = {
        {"windowed, minimised from outside", false, false},
        {"full screen, minimised from outside", true, false},
        {"full screen, focus elsewhere", true, true},
    };
    const bool takesKeys = compositor.keys({}).told != Told::cannot;
    const Answer activates = compositor.tell("activates", {});
    const bool focusTold = compositor.tell("focus", {"Lumarel"}).told != Told::cannot;
    int formsTried = 0;
    for (const Case& form : cases) {
        SCOPED_TRACE(form.name);
        // Full screen and away, the program minimises itself, and only the compositor can
        // bring it back: a compositor that cannot be told the focus leaves it minimised.
        if ((form.fullScreen && !takesKeys) || (form.byLosingFocus && (activates.told == Told::cannot || !focusTold)))
            continue;
        if (form.fullScreen) {
            ASSERT_TOLD(toggleFullScreen());
            ASSERT_TRUE(becomes(&Window::fullScreen, 1));
        }
        {
            std::unique_ptr<Program> other;
            if (form.byLosingFocus) {
                Answer focused{Told::failed, ""};
                other = otherClient(&focused);
                if (focused.told == Told::cannot && showsWindows && shown()->focused == 1) {
                    std::printf("%s: %s", form.name, focused.output.c_str());
                    toggleFullScreen();
                    continue;
                }
                EXPECT_TRUE(becomes(&Window::focused, 0));
            } else {
                const Answer minimised = compositor.tell("minimise", {"Lumarel"});
                if (minimised.told == Told::cannot) {
                    std::printf("%s: %s", form.name, minimised.output.c_str());
                    if (form.fullScreen)
                        toggleFullScreen();
                    continue;
                }
                ASSERT_EQ(minimised.told, Told::done) << minimised.output;
                EXPECT_TRUE(becomes(&Window::visible, 0)) << "not minimised";
            }
            ++formsTried;
            EXPECT_TRUE(idle(*program));
            ASSERT_TOLD(compositor.tell(form.byLosingFocus ? "focus" : "restore", {"Lumarel"}));
        }
        EXPECT_TRUE(becomes(&Window::visible, 1)) << "not restored";
        EXPECT_TRUE(becomes(&Window::fullScreen, form.fullScreen ? 1 : 0));
        EXPECT_TRUE(drawing(*program));
        if (form.fullScreen) {
            ASSERT_TOLD(toggleFullScreen());
            EXPECT_TRUE(becomes(&Window::fullScreen, 0));
        }
        if (showsWindows) {
            EXPECT_TRUE(hasSize(windowedWidth, windowedHeight));
        }
    }
    if (!formsTried)
        GTEST_SKIP() << "the compositor can be told to minimise no form";
    if (takesKeys) {
        ASSERT_TOLD(compositor.keys({"Escape"}));
        EXPECT_EQ(program->waitForExit(20), 0) << program->errors();
    }
}

TEST_P(Wayland, TheCompositorsCloseEndsItWithExitCodeZero)
{
    SKIP_UNLESS_TOLD(compositor.tell("close", {"Lumarel"}));
    EXPECT_EQ(program->waitForExit(20), 0) << program->errors();
}

TEST_P(Wayland, EscapeEndsItWithExitCodeZero)
{
    SKIP_UNLESS_TOLD(compositor.keys({"Escape"}));
    EXPECT_EQ(program->waitForExit(20), 0) << program->errors();
}

// A compositor of the row's kind of a check's own, recorded beside the row's with SUFFIX, and
// stopped as the check ends.
struct OwnCompositor {
    OwnCompositor(const Compositor& row, const std::string& suffix)
        : compositor(row.state() + suffix), started(Compositor::script({"start", compositor.state(), row.name()}))
    {
    }
    ~OwnCompositor() { Compositor::script({"stop", compositor.state()}); }
    OwnCompositor(const OwnCompositor&) = delete;
    OwnCompositor& operator=(const OwnCompositor&) = delete;

    const Compositor compositor;
    const Answer started;
};

// On a compositor of its own, which is killed under it.
TEST_P(Wayland, EndsWithOneLineAndExitCodeOneWhenTheCompositorIsKilled)
{
    const OwnCompositor own(compositor, "-killed");
    ASSERT_EQ(own.started.told, Told::done) << own.started.output;
    const Compositor& doomed = own.compositor;
    // It ends at once, holding what it had: a sanitised build checks for no leaks here.
    Program onIt(LUMAREL_PROGRAM, LUMAREL_BUILD_DIR,
                 with(doomed.clientSettings(),
                      {"LUMAREL_PLATFORM=wayland", "ASAN_OPTIONS=alloc_dealloc_mismatch=0:detect_leaks=0"}));
    ASSERT_TRUE(drawing(onIt)) << onIt.errors();
    ASSERT_EQ(kill(doomed.pid(), SIGKILL), 0);
    EXPECT_EQ(onIt.waitForExit(20), 1) << onIt.errors();
    const std::string errors = onIt.errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

INSTANTIATE_TEST_SUITE_P(Compositors, Wayland, ::testing::Values("weston", "sway", "kwin", "mutter"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

// What each check of a row relies on: a compositor that has ended is said to have, in one line
// and once, and runs again.
using WaylandCompositor = wayland::RowCheck<>;

TEST_P(WaylandCompositor, OneThatEndedIsSaidToHaveOnceAndRunsAgain)
{
    const OwnCompositor own(compositor, "-revived");
    ASSERT_EQ(own.started.told, Told::done) << own.started.output;
    const pid_t first = own.compositor.pid();
    EXPECT_EQ(own.compositor.revive(), std::nullopt) << "it runs";
    ASSERT_EQ(kill(first, SIGKILL), 0);
    std::optional<std::string> said;
    ASSERT_TRUE(harness::waitUntil([&] { return (said = own.compositor.revive()).has_value(); }, 10));
    EXPECT_EQ(said->rfind(compositor.name() + " (pid " + std::to_string(first) + ") killed by signal 9 (SIGKILL)", 0),
              0u)
        << *said;
    EXPECT_EQ(std::count(said->begin(), said->end(), '\n'), 1) << *said;
    EXPECT_NE(own.compositor.pid(), first);
    EXPECT_EQ(own.compositor.revive(), std::nullopt) << "said again, or not running again";
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandCompositor, ::testing::Values("weston", "sway", "kwin", "mutter"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

// How sharp the screenshot shows the cube's edges (tests/wayland/edge_width.cpp).
struct Sharpness {
    double edge = -1;
    double doubled = -1;
};

// The mean of five screenshots over three seconds, while the cube turns by most of a right
// angle: the edge's width depends on the cube's turn.
Sharpness measure(const Compositor& compositor, const std::string& title, const std::string& name, int scale)
{
    const std::string file = screenshotFile(name);
    std::optional<Window> window;
    if (!harness::waitUntil([&] { return (window = compositor.window(title)).has_value(); }, 30))
        return {};
    harness::waitUntil([] { return false; }, 1.0);
    const std::string command = std::string(LUMAREL_EDGE_WIDTH) + " " + file + " " +
                                std::to_string(window->left * scale) + " " + std::to_string(window->top * scale) + " " +
                                std::to_string(window->width * scale) + " " + std::to_string(window->height * scale);
    Sharpness mean{0, 0};
    constexpr int shots = 5;
    for (int shot = 0; shot < shots; ++shot) {
        harness::waitUntil([] { return false; }, 0.6);
        Sharpness one;
        std::FILE* tool = compositor.screenshot(file).told == Told::done ? popen(command.c_str(), "r") : nullptr;
        if (!tool)
            return {};
        const bool read = std::fscanf(tool, "edge=%lf doubled=%lf", &one.edge, &one.doubled) == 2;
        pclose(tool);
        if (!read)
            return {};
        mean.edge += one.edge / shots;
        mean.doubled += one.doubled / shots;
    }
    std::printf("%s: edge %.2f px, doubled %.2f (%s)\n", name.c_str(), mean.edge, mean.doubled, file.c_str());
    return mean;
}

// At scale 2 the program draws in the output's pixels: the cube's edge is as sharp as at
// scale 1 and no pixel comes doubled, where the compositor stretches the same program's
// picture through its X server.
TEST(WaylandScale, TheCubeIsAsSharpAtScaleTwoAsAtOneWhereXWaylandStretchesIt)
{
    const Compositor compositor(stateOf("sway-scale-2"));
    Sharpness native2, xwayland2, native1;
    {
        Program program(LUMAREL_PROGRAM, LUMAREL_BUILD_DIR,
                        with(compositor.clientSettings(), {"LUMAREL_PLATFORM=wayland"}));
        native2 = measure(compositor, "Lumarel", "scale-2-native", 2);
        const auto window = compositor.window("Lumarel");
        ASSERT_TRUE(window) << program.errors();
        EXPECT_EQ(window->width * 2, outputWidth) << "half the output's 3840 pixels";
    }
    {
        ASSERT_FALSE(compositor.xDisplay().empty());
        Program program(
            LUMAREL_PROGRAM, LUMAREL_BUILD_DIR,
            with(compositor.clientSettings(), {"DISPLAY=" + compositor.xDisplay(), "LUMAREL_PLATFORM=x11"}));
        xwayland2 = measure(compositor, "Lumarel", "scale-2-xwayland", 2);
    }
    ASSERT_TOLD(compositor.tell("scale", {"1"}));
    {
        Program program(LUMAREL_PROGRAM, LUMAREL_BUILD_DIR,
                        with(compositor.clientSettings(), {"LUMAREL_PLATFORM=wayland"}));
        native1 = measure(compositor, "Lumarel", "scale-1-native", 1);
    }
    compositor.tell("scale", {"2"});
    ASSERT_GE(native1.edge, 0);
    ASSERT_GE(native2.edge, 0);
    ASSERT_GE(xwayland2.edge, 0);
    // Drawn 1:1, the cube's antialiased edge spans about two pixels at any angle (1.0 to 2.3 measured
    // at scale 1 and 2); a picture stretched with filtering spreads it to twice that.
    EXPECT_LT(native2.edge, 3.0) << "at scale 1 the edge was " << native1.edge;
    EXPECT_LT(native2.doubled, 0.5);
    EXPECT_GT(xwayland2.doubled, 0.9) << "XWayland's picture is not stretched: is the test's output at scale 2?";
}

}  // namespace
