// MessageBoxA on the x11 driver: a real box with the caption and every line of the text,
// closed by Enter, and the same text on stderr, which is all there is without a display.
#include <gtest/gtest.h>

#include "x11_harness.h"

#include <X11/keysym.h>

#include <algorithm>

namespace {

using harness::Program;

constexpr int okButton = 1;  // IDOK

TEST(MessageBox, ShowsTheBoxUntilEnterIsPressed) {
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

TEST(MessageBox, WithoutDisplayWritesOnlyToStderr) {
    Program probe(LUMAREL_MESSAGE_BOX_PROBE, LUMAREL_BUILD_DIR, {"DISPLAY"});
    EXPECT_EQ(probe.waitForExit(10), okButton);
    EXPECT_EQ(probe.errors(), "Probe caption: first line\nsecond line\n");
}

}  // namespace
