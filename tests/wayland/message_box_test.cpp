// MessageBoxA natively on each headless compositor: a toplevel of its own with the caption,
// the text drawn on it, never larger than the output however long the text, answered by Enter
// or by the compositor's close, and the whole text on stderr.
#include <gtest/gtest.h>

#include "compositor.h"
#include "integration/x11_harness.h"
#include "png_picture.h"
#include "rows.h"

#include <algorithm>
#include <string>

namespace {

using harness::Program;
using wayland::Answer;
using wayland::Compositor;
using wayland::Told;
using wayland::Window;

constexpr int okButton = 1;  // IDOK
constexpr int outputWidth = 1920, outputHeight = 1080;
constexpr std::uint32_t boxColour = 0xF0F0F0;

// TEXT goes to the probe as PROBE_TEXT, which picks one of its texts and is not itself the text
// shown.
std::vector<std::string> nativeSettings(const Compositor& compositor, const std::string& text)
{
    std::vector<std::string> settings = compositor.clientSettings();
    settings.insert(settings.end(), {"LUMAREL_PLATFORM=wayland", "PROBE_TEXT=" + text});
    return settings;
}

// One way through the test: echoedLines is the number of newlines expected on stderr, so the short
// text, "Probe caption: first line" and "second line", gives 2.
struct Case {
    const char* text;  // PROBE_TEXT: the probe's short two lines, or 40,000 lines
    long echoedLines;
    bool answeredByEnter;  // else by the compositor's close
};

using WaylandMessageBox = wayland::RowCheck<>;

TEST_P(WaylandMessageBox, ShowsTheCaptionAndTextWithinTheOutputUntilAnswered)
{
    // Asked before a probe starts: a compositor that cannot list windows gives no box to measure,
    // so the whole row is skipped.
    if (compositor.tell("window", {"Probe caption"}).told == Told::cannot)
        GTEST_SKIP() << compositor.tell("window", {"Probe caption"}).output;
    for (const Case& c : {Case{"short", 2, true}, Case{"many-lines", 40001, false}}) {
        SCOPED_TRACE(c.text);
        Program probe(LUMAREL_MESSAGE_BOX_PROBE, LUMAREL_BUILD_DIR, nativeSettings(compositor, c.text));
        std::optional<Window> box;
        // The box appears some time after the probe starts; the assignment inside the condition
        // keeps the window found for the checks below.
        ASSERT_TRUE(harness::waitUntil([&] { return (box = compositor.window("Probe caption")).has_value(); }, 20))
            << probe.errors();
        if (box->appId != "?") {
            EXPECT_EQ(box->appId, "lumarel_message_box_probe_chosen");
        }
        EXPECT_GE(box->left, 0);
        EXPECT_GE(box->top, 0);
        EXPECT_LE(box->left + box->width, outputWidth);
        EXPECT_LE(box->top + box->height, outputHeight);
        // The long text must also fill the output: a box of 540 pixels or less in height fails.
        if (c.echoedLines > 2) {
            EXPECT_GT(box->height, outputHeight / 2) << "as much text as fits";
        }
        EXPECT_FALSE(probe.waitForExit(0.5)) << "the box is modal: it waits for its answer";

        const std::string file = std::string(LUMAREL_BUILD_DIR) + "/wayland/" + GetParam() + "-box-" + c.text + ".png";
        PngPicture picture;
        // The pixels are checked only where a screenshot can be taken and read; elsewhere the test
        // goes on to the answer.
        if (compositor.screenshot(file).told == Told::done && readPng(file, picture)) {
            long face = 0, dark = 0;
            for (int y = box->top; y < std::min(box->top + box->height, picture.height); ++y)
                for (int x = box->left; x < std::min(box->left + box->width, picture.width); ++x) {
                    const std::uint32_t colour = picture.at(x, y);
                    face += colour == boxColour;
                    // Dark means each channel below 64: 0x202020 counts, the face's 0xF0F0F0 does
                    // not. Red needs no mask, as nothing lies above it in 0xRRGGBB.
                    dark += (colour & 0xFF) < 0x40 && (colour >> 8 & 0xFF) < 0x40 && (colour >> 16) < 0x40;
                }
            const long area = static_cast<long>(box->width) * box->height;
            EXPECT_GT(face, area / 2) << file;
            EXPECT_GT(dark, 50) << "no text drawn in " << file;
        }

        const auto pressEnter = [&] { return compositor.keys({"Return"}); };
        const auto close = [&] { return compositor.tell("close", {"Probe caption"}); };
        Answer answer = c.answeredByEnter ? pressEnter() : close();
        // Only "cannot" turns to the other way of answering; an answer that went wrong stays and
        // fails the assertion below.
        if (answer.told == Told::cannot)
            answer = c.answeredByEnter ? close() : pressEnter();
        // The skip leaves the test function, so a case still to come is not run either.
        if (answer.told == Told::cannot)
            GTEST_SKIP() << "the box cannot be answered from outside: " << answer.output;
        ASSERT_EQ(answer.told, Told::done) << answer.output;
        // Enter and the compositor's close must both end the probe with the same code.
        EXPECT_EQ(probe.waitForExit(10), okButton);
        const std::string echoed = probe.errors();
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether stderr begins with the caption.
        EXPECT_EQ(echoed.rfind("Probe caption: ", 0), 0u);
        EXPECT_EQ(std::count(echoed.begin(), echoed.end(), '\n'), c.echoedLines);
    }
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandMessageBox, ::testing::Values("weston", "sway", "kwin", "mutter"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
