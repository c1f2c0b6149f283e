// The program on real desktops, one row per window manager (and one without any): its
// window's names and hints, the centred client area, full screen and back, focus away and
// back, minimising and restoring in both forms, the close box, Escape, and its end when
// another client destroys the window. While it is away or minimised it uses no processor time;
// while it is full screen and has the focus the screen saver stays off.
#include <gtest/gtest.h>

#include "integration/screen_saver_state.h"
#include "integration/x11_harness.h"
#include "window_manager_client.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace {

using harness::Geometry;
using harness::Program;
using harness::XDisplay;

constexpr Geometry windowed{480, 270, 960, 540};  // half the 1920 x 1080 screen, centred
constexpr Geometry wholeScreen{0, 0, 1920, 1080};
constexpr std::uint32_t clearColour = 0x4D80E6;  // the scene's background (0.3, 0.5, 0.9)

// _MOTIF_WM_HINTS bits.
constexpr long functionResize = 1 << 1, functionMaximize = 1 << 4;
constexpr long decorationResizeHandle = 1 << 2, decorationTitle = 1 << 3, decorationMaximize = 1 << 6;

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string lowercase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool near(std::uint32_t colour, std::uint32_t expected)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>(colour >> shift & 0xFF), b = static_cast<int>(expected >> shift & 0xFF);
        if (std::abs(a - b) > 2)
            return false;
    }
    return true;
}

