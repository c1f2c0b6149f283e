// Input on headless compositors, one row per compositor, where the compositor can be told to
// move a pointer or press keys: a drag turns the orbit example's cube and a wheel notch brings
// it nearer, buttons, raw motion and the wheel reach a window as sent, the cursor is hidden
// over a window that hides it, a held key repeats once the repeat delay has passed, and a key
// held as the focus comes counts as held. The window that says which input it gets is
// tests/wayland/input_probe.cpp.
#include <gtest/gtest.h>

#include "compositor.h"
#include "integration/x11_harness.h"
#include "png_picture.h"
#include "rows.h"
#include "support/cube_on_screen.h"

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <future>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using harness::Program;
using wayland::Answer;
using wayland::Compositor;
using wayland::Told;
using wayland::Window;

void pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

class WaylandInput : public wayland::RowCheck<> {
protected:
    std::unique_ptr<Program> start(const char* path) const
    {
        return std::make_unique<Program>(path, LUMAREL_BUILD_DIR,
                                         wayland::with(compositor.clientSettings(), {"LUMAREL_PLATFORM=wayland"}));
    }
    // The probe, once it has its window and the focus.
    std::unique_ptr<Program> startProbe() const
    {
        auto probe = start(LUMAREL_INPUT_PROBE);
        EXPECT_TRUE(saysAfter(*probe, 0, "active 1", 30)) << probe->errors();
        return probe;
    }
    // The probe, once its keys come as presses: mutter activates a new window before it gives
    // it the keyboard, and a key pressed between comes only as one held as the keyboard came.
    std::unique_ptr<Program> startProbeForKeys() const
    {
        auto probe = startProbe();
        EXPECT_TRUE(harness::waitUntil(
            [&] {
                const std::size_t mark = linesSoFar(*probe);
                return compositor.keys({"Control_R"}).told == Told::done && saysKeyDownAfter(*probe, mark);
            },
            10))
            << probe->errors();
        return probe;
    }
    static bool saysKeyDownAfter(const Program& probe, std::size_t skipped)
    {
        return harness::waitUntil(
            [&] {
                const auto lines = linesOf(probe.errors());
                return lines.size() > skipped && std::any_of(lines.begin() + static_cast<long>(skipped), lines.end(),
                                                             [](const std::string& line) {
                                                                 return line.rfind("key ", 0) == 0 &&
                                                                        line.find(" down ") != std::string::npos;
                                                             });
            },
            1);
    }
    // Whether the probe says LINE after its first SKIPPED lines, within SECONDS.
    static bool saysAfter(const Program& probe, std::size_t skipped, const std::string& line, double seconds)
    {
        return harness::waitUntil(
            [&] {
                const auto lines = linesOf(probe.errors());
                return lines.size() > skipped && std::find(lines.begin() + skipped, lines.end(), line) != lines.end();
            },
            seconds);
    }
    static std::size_t linesSoFar(const Program& probe) { return linesOf(probe.errors()).size(); }

    std::optional<Window> waitForWindow(const std::string& title) const
    {
        std::optional<Window> window;
        harness::waitUntil([&] { return (window = compositor.window(title)).has_value(); }, 30);
        return window;
    }
    // Steps that take a while, told while the test goes on; the pointer and keys tools hold
    // their devices until they end, and a compositor shows no cursor without a pointer.
    std::future<Answer> meanwhile(const std::string& verb, std::vector<std::string> steps) const
    {
        return std::async(std::launch::async, [this, verb, steps] { return compositor.tell(verb, steps); });
    }
};

// The pixels of a window's client area in a screenshot of the output (at scale 1).
std::vector<std::uint32_t> clientArea(const PngPicture& picture, const Window& window)
{
    std::vector<std::uint32_t> pixels;
    for (int y = window.top; y < window.top + window.height && y < picture.height; ++y)
        for (int x = window.left; x < window.left + window.width && x < picture.width; ++x)
            pixels.push_back(picture.at(x, y));
    return pixels;
}

