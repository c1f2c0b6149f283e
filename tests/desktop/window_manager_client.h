// What a test asks of the desktop it runs on, the way another program or a person would:
// through the window manager's conventions when one runs (EWMH, ICCCM), directly otherwise.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace desktop {

// The name that the running window manager announces (_NET_WM_NAME of its check window),
// empty when none runs.
std::string windowManagerName(Display* x);

// Gives the window the focus: a pager's _NET_ACTIVE_WINDOW, or, without a window manager,
// maps it when it is not and sets the input focus.
void activate(Display* x, ::Window window);
// Minimises the window as a task bar does (WM_CHANGE_STATE); without a window manager,
// takes it off the screen.
void minimise(Display* x, ::Window window);
// The close box: _NET_CLOSE_WINDOW through the window manager, or WM_DELETE_WINDOW.
void closeThroughWindowManager(Display* x, ::Window window);

// A window's properties as the window manager reads them.
std::vector<std::string> atomNames(Display* x, ::Window window, const char* property);
std::vector<long> cardinals(Display* x, ::Window window, const char* property, const char* type);
std::string text(Display* x, ::Window window, const char* property);
bool viewable(Display* x, ::Window window);

// A plain top-level window of the test's own, shown, to take the focus away.
class OtherWindow {
public:
    explicit OtherWindow(Display* x);
    ~OtherWindow();
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;
    ::Window id() const { return window_; }

private:
    Display* x_;
    ::Window window_;
};

}  // namespace desktop
