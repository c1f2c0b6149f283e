// MessageBoxA on the x11 driver: a real box with the caption and every line of the text,
// closed by Enter, and the same text on stderr, which is all there is without a display.
#include <gtest/gtest.h>

#include "x11_harness.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using harness::Program;

constexpr int okButton = 1;  // IDOK

TEST(MessageBox, ShowsTheBoxUntilEnterIsPressed)
{
    harness::XDisplay x;
    Program probe(LUMAREL_MESSAGE_BOX_PROBE);
    const ::Window box = x.waitForWindow("Probe caption", 20);
    ASSERT_NE(box, None) << probe.errors();
    // A white box with dark text on it.
    const auto pixels = x.pixels(box);
    const auto dark = std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p == 0; });
    EXPECT_GT(dark, 50);
    EXPECT_GT(static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), 0xFFFFFFu)), pixels.size() / 2);
    EXPECT_FALSE(probe.waitForExit(0.5)) << "the box is modal: it waits for its answer";
    x.pressKeys({XK_Return});
    EXPECT_EQ(probe.waitForExit(10), okButton);
    EXPECT_EQ(probe.errors(), "Probe caption: first line\nsecond line\n");
}

// A key down as the box comes, held or left down by a tool that lost its release, repeats into
// the box; it answers only a press that starts while it is shown, and at that press.
TEST(MessageBox, AnswersOnlyAKeyPressedWhileItIsShown)
{
    harness::XDisplay x;
    XKeyboardState keyboard{};
    XGetKeyboardControl(x.display(), &keyboard);
    ASSERT_EQ(keyboard.global_auto_repeat, AutoRepeatModeOn) << "a held key must repeat for this test";
    struct HeldKey {
        harness::XDisplay& x;
        unsigned long keysym;
        HeldKey(harness::XDisplay& x, unsigned long keysym) : x(x), keysym(keysym) { x.key(keysym, true); }
        ~HeldKey() { x.key(keysym, false); }
    };
    for (const unsigned long keysym : {XK_Return, XK_space, XK_Escape}) {
        SCOPED_TRACE(XKeysymToString(keysym));
        auto heldFromBefore = std::make_unique<HeldKey>(x, keysym);
        Program probe(LUMAREL_MESSAGE_BOX_PROBE);
        ASSERT_NE(x.waitForWindow("Probe caption", 20), None) << probe.errors();
        EXPECT_FALSE(probe.waitForExit(2)) << "closed by the repeats of a key held from before it came";
        heldFromBefore.reset();
        const HeldKey pressedAgain(x, keysym);
        EXPECT_EQ(probe.waitForExit(10), okButton) << "not closed by the press itself";
    }
}

// A text far larger than the screen: the box stays on it, wrapped and cut, its OK button
// answers a click, and stderr has every character.
TEST(MessageBox, ATextLargerThanTheScreenGivesABoxThatFitsIt)
{
    struct Case {
        const char* text;
        std::size_t echoedBytes;  // "Probe caption: ", the text, a line end
        long echoedLines;
    };
    for (const Case& c : {Case{"many-lines", 15 + 1897788 + 1, 40001}, Case{"long-line", 15 + 200000 + 1, 1}}) {
        const std::string text = c.text;
        SCOPED_TRACE(text);
        harness::XDisplay x;
        Program probe(LUMAREL_MESSAGE_BOX_PROBE, LUMAREL_BUILD_DIR, {"PROBE_TEXT=" + text});
        const ::Window box = x.waitForWindow("Probe caption", 20);
        ASSERT_NE(box, None) << probe.errors();
        const harness::Geometry area = x.geometry(box);
        Display* display = x.display();
        const int screenWidth = DisplayWidth(display, DefaultScreen(display));
        const int screenHeight = DisplayHeight(display, DefaultScreen(display));
        EXPECT_GE(area.left, 0);
        EXPECT_GE(area.top, 0);
        EXPECT_LE(area.left + area.width, screenWidth);
        EXPECT_LE(area.top + area.height, screenHeight);
        EXPECT_GT(area.height, screenHeight / 2) << "as much text as fits";

        // The button sits centred at the bottom edge of the box.
        const int buttonX = area.left + area.width / 2, buttonY = area.top + area.height - 16 - 13;
        XTestFakeMotionEvent(display, DefaultScreen(display), buttonX, buttonY, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        EXPECT_EQ(probe.waitForExit(10), okButton);
        const std::string echoed = probe.errors();
        EXPECT_EQ(echoed.rfind("Probe caption: ", 0), 0u);
        EXPECT_EQ(echoed.size(), c.echoedBytes);
        EXPECT_EQ(std::count(echoed.begin(), echoed.end(), '\n'), c.echoedLines);
    }
}

TEST(MessageBox, WithoutDisplayWritesOnlyToStderr)
{
    Program probe(LUMAREL_MESSAGE_BOX_PROBE, LUMAREL_BUILD_DIR, {"DISPLAY"});
    EXPECT_EQ(probe.waitForExit(10), okButton);
    EXPECT_EQ(probe.errors(), "Probe caption: first line\nsecond line\n");
}

}  // namespace