std::string at(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

// As on X (tests/integration/orbit_program_test.cpp): the drag comes in steps a frame apart,
// the buttons held a moment, since the program samples them once a frame.
TEST_P(WaylandInput, ADragTurnsTheOrbitCubeAndAWheelNotchBringsItNearer)
{
    SKIP_UNLESS_TOLD(compositor.tell("pointer", {"by:0,0"}));
    const std::string file = wayland::screenshotFile(std::string(GetParam()) + "-orbit");
    SKIP_UNLESS_TOLD(compositor.screenshot(file));
    if (compositor.tell("window", {"Orbit"}).told == Told::cannot)
        GTEST_SKIP() << compositor.tell("window", {"Orbit"}).output;
    auto orbit = start(LUMAREL_ORBIT);
    const auto window = waitForWindow("Orbit");
    ASSERT_TRUE(window) << orbit->errors();
    const auto cube = [&] {
        pause(0.4);  // a few frames after the input
        PngPicture picture;
        const bool taken = compositor.screenshot(file).told == Told::done && readPng(file, picture);
        return taken ? cube::measure(clientArea(picture, *window), window->width) : cube::OnScreen{};
    };
    const std::string middle = at(window->left + window->width / 2, window->top + window->height / 2);
    ASSERT_TOLD(compositor.tell("pointer", {"to:" + middle, "wait:200"}));
    const cube::OnScreen first = cube();
    ASSERT_GT(first.area, 0) << "no cube in " << file;
    EXPECT_NEAR(first.leftBrightness, first.rightBrightness, 0.02) << "the front face, lit evenly";

    const auto drag = [&](int dx) {
        std::vector<std::string> steps{"to:" + middle, "wait:100", "down:left", "wait:150"};
        for (int step = 0; step < 20; ++step)
            steps.insert(steps.end(), {"by:" + at(dx, 0), "wait:40"});
        steps.insert(steps.end(), {"up:left", "wait:100"});
        return compositor.tell("pointer", steps).told;
    };
    ASSERT_EQ(drag(10), Told::done);
    const cube::OnScreen right = cube();
    EXPECT_GT(right.rightBrightness, right.leftBrightness + 0.05) << "turned right, the shaded face shows on the left";

    ASSERT_TOLD(compositor.tell("pointer", {"to:" + middle, "down:right", "wait:100", "up:right"}));
    const cube::OnScreen reset = cube();
    EXPECT_NEAR(reset.leftBrightness, first.leftBrightness, 0.01) << "the right button brings back the start";
    ASSERT_NEAR(reset.area, first.area, first.area / 50);

    // One notch forward: the camera half a unit nearer, from 3 to 2.5, not more.
    ASSERT_TOLD(compositor.tell("pointer", {"to:" + middle, "wheel:1", "wait:100"}));
    const double nearer = static_cast<double>(cube().area) / static_cast<double>(reset.area);
    EXPECT_GT(nearer, 1.2) << "one notch forward";
    EXPECT_LT(nearer, 1.8) << "one notch forward came as more";
    std::printf("one notch forward: the cube's area times %.2f\n", nearer);
}

// The probe's window where the compositor lists it, else the output's middle, which a window
// of half the output's size placed anywhere on it covers.
std::string middleOf(const std::optional<Window>& window)
{
    return window ? at(window->left + window->width / 2, window->top + window->height / 2) : at(960, 540);
}

// What the window gets of the pointer, as sent: a drag's unaccelerated motion whole as raw
// input between the button's press and release, and the wheel's notches 120 each, either way
// (two notches as one message of a pointer frame, or two where mutter sends two frames).
TEST_P(WaylandInput, ButtonsRawMotionAndWheelNotchesReachTheWindowAsSent)
{
    SKIP_UNLESS_TOLD(compositor.tell("pointer", {"by:0,0"}));
    auto probe = startProbe();
    const auto window = compositor.window("Input probe");
    std::vector<std::string> steps{"to:" + middleOf(window), "wait:200", "down:left", "wait:100"};
    for (int step = 0; step < 5; ++step)
        steps.insert(steps.end(), {"by:7,0", "wait:30", "by:0,-3", "wait:30"});
    steps.insert(steps.end(), {"up:left", "wait:100", "wheel:1", "wait:100", "wheel:-2", "wait:200"});
    const std::size_t before = linesSoFar(*probe);
    ASSERT_TOLD(compositor.tell("pointer", steps));
    std::vector<long> wheel;
    ASSERT_TRUE(harness::waitUntil(
        [&] {
            wheel.clear();
            for (const std::string& line : linesOf(probe->errors()))
                if (long delta = 0; std::sscanf(line.c_str(), "wheel %ld", &delta) == 1)
                    wheel.push_back(delta);
            return !wheel.empty() && std::accumulate(wheel.begin(), wheel.end(), 0L) == -120;
        },
        5))
        << probe->errors();
    EXPECT_EQ(wheel.front(), 120) << "one notch forward first";
    const auto lines = linesOf(probe->errors());
    const auto down = std::find(lines.begin() + static_cast<long>(before), lines.end(), "button left down");
    const auto up = std::find(down, lines.end(), "button left up");
    ASSERT_NE(up, lines.end()) << probe->errors();
    long dx = 0, dy = 0;
    for (auto line = down; line != up; ++line) {
        long x = 0, y = 0;
        if (std::sscanf(line->c_str(), "raw %ld,%ld", &x, &y) == 2) {
            dx += x;
            dy += y;
        }
    }
    EXPECT_EQ(dx, 35);
    EXPECT_EQ(dy, -15);
}

// Dark pixels of the arrow just below and right of the pointer's point, in a screenshot with
// the cursor: none on the probe's background while the cursor is hidden.
long cursorPixels(const PngPicture& picture, int x, int y)
{
    long dark = 0;
    for (int row = y; row < y + 24 && row < picture.height; ++row)
        for (int column = x; column < x + 24 && column < picture.width; ++column)
            if (!wayland::near(picture.at(column, row), wayland::clearColour))
                ++dark;
    return dark;
}

// The probe hides the cursor on its right button and shows it on the next: hidden, the
// compositor shows no cursor over the window while the pointer stays there.
TEST_P(WaylandInput, TheCursorIsHiddenOverTheWindowWhileTheProgramHidesIt)
{
    SKIP_UNLESS_TOLD(compositor.tell("pointer", {"wait:0"}));
    const std::string file = wayland::screenshotFile(std::string(GetParam()) + "-cursor");
    SKIP_UNLESS_TOLD(compositor.tell("screenshot", {file, "cursor"}));
    auto probe = startProbe();
    const auto window = waitForWindow("Input probe");
    ASSERT_TRUE(window) << probe->errors();
    const int x = window->left + window->width / 2, y = window->top + window->height / 2;
    const auto shown = [&](long& dark) {
        PngPicture picture;
        dark = compositor.tell("screenshot", {file, "cursor"}).told == Told::done && readPng(file, picture)
                   ? cursorPixels(picture, x, y)
                   : -1;
        return dark;
    };
    // The pointer stays over the window between the clicks: a screenshot shows no cursor of a
    // pointer that has gone.
    auto pointer = meanwhile("pointer", {"to:" + at(x, y), "wait:2500", "down:right", "wait:100", "up:right",
                                         "wait:2500", "down:right", "wait:100", "up:right", "wait:1500"});
    const std::size_t before = linesSoFar(*probe);
    long dark = 0;
    pause(1.0);
    EXPECT_GT(shown(dark), 20) << "no cursor at " << x << "," << y << " in " << file;
    ASSERT_TRUE(saysAfter(*probe, before, "cursor 0", 5)) << probe->errors();
    EXPECT_TRUE(harness::waitUntil([&] { return shown(dark) == 0; }, 1.5))
        << dark << " pixels of a cursor at " << x << "," << y << " in " << file;
    ASSERT_TRUE(saysAfter(*probe, before, "cursor 1", 5)) << probe->errors();
    EXPECT_TRUE(harness::waitUntil([&] { return shown(dark) > 20; }, 1.5)) << "the cursor did not come back: " << file;
    EXPECT_EQ(pointer.get().told, Told::done);
}

// While the program hides the cursor, the pointer is held on its window: a drag far beyond the
// window's edge comes whole as raw motion, as on the platform, and the held pointer is let go
// when the cursor shows again.
TEST_P(WaylandInput, WhileTheCursorIsHiddenThePointerIsHeldAndRawMotionKeepsComing)
{
    SKIP_UNLESS_TOLD(compositor.tell("pointer", {"by:0,0"}));
    auto probe = start(LUMAREL_INPUT_PROBE);
    ASSERT_TRUE(saysAfter(*probe, 0, "active 1", 30)) << probe->errors();
    const auto window = compositor.window("Input probe");
    ASSERT_EQ(
        compositor.tell("pointer", {"to:" + middleOf(window), "wait:200", "down:right", "wait:100", "up:right"}).told,
        Told::done);
    ASSERT_TRUE(saysAfter(*probe, 0, "cursor 0", 5)) << probe->errors();
    pause(0.3);
    const std::size_t before = linesSoFar(*probe);
    // Ten motions of 200 units to the right: the pointer would leave the window after three.
    // NOTE: mutter drops the first event of a remote desktop session: each session opens with none.
    std::vector<std::string> steps{"by:0,0", "wait:50"};
    for (int step = 0; step < 10; ++step)
        steps.insert(steps.end(), {"by:200,0", "wait:30"});
    steps.push_back("wait:300");
    ASSERT_EQ(compositor.tell("pointer", steps).told, Told::done);
    long dx = 0;
    harness::waitUntil(
        [&] {
            dx = 0;
            const auto lines = linesOf(probe->errors());
            for (auto line = lines.begin() + static_cast<long>(before); line != lines.end(); ++line)
                if (long x = 0, y = 0; std::sscanf(line->c_str(), "raw %ld,%ld", &x, &y) == 2)
                    dx += x;
            return dx >= 2000;
        },
        5);
    EXPECT_EQ(dx, 2000) << probe->errors();
    ASSERT_EQ(compositor.tell("pointer", {"by:0,0", "wait:50", "down:right", "wait:100", "up:right", "wait:300"}).told,
              Told::done);
    EXPECT_TRUE(saysAfter(*probe, before, "cursor 1", 5)) << probe->errors();
}

// The height of the cursor's picture below the pointer's point: the rows of the 96 x 96 pixels
// below and right of it that are not the probe's background.
int cursorHeight(const PngPicture& picture, int x, int y)
{
    int height = 0;
    for (int row = y; row < y + 96 && row < picture.height; ++row)
        for (int column = std::max(0, x - 4); column < x + 96 && column < picture.width; ++column)
            if (!wayland::near(picture.at(column, row), wayland::clearColour)) {
                height = row - y + 1;
                break;
            }
    return height;
}

// The cursor is the user's size (XCURSOR_SIZE): twice as tall at 48 as at the usual 24.
TEST_P(WaylandInput, TheCursorHasTheUsersSize)
{
    SKIP_UNLESS_TOLD(compositor.tell("pointer", {"wait:0"}));
    const std::string file = wayland::screenshotFile(std::string(GetParam()) + "-cursor-size");
    SKIP_UNLESS_TOLD(compositor.tell("screenshot", {file, "cursor"}));
    int heights[2] = {0, 0};
    const char* sizes[] = {"24", "48"};
    for (int which = 0; which < 2; ++which) {
        Program probe(LUMAREL_INPUT_PROBE, LUMAREL_BUILD_DIR,
                      wayland::with(compositor.clientSettings(),
                                    {"LUMAREL_PLATFORM=wayland", std::string("XCURSOR_SIZE=") + sizes[which]}));
        ASSERT_TRUE(saysAfter(probe, 0, "active 1", 30)) << probe.errors();
        const auto window = waitForWindow("Input probe");
        ASSERT_TRUE(window) << probe.errors();
        const int x = window->left + window->width / 2, y = window->top + window->height / 2;
        auto pointer = meanwhile("pointer", {"to:" + at(x, y), "wait:2500"});
        pause(1.0);
        PngPicture picture;
        ASSERT_EQ(compositor.tell("screenshot", {file, "cursor"}).told, Told::done);
        ASSERT_TRUE(readPng(file, picture)) << file;
        heights[which] = cursorHeight(picture, x, y);
        EXPECT_EQ(pointer.get().told, Told::done);
        compositor.tell("close", {"Input probe"});
        probe.waitForExit(10);
    }
    EXPECT_GT(heights[0], 10) << "no cursor at XCURSOR_SIZE=24 in " << file;
    EXPECT_GE(heights[1], heights[0] * 17 / 10) << heights[0] << " pixels tall at 24, " << heights[1] << " at 48";
    std::printf("the cursor's height: %d pixels at XCURSOR_SIZE=24, %d at 48\n", heights[0], heights[1]);
}

// The outputs as the program sees them, on a compositor that can be told to add an output and
// scale it (sway): an output that comes or changes its mode is a WM_DISPLAYCHANGE, and a window
// moved onto an output of twice the scale keeps its size on screen with twice the pixels
// (WM_SIZE), and back.
TEST_P(WaylandInput, OutputsThatComeOrChangeAndAnotherScaleReachTheWindow)
{
    if (std::string(GetParam()) != "sway")
        GTEST_SKIP() << GetParam() << " cannot be told to add an output";
    // A sway of its own, whose outputs the row's other checks do not meet.
    const std::string state = wayland::stateOf("sway-outputs");
    struct Stopped {
        std::string state;
        ~Stopped() { Compositor::script({"stop", state}); }
    } stopped{state};
    const Answer started = Compositor::script({"start", state, "sway"});
    ASSERT_EQ(started.told, Told::done) << started.output;
    const Compositor own(state);
    const auto sway = [&](const std::string& command) {
        const Answer answer = own.tell("exec", {"--", "sh", "-c", command});
        EXPECT_EQ(answer.told, Told::done) << command << ": " << answer.output;
        return answer.output;
    };
    Program probe(LUMAREL_INPUT_PROBE, LUMAREL_BUILD_DIR,
                  wayland::with(own.clientSettings(), {"LUMAREL_PLATFORM=wayland"}));
    ASSERT_TRUE(saysAfter(probe, 0, "active 1", 30)) << probe.errors();

    std::size_t mark = linesSoFar(probe);
    std::string added = sway("swaymsg -q create_output && swaymsg -t get_outputs | jq -r '.[-1].name'");
    added = added.substr(0, added.find('\n'));
    ASSERT_FALSE(added.empty());
    EXPECT_TRUE(saysAfter(probe, mark, "display 1920 1080", 10)) << "an output came: " << probe.errors();

    mark = linesSoFar(probe);
    sway("swaymsg output " + added + " scale 2 && swaymsg '[title=\"Input probe\"] move container to output " + added +
         "'");
    EXPECT_TRUE(saysAfter(probe, mark, "size 1920 1080", 10)) << "960 x 540 units at scale 2: " << probe.errors();
    const auto moved = own.window("Input probe");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->width, 960);
    EXPECT_EQ(moved->height, 540);

    mark = linesSoFar(probe);
    sway("swaymsg '[title=\"Input probe\"] move container to output HEADLESS-1'");
    EXPECT_TRUE(saysAfter(probe, mark, "size 960 540", 10)) << "back at scale 1: " << probe.errors();

    mark = linesSoFar(probe);
    sway("swaymsg output " + added + " scale 1 resolution 1280x720");
    EXPECT_TRUE(saysAfter(probe, mark, "display 1920 1080", 10)) << "an output changed its mode: " << probe.errors();
    own.tell("close", {"Input probe"});
    probe.waitForExit(10);
}