// The row names the window manager that ctest started on this row's display ("none": no
// window manager at all).
class Desktop : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        const std::string announced = lowercase(desktop::windowManagerName(x.display()));
        managed = std::string(GetParam()) != "none";
        ASSERT_EQ(announced.rfind(managed ? GetParam() : "", 0), 0u) << "this display runs: " << announced;
        ASSERT_EQ(managed, !announced.empty());
        window = x.waitForWindow("Lumarel", 30);
        ASSERT_NE(window, None) << program.errors();
        ASSERT_TRUE(placedAt(windowed));
        ASSERT_TRUE(drawing()) << "the program does not draw once shown";
    }

    bool placedAt(const Geometry& expected)
    {
        return harness::waitUntil([&] { return x.geometry(window) == expected; }, 5);
    }
    bool shown(bool expected)
    {
        return harness::waitUntil([&] { return desktop::viewable(x.display(), window) == expected; }, 5);
    }
    // Processor time over the next second, in seconds, after a moment for the last frames.
    double processorTimeOverASecond()
    {
        harness::waitUntil([] { return false; }, 0.5);
        const double before = harness::cpuSeconds(program.pid());
        harness::waitUntil([] { return false; }, 1.0);
        return harness::cpuSeconds(program.pid()) - before;
    }
    bool drawing() { return processorTimeOverASecond() > 0.05; }
    bool idle() { return processorTimeOverASecond() < 0.05; }

    std::vector<std::string> netState() { return desktop::atomNames(x.display(), window, "_NET_WM_STATE"); }
    std::vector<long> motifHints()
    {
        return desktop::cardinals(x.display(), window, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
    }
    // The fixed size of the size hints, or {0, 0} when they set no limits.
    std::pair<int, int> fixedSize()
    {
        XSizeHints hints{};
        long supplied = 0;
        if (!XGetWMNormalHints(x.display(), window, &hints, &supplied))
            return {-1, -1};
        if (!(hints.flags & PMinSize) && !(hints.flags & PMaxSize))
            return {0, 0};
        if (hints.min_width != hints.max_width || hints.min_height != hints.max_height)
            return {-1, -1};
        return {hints.max_width, hints.max_height};
    }
    std::uint32_t screenPixel(int left, int top)
    {
        XImage* image = XGetImage(x.display(), DefaultRootWindow(x.display()), left, top, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0;
        const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    // NOTE: full screen on a loaded machine draws few frames a second; the keys are held for
    // half a second so that a frame sees them.
    void toggleFullScreen()
    {
        x.key(XK_Alt_L, true);
        x.key(XK_Return, true);
        harness::waitUntil([] { return false; }, 0.5);
        x.key(XK_Return, false);
        x.key(XK_Alt_L, false);
    }

    XDisplay x;
    Program program{LUMAREL_PROGRAM};
    ::Window window = None;
    bool managed = false;
};

TEST_P(Desktop, NamesTheWindowAndHintsWhatItsStyleAllows)
{
    Display* d = x.display();
    EXPECT_EQ(desktop::text(d, window, "WM_NAME"), "Lumarel");
    EXPECT_EQ(desktop::text(d, window, "_NET_WM_NAME"), "Lumarel");
    EXPECT_EQ(x.className(window), "GL3ApplicationWindowClass");
    EXPECT_EQ(desktop::cardinals(d, window, "_NET_WM_PID", "CARDINAL"), std::vector<long>{program.pid()});
    // The windowed form: a caption and a minimise box; neither sizing nor maximising.
    EXPECT_EQ(fixedSize(), std::make_pair(960, 540));
    const std::vector<long> motif = motifHints();
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_TRUE(motif[2] & decorationTitle);
    EXPECT_FALSE(motif[1] & (functionResize | functionMaximize));
    EXPECT_FALSE(motif[2] & (decorationResizeHandle | decorationMaximize));
    if (managed) {
        const auto extents = desktop::cardinals(d, window, "_NET_FRAME_EXTENTS", "CARDINAL");
        ASSERT_EQ(extents.size(), 4u);
        EXPECT_GT(extents[2], 0) << "a title bar above the client area";
    }
}

TEST_P(Desktop, FullScreenCoversTheScreenAndAltEnterBringsTheWindowBack)
{
    toggleFullScreen();
    ASSERT_TRUE(placedAt(wholeScreen)) << "full screen came out " << x.geometry(window).width << "x"
                                       << x.geometry(window).height;
    EXPECT_EQ(fixedSize(), std::make_pair(0, 0)) << "full screen sets no size limits";
    ASSERT_EQ(motifHints().size(), 5u);
    EXPECT_EQ(motifHints()[2], 0) << "the popup has no decorations";
    if (managed) {
        EXPECT_TRUE(contains(netState(), "_NET_WM_STATE_FULLSCREEN"));
        EXPECT_TRUE(contains(netState(), "_NET_WM_STATE_ABOVE"));
    }
    // The scene reaches the far corners of the screen.
    EXPECT_TRUE(harness::waitUntil([&] { return near(screenPixel(1915, 1075), clearColour); }, 5))
        << std::hex << screenPixel(1915, 1075);
    EXPECT_TRUE(near(screenPixel(4, 4), clearColour)) << std::hex << screenPixel(4, 4);

    toggleFullScreen();
    EXPECT_TRUE(placedAt(windowed));
    EXPECT_EQ(fixedSize(), std::make_pair(960, 540));
    EXPECT_FALSE(contains(netState(), "_NET_WM_STATE_FULLSCREEN"));
    EXPECT_FALSE(contains(netState(), "_NET_WM_STATE_ABOVE"));
}

TEST_P(Desktop, TheScreenSaverIsHeldOffWhileFullScreenUntilTheFocusGoesElsewhere)
{
    if (!managed)
        GTEST_SKIP() << "without a window manager nobody moves the focus";
    harness::ShortScreenSaver saver(x.display());
    toggleFullScreen();
    ASSERT_TRUE(placedAt(wholeScreen));
    EXPECT_FALSE(saver.comesOn()) << "full screen";
    desktop::OtherWindow other(x.display());
    desktop::activate(x.display(), other.id());
    EXPECT_TRUE(saver.comesOn()) << "another window active";
}

TEST_P(Desktop, UsesNoProcessorTimeWhileTheFocusIsElsewhere)
{
    desktop::OtherWindow other(x.display());
    desktop::activate(x.display(), other.id());
    EXPECT_TRUE(idle());
    desktop::activate(x.display(), window);
    EXPECT_TRUE(drawing());
    EXPECT_TRUE(placedAt(windowed));
}

// Alt+Tab to another window and back: the window manager takes the Tab and the release of Alt,
// and the program must not take Alt for held when the focus comes back, or the next Enter
// would switch to full screen. Without a window manager the focus moves while Alt is held.
TEST_P(Desktop, AltTabAwayAndBackLeavesNoAltHeld)
{
    desktop::OtherWindow other(x.display());
    desktop::activate(x.display(), window);
    ASSERT_TRUE(drawing());
    x.key(XK_Alt_L, true);
    if (managed)
        x.pressKeys({XK_Tab});
    else
        desktop::activate(x.display(), other.id());
    x.key(XK_Alt_L, false);
    ASSERT_TRUE(idle()) << "the focus did not go away";
    if (managed) {
        x.key(XK_Alt_L, true);
        x.pressKeys({XK_Tab});
        x.key(XK_Alt_L, false);
    } else {
        desktop::activate(x.display(), window);
    }
    ASSERT_TRUE(drawing()) << "the focus did not come back";

    x.key(XK_Return, true);
    harness::waitUntil([] { return false; }, 0.5);
    x.key(XK_Return, false);
    EXPECT_FALSE(placedAt(wholeScreen)) << "Enter alone switched to full screen";
    EXPECT_FALSE(contains(netState(), "_NET_WM_STATE_FULLSCREEN"));
    toggleFullScreen();
    EXPECT_TRUE(placedAt(wholeScreen)) << "Alt+Enter no longer switches";
    toggleFullScreen();
    EXPECT_TRUE(placedAt(windowed));
}

// Minimised in either form, by the window manager or (full screen) by losing the focus, it
// stays minimised without processor time, and comes back in the form it left; the keys work.
TEST_P(Desktop, MinimisesAndRestoresInBothForms)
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
    for (const Case& form : cases) {
        SCOPED_TRACE(form.name);
        const Geometry expected = form.fullScreen ? wholeScreen : windowed;
        if (form.fullScreen)
            toggleFullScreen();
        ASSERT_TRUE(placedAt(expected));
        {
            // Another window only where it takes the focus: a window manager that iconifies
            // the only window unmaps it before the focus goes.
            std::optional<desktop::OtherWindow> other;
            if (form.byLosingFocus) {
                other.emplace(x.display());
                desktop::activate(x.display(), other->id());
            } else {
                desktop::minimise(x.display(), window);
            }
            ASSERT_TRUE(shown(false)) << "not minimised";
            EXPECT_TRUE(idle());
            desktop::activate(x.display(), window);
        }
        ASSERT_TRUE(shown(true)) << "not restored";
        EXPECT_TRUE(placedAt(expected));
        if (managed) {
            EXPECT_EQ(contains(netState(), "_NET_WM_STATE_FULLSCREEN"), form.fullScreen);
        }
        EXPECT_TRUE(drawing());
        // The program still knows its form: Alt+Enter leaves full screen.
        if (form.fullScreen) {
            toggleFullScreen();
            EXPECT_TRUE(placedAt(windowed));
        }
    }
    x.pressKeys({XK_Escape});
    EXPECT_EQ(program.waitForExit(20), 0) << program.errors();
}

TEST_P(Desktop, TheCloseBoxEndsItWithExitCodeZero)
{
    desktop::closeThroughWindowManager(x.display(), window);
    EXPECT_EQ(program.waitForExit(20), 0) << program.errors();
}

TEST_P(Desktop, EscapeEndsItWithExitCodeZero)
{
    x.pressKeys({XK_Escape});
    EXPECT_EQ(program.waitForExit(20), 0) << program.errors();
}

TEST_P(Desktop, EndsWhenAnotherClientDestroysTheWindow)
{
    XDestroyWindow(x.display(), window);
    XSync(x.display(), False);
    EXPECT_EQ(program.waitForExit(20), 0) << program.errors();
    // A frame drawn while the window went meets it gone: an expected end, not an error.
    EXPECT_EQ(program.errors(), "");
}

// The model's outer rectangle is the frame that the window manager drew (the stand-in's own
// frame without one), around the client area where the X window really is.
TEST_P(Desktop, TheWindowRectIsTheFrameTheWindowManagerDrew)
{
    Program probe(LUMAREL_WINDOW_RECT_PROBE);
    const ::Window probed = x.waitForWindow("Window rect probe", 30);
    ASSERT_NE(probed, None) << probe.errors();
    ASSERT_TRUE(harness::waitUntil([&] { return !probe.errors().empty(); }, 20));
    const Geometry client = x.geometry(probed);
    int left = 0, top = 0, right = 0, bottom = 0;  // the stand-in's own frame of the style
    if (managed) {
        const auto extents = desktop::cardinals(x.display(), probed, "_NET_FRAME_EXTENTS", "CARDINAL");
        ASSERT_EQ(extents.size(), 4u);
        left = static_cast<int>(extents[0]), right = static_cast<int>(extents[1]);
        top = static_cast<int>(extents[2]), bottom = static_cast<int>(extents[3]);
    } else {
        left = right = bottom = 5;  // a 3-pixel border and a 2-pixel client edge
        top = 24;                   // and the 19-pixel caption
    }
    const std::string expected =
        "outer=" + std::to_string(client.left - left) + "," + std::to_string(client.top - top) + "," +
        std::to_string(client.left + client.width + right) + "," + std::to_string(client.top + client.height + bottom) +
        " client=" + std::to_string(client.width) + "," + std::to_string(client.height) + "\n";
    EXPECT_EQ(probe.errors(), expected);
    EXPECT_EQ(probe.waitForExit(20), 0);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, Desktop, ::testing::Values("none", "openbox", "icewm"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

}  // namespace
