// Helpers for tests that drive the real program (or another probe) on the test display.
//
//   Program program(LUMAREL_PROGRAM);         // starts it now, in LUMAREL_BUILD_DIR, stderr to a file
//   Program program(path, folder, env);       // ... in another folder, with extra NAME=VALUE settings
//   program.pid(); program.errors();          // the process; what it wrote on stderr so far
//   program.waitForExit(seconds)              // exit code, or nullopt on timeout (then it is killed)
//   Program's destructor kills what still runs, and the program dies with the test's process.
//
//   XDisplay x;                               // a connection of the test's own to $DISPLAY; X errors
//                                             // about windows gone meanwhile are passed over
//   x.waitForWindow("Lumarel", seconds)       // the mapped window with this exact title, or None
//   x.geometry(w)                             // {left, top, width, height} on the screen
//   x.className(w)                            // WM_CLASS's class part
//   x.pressKeys({XK_Alt_L, XK_Return})        // real key events (XTest), held long enough for a frame
//   x.holdKeys({XK_Escape}, seconds, done)    // ... held until done() answers true (the program saw them)
//   x.requestClose(w)                         // what the close box sends (WM_DELETE_WINDOW)
//   x.focusElsewhere()                        // gives the keyboard focus to a window of its own
//   x.pixels(w)                               // the window's pixels as 0xRRGGBB, top row first
//   x.waitForFrames(w, 2, seconds)            // the window's picture changed twice (a turning scene's frames)
//   waitUntil([&] { ... }, seconds)           // polls a condition every 50 ms
//   cpuSeconds(pid)                           // user + system time the process has used
#pragma once

#include <X11/Xlib.h>

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace harness {

class Program {
public:
    explicit Program(const std::string& path, const std::string& folder = LUMAREL_BUILD_DIR,
                     const std::vector<std::string>& environment = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const { return pid_; }
    std::string errors() const;
    std::optional<int> waitForExit(double seconds);

private:
    pid_t pid_ = -1;
    std::string errorsFile_;
};

struct Geometry {
    int left, top, width, height;
    bool operator==(const Geometry& other) const
    {
        return left == other.left && top == other.top && width == other.width && height == other.height;
    }
};

class XDisplay {
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    Display* display() const { return display_; }
    ::Window waitForWindow(const std::string& title, double seconds);
    Geometry geometry(::Window window);
    std::string className(::Window window);
    void pressKeys(std::initializer_list<unsigned long> keysyms);
    // Holds the keys down, in order, until done() answers true or seconds pass, then lets them go
    // in reverse; what done() last answered.
    bool holdKeys(std::initializer_list<unsigned long> keysyms, double seconds, const std::function<bool()>& done);
    // One key down or up (XTest), by keysym or, for keys the layout names differently, by keycode.
    void key(unsigned long keysym, bool down);
    void keyAt(unsigned keycode, bool down);
    void requestClose(::Window window);
    void focusElsewhere();
    std::vector<std::uint32_t> pixels(::Window window);
    bool waitForFrames(::Window window, int frames, double seconds);

private:
    ::Window findByTitle(::Window under, const std::string& title);
    Display* display_ = nullptr;
    ::Window focusSink_ = 0;
};

bool waitUntil(const std::function<bool()>& condition, double seconds);
double cpuSeconds(pid_t pid);

}  // namespace harness