// Held past the compositor's repeat delay, a key comes again and again with the repeat bit,
// until it is let go; then no more. Shift too: on the platform every held key repeats.
TEST_P(WaylandInput, AHeldKeyRepeatsUntilItIsLetGo)
{
    SKIP_UNLESS_TOLD(compositor.keys({"wait:0"}));
    auto probe = startProbeForKeys();
    for (const auto& [name, virtualKey] : {std::pair{"a", "0x41"}, std::pair{"Shift_L", "0x10"}}) {
        SCOPED_TRACE(name);
        const std::string key = std::string("key ") + virtualKey;
        const std::size_t before = linesSoFar(*probe);
        ASSERT_TOLD(compositor.keys({std::string("down:") + name, "wait:1500", std::string("up:") + name}));
        ASSERT_TRUE(saysAfter(*probe, before, key + " up", 5)) << probe->errors();
        pause(0.5);
        const auto lines = linesOf(probe->errors());
        const auto first =
            std::find(lines.begin() + static_cast<long>(before), lines.end(), key + " down repeat=0 alt=0");
        ASSERT_NE(first, lines.end()) << probe->errors();
        const auto up = std::find(first, lines.end(), key + " up");
        const auto repeats = std::count(first, up, key + " down repeat=1 alt=0");
        // Compositors repeat 25 to 33 times a second after 500 to 600 ms: 25 or more in 1.5 s.
        EXPECT_GE(repeats, 10) << probe->errors();
        EXPECT_EQ(
            std::count_if(up, lines.end(), [&](const std::string& line) { return line.rfind(key + " down", 0) == 0; }),
            0)
            << "repeats after the key was let go: " << probe->errors();
    }
}

