// The x11 driver's X errors: those that say a window of the program's own is gone because
// another client destroyed it are the window's expected end and print nothing; any other
// error, such as a request on a window after the program destroyed it itself, prints its line.
#include <gtest/gtest.h>

#include "platform/x11/display_connection.h"

#include <X11/Xlib.h>

#include <string>

namespace {

using namespace platform::x11;

TEST(XErrors, OnlyThoseOfAWindowDestroyedFromOutsideArePassedOver)
{
    Display* program = connection().display();
    const ::Window window = XCreateSimpleWindow(program, connection().root(), 0, 0, 10, 10, 0, 0, 0);
    ownWindowMade(window);
    XSync(program, False);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XDestroyWindow(other, window);
    XCloseDisplay(other);

    testing::internal::CaptureStderr();
    XMapWindow(program, window);
    XSync(program, False);
    destroyOwnWindow(program, window);
    XSync(program, False);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    testing::internal::CaptureStderr();
    XMapWindow(program, window);
    XSync(program, False);
    const std::string afterItsOwnDestroy = testing::internal::GetCapturedStderr();
    EXPECT_EQ(afterItsOwnDestroy.rfind("platform: x11: X error: BadWindow", 0), 0u) << afterItsOwnDestroy;
}

}  // namespace
