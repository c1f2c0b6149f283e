// The shared helpers of the integration tests: child processes and a test-side X connection.
#include "x11_harness.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace harness {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point deadlineAfter(double seconds)
{
    // The cast drops any fraction below one clock tick, and since the clock is steady, a change of
    // the system time neither shortens nor lengthens a wait.
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The test server is the one tools/xvfb.sh started for this build folder: it took a free display
// and wrote it first in the file that LUMAREL_XVFB_STATE names. Set before any test runs, so
// that the driver in this process and every program a test starts find it in DISPLAY.
const bool testDisplaySet = [] {
    // Without the variable, or with a file that is missing or empty, DISPLAY keeps the value it
    // was inherited with. Only the file's first word is taken.
    const char* state = std::getenv("LUMAREL_XVFB_STATE");
    std::string display;
    if (!state || !(std::ifstream(state) >> display))
        return false;
    return setenv("DISPLAY", display.c_str(), 1) == 0;
}();

// Windows that other clients destroy while a test looks at them (a search walking the tree meets
// them often) are passed over; any other error goes to the handler that was there before.
XErrorHandler otherErrors = nullptr;
// Xlib keeps one error handler for the whole process, so this also sees errors of connections
// other than XDisplay's own. The call that met the error still reports its failure, so callers
// have to cope with a window that is gone.
int passOverVanishedWindows(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable)
        return 0;
    return otherErrors ? otherErrors(display, error) : 0;
}

}  // namespace

Program::Program(const std::string& path, const std::string& folder, const std::vector<std::string>& environment)
    : errorsFile_("/tmp/lumarel_test_stderr_" + std::to_string(getpid()) + "_" +
                  std::to_string(Clock::now().time_since_epoch().count()))
{
    // The file name is made before the fork, so parent and child agree on it; process id and clock
    // keep it apart from those of other Programs. A failed fork leaves -1 in pid_, which the
    // destructor and waitForExit() pass over.
    pid_ = fork();
    if (pid_ == 0) {
        // Should the test itself end without its destructors (Xlib's exit on an error), the
        // program goes too, rather than holding the test's output open.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // _exit ends the child without running the exit handlers or flushing the stdio buffers it
        // copied from the test. 126 tells waitForExit()'s caller that the folder could not be
        // entered, 127 below that the program could not be started.
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        const int errors = open(errorsFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errors >= 0)
            dup2(errors, STDERR_FILENO);
        for (const std::string& setting : environment) {
            // A setting without '=' removes that variable from the child's environment. The split
            // is at the first '=', so "A=b=c" sets A to "b=c".
            const std::size_t equals = setting.find('=');
            if (equals == std::string::npos)
                unsetenv(setting.c_str());
            else
                setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
        }
        // The folder has already changed here, so a relative path is resolved against the new one.
        // A successful call does not return.
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

Program::~Program()
{
    // The test for a positive id matters: kill() with -1 would signal every process the user may
    // signal. The wait afterwards reaps the child, so no zombie stays behind.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    unlink(errorsFile_.c_str());
}

std::string Program::errors() const
{
    // The file is opened afresh on each call, so a later call sees more of a running program's
    // output. The destructor removes the file, so the text must be fetched before that.
    std::ifstream file(errorsFile_);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::optional<int> Program::waitForExit(double seconds)
{
    const auto deadline = deadlineAfter(seconds);
    while (pid_ > 0) {
        int status = 0;
        // The process is asked before the clock, so even a wait of zero seconds notices a program
        // that has already ended. On timeout pid_ stays set: the program runs on until the
        // destructor, and the wait can be repeated.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // Once reaped, the id may be given to another process, which the destructor must not
            // kill. A further call returns nullopt at once.
            pid_ = -1;
            // Death by a signal is reported as a shell does: SIGSEGV, 11, gives 139.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (Clock::now() > deadline)
            break;
        pause(20);
    }
    return std::nullopt;
}

XDisplay::XDisplay() : display_(XOpenDisplay(nullptr))
{
    if (!display_)
        throw std::runtime_error("the test display cannot be opened");
    // A second XDisplay finds this handler already in place. Storing it in otherErrors would make
    // it call itself without end on the first error it passes on.
    const XErrorHandler previous = XSetErrorHandler(passOverVanishedWindows);
    if (previous != passOverVanishedWindows)
        otherErrors = previous;
}

XDisplay::~XDisplay()
{
    if (focusSink_)
        XDestroyWindow(display_, focusSink_);
    XCloseDisplay(display_);
}

::Window XDisplay::findByTitle(::Window under, const std::string& title)
{
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // The search goes depth first and tests the children, not the window it starts from. A window
    // that vanished meanwhile counts as having no match.
    if (!XQueryTree(display_, under, &root, &parent, &children, &count))
        return None;
    ::Window found = None;
    for (unsigned int index = 0; index < count && !found; ++index) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        if (XFetchName(display_, children[index], &name) && name) {
            // Viewable means that the window and all its ancestors are mapped, so a window with
            // the right title that is still hidden is not taken.
            if (title == name && XGetWindowAttributes(display_, children[index], &attributes) &&
                attributes.map_state == IsViewable)
                found = children[index];
            XFree(name);
        }
        if (!found)
            found = findByTitle(children[index], title);
    }
    if (children)
        XFree(children);
    return found;
}

::Window XDisplay::waitForWindow(const std::string& title, double seconds)
{
    ::Window found = None;
    waitUntil([&] { return (found = findByTitle(DefaultRootWindow(display_), title)) != None; }, seconds);
    return found;
}

Geometry XDisplay::geometry(::Window window)
{
    // Zeroed first, so that a window already gone yields a size of 0 x 0 rather than stray values.
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    int left = 0, top = 0;
    ::Window child = None;
    // The attributes' own position is relative to the parent, which may be a window manager's
    // frame. Translating the window's corner to the root gives its place on the screen.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &left, &top, &child);
    return {left, top, attributes.width, attributes.height};
}

std::string XDisplay::className(::Window window)
{
    XClassHint hint{};
    if (!XGetClassHint(display_, window, &hint))
        return {};
    const std::string name = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

void XDisplay::pressKeys(std::initializer_list<unsigned long> keysyms)
{
    // NOTE: a key that goes down and up within one frame is never seen by the program's
    // keyboard, which samples once a frame; so every key is held for a while.
    for (unsigned long keysym : keysyms) {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), True, CurrentTime);
        XFlush(display_);
        pause(150);
    }
    // Released in reverse, so a modifier encloses the key it modifies: Alt down, Return down,
    // Return up, Alt up.
    for (auto keysym = std::rbegin(keysyms); keysym != std::rend(keysyms); ++keysym) {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, *keysym), False, CurrentTime);
        XFlush(display_);
        pause(150);
    }
}