// Where the compositor's keymap does not compile, the keys are named as on the US layout, and
// one line says so however often the keymap comes.
TEST_P(WaylandInput, WhereTheKeymapDoesNotCompileTheKeysAreNamedAsOnTheUsLayout)
{
    SKIP_UNLESS_TOLD(compositor.keys({"wait:0"}));
    Program probe(
        LUMAREL_INPUT_PROBE, LUMAREL_BUILD_DIR,
        wayland::with(compositor.clientSettings(), {"LUMAREL_PLATFORM=wayland", "LD_PRELOAD=" LUMAREL_REFUSE_KEYMAP,
                                                    "ASAN_OPTIONS=alloc_dealloc_mismatch=0:verify_asan_link_order=0"}));
    ASSERT_TRUE(saysAfter(probe, 0, "active 1", 30)) << probe.errors();
    const std::size_t before = linesSoFar(probe);
    ASSERT_EQ(compositor.keys({"down:a", "wait:100", "up:a", "wait:100", "down:a", "wait:100", "up:a"}).told,
              Told::done);
    EXPECT_TRUE(saysAfter(probe, before, "key 0x41 up", 5)) << probe.errors();
    const auto lines = linesOf(probe.errors());
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("keymap does not compile") != std::string::npos; }),
              1)
        << probe.errors();
}

