// The program in a desktop session: started by a launcher with a startup id, its window
// carries the id and the launch is reported complete once the window is mapped; while it is
// full screen the screen saver is held off, and let go when it is not.
#include <gtest/gtest.h>

#include "screen_saver_state.h"
#include "x11_harness.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <optional>
#include <string>

namespace {

using harness::Program;
using harness::XDisplay;

std::string textProperty(Display* display, ::Window window, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        text.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return text;
}

TEST(LaunchedProgram, CarriesItsStartupIdAndEndsTheLaunchOnceMapped)
{
    XDisplay x;
    Display* display = x.display();
    const ::Window root = DefaultRootWindow(display);
    XSelectInput(display, root, PropertyChangeMask);
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    // A quote in the id shows that the message quotes it.
    const std::string id = "launcher-7 \"lumarel\"_TIME42";
    Program program(LUMAREL_PROGRAM, LUMAREL_BUILD_DIR, {"DESKTOP_STARTUP_ID=" + id});
    const ::Window window = x.waitForWindow("Lumarel", 30);
    ASSERT_NE(window, None) << program.errors();
    EXPECT_EQ(textProperty(display, window, "_NET_STARTUP_ID"), id);

    std::string messages;
    harness::waitUntil(
        [&] {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type != ClientMessage ||
                    (event.xclient.message_type != begin && event.xclient.message_type != more))
                    continue;
                if (event.xclient.message_type == begin)
                    messages += "|";
                messages.append(event.xclient.data.b, sizeof event.xclient.data.b);
            }
            return false;
        },
        1.5);
    const std::string expected = "remove: ID=\"launcher-7 \\\"lumarel\\\"_TIME42\"";
    EXPECT_EQ(messages.substr(0, messages.find('\0')), "|" + expected);
    EXPECT_EQ(messages.find('|', 1), std::string::npos) << "more than one message";
}

class ScreenSaver : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = x.waitForWindow("Lumarel", 30);
        ASSERT_NE(window, None) << program.errors();
        saver.emplace(x.display());
    }

    XDisplay x;
    Program program{LUMAREL_PROGRAM};
    std::optional<harness::ShortScreenSaver> saver;
    ::Window window = None;
};

// Deactivated while full screen, the program minimises itself; tests/desktop shows that under
// window managers, whose focus changes the program takes as the platform's.
TEST_F(ScreenSaver, IsHeldOffOnlyWhileTheProgramIsFullScreen)
{
    EXPECT_TRUE(saver->comesOn()) << "windowed";
    x.pressKeys({XK_Alt_L, XK_Return});
    EXPECT_FALSE(saver->comesOn()) << "full screen";
    x.pressKeys({XK_Alt_L, XK_Return});
    EXPECT_TRUE(saver->comesOn()) << "windowed again";
}

}  // namespace