bool XDisplay::holdKeys(std::initializer_list<unsigned long> keysyms, double seconds, const std::function<bool()>& done)
{
    for (unsigned long keysym : keysyms)
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), True, CurrentTime);
    XFlush(display_);
    // The keys are let go below whether done() answered true or the time ran out, so none stays
    // pressed for the next test.
    const bool seen = waitUntil(done, seconds);
    for (auto keysym = std::rbegin(keysyms); keysym != std::rend(keysyms); ++keysym)
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, *keysym), False, CurrentTime);
    XFlush(display_);
    return seen;
}

void XDisplay::key(unsigned long keysym, bool down)
{
    keyAt(XKeysymToKeycode(display_, keysym), down);
}

void XDisplay::keyAt(unsigned keycode, bool down)
{
    XTestFakeKeyEvent(display_, keycode, down, CurrentTime);
    XFlush(display_);
    pause(150);
}

void XDisplay::requestClose(::Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window,
    // whatever events it selected.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

void XDisplay::focusElsewhere()
{
    if (!focusSink_) {
        focusSink_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(display_, focusSink_);
        XSync(display_, False);
    }
    // The server refuses focus to a window that is not viewable, so the sink is mapped first. It
    // is made once and kept until the destructor.
    XSetInputFocus(display_, focusSink_, RevertToParent, CurrentTime);
    XSync(display_, False);
}

std::vector<std::uint32_t> XDisplay::pixels(::Window window)
{
    const Geometry area = geometry(window);
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    std::vector<std::uint32_t> result;
    if (!image)
        return result;
    result.reserve(static_cast<std::size_t>(area.width) * area.height);
    // XGetPixel hides the image's byte order and row padding; the mask clears what lies above the
    // 24 colour bits, so 0xFF102030 becomes 0x102030.
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            result.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return result;
}

bool XDisplay::waitForFrames(::Window window, int frames, double seconds)
{
    std::vector<std::uint32_t> last = pixels(window);
    int changes = 0;
    return waitUntil(
        [&] {
            std::vector<std::uint32_t> now = pixels(window);
            // Adds one for each poll that differs from the one before, so several frames drawn
            // between two polls count once.
            changes += now != last;
            last = std::move(now);
            return changes >= frames;
        },
        seconds);
}

bool waitUntil(const std::function<bool()>& condition, double seconds)
{
    const auto deadline = deadlineAfter(seconds);
    for (;;) {
        // Tested before the deadline, so the condition runs at least once, and once more after a
        // pause that overran the time.
        if (condition())
            return true;
        if (Clock::now() > deadline)
            return false;
        pause(50);
    }
}

double cpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which may itself hold spaces, start past its ')'.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    // Counting starts at 3 because the id and the name are cut off; fields 14 and 15 are user and
    // system time in clock ticks. At 100 ticks a second, 150 and 50 make 2.0 seconds.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14)
            user = std::stoull(field);
        if (index == 15)
            system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace harness