// As on Windows, the key table holds the keys held as the focus comes, and not those let go
// while it was elsewhere: Alt held as the focus comes back makes Enter Alt+Enter; Alt let go
// while away leaves Enter alone (the desktop rows' Alt+Tab check on X).
TEST_P(WaylandInput, AKeyHeldAsTheFocusComesCountsAsHeldAndOneLetGoAwayDoesNot)
{
    SKIP_UNLESS_TOLD(compositor.keys({"wait:0"}));
    SKIP_UNLESS_TOLD(compositor.tell("activates", {}));
    auto probe = startProbeForKeys();
    const bool focusTold = compositor.tell("focus", {"Input probe"}).told != Told::cannot;
    // Another client takes the focus as it opens, or as the compositor is told to.
    const auto focusElsewhere = [&] {
        auto other =
            std::make_unique<Program>("/usr/bin/weston-flower", LUMAREL_BUILD_DIR, compositor.clientSettings());
        harness::waitUntil([&] { return !focusTold || compositor.tell("focus", {"Flower"}).told == Told::done; }, 5);
        return other;
    };
    // Back by the compositor where it can be told, else as the other client ends.
    const auto focusBack = [&](std::unique_ptr<Program>& other) {
        if (focusTold)
            compositor.tell("focus", {"Input probe"});
        else
            other.reset();
    };
    struct Case {
        const char* name;
        bool heldAsTheFocusComes;
        const char* enter;  // what the probe says of Enter
    };
    const Case cases[] = {
        {"Alt held as the focus comes back", true, "key 0x0D down repeat=0 alt=1"},
        {"Alt let go while the focus was elsewhere", false, "key 0x0D down repeat=0 alt=0"},
    };
    for (const Case& form : cases) {
        SCOPED_TRACE(form.name);
        std::size_t mark = linesSoFar(*probe);
        std::future<Answer> alt;
        std::unique_ptr<Program> other;
        if (form.heldAsTheFocusComes) {
            other = focusElsewhere();
            ASSERT_TRUE(saysAfter(*probe, mark, "active 0", 10)) << probe->errors();
            alt = meanwhile("keys", {"down:Alt_L", "wait:4000", "Return", "up:Alt_L"});
            pause(1.5);
            mark = linesSoFar(*probe);
            focusBack(other);
            ASSERT_TRUE(saysAfter(*probe, mark, "active 1", 2.5)) << "the focus came back too late";
            ASSERT_TOLD(alt.get());
        } else {
            alt = meanwhile("keys", {"down:Alt_L", "wait:4000", "up:Alt_L"});
            pause(1.5);
            other = focusElsewhere();
            ASSERT_TRUE(saysAfter(*probe, mark, "active 0", 2.5)) << "the focus went away too late";
            ASSERT_TOLD(alt.get());
            mark = linesSoFar(*probe);
            focusBack(other);
            ASSERT_TRUE(saysAfter(*probe, mark, "active 1", 10)) << probe->errors();
            ASSERT_TOLD(compositor.keys({"Return"}));
        }
        EXPECT_TRUE(saysAfter(*probe, mark, form.enter, 5)) << probe->errors();
    }
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandInput, ::testing::Values("weston", "sway", "kwin", "mutter"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

}  // namespace
