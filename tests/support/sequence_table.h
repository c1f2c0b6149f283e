// Expected sequences written as tables and checked by one comparison, in the manner of a
// platform message log: the messages a window procedure received, or the calls the sim
// journaled. A row names what it expects and, through its flags, which parts of it matter.
#pragma once

#include "sim/journal.h"
#include "win32.h"

#include <string>
#include <utility>
#include <vector>

// Row flags. A message row with neither sent nor posted takes either.
enum SequenceFlag : unsigned {
    sent = 1u << 0,        // reached the procedure through a send or a window call
    posted = 1u << 1,      // taken from the queue and dispatched
    wparam = 1u << 2,      // wParam must match
    lparam = 1u << 3,      // lParam must match
    defwinproc = 1u << 4,  // sent while default processing handled an earlier message
    optional = 1u << 5,    // may be missing: what the platform may or may not do here
};

// The window is named by the letter the log gave it (MessageLog::name); a parameter that
// holds a named window's handle is written as its letter too.
struct MessageRow {
    char window;
    UINT message;
    unsigned flags = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// A sim journal row: the call, and the start of its detail where the row gives one.
struct CallRow {
    std::string function;
    std::string detail = {};
    unsigned flags = 0;  // optional
};

// What a recording window procedure saw, marked as it arrived.
class MessageLog {
public:
    struct Entry {
        char window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        unsigned flags;  // sent or posted, and defwinproc
    };

    // Gives a window the letter that rows name it by; unnamed windows are '?'.
    void name(HWND window, char letter);
    // Logs only these messages from now on (every message while the list is empty).
    void logOnly(std::vector<UINT> messages) { logged_ = std::move(messages); }

    // The first thing a recording procedure does.
    void received(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // DefWindowProcA, with whatever it sends meanwhile marked as default processing.
    LRESULT defaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Takes, translates and dispatches every queued message, marking each as posted;
    // false when it met the quit message, which it takes and does not dispatch.
    bool pump();

    void clear() { entries_.clear(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    char letterOf(HWND window) const;
    std::vector<std::pair<HWND, char>> names_;
    std::vector<UINT> logged_;
    std::vector<Entry> entries_;
    const MSG* dispatching_ = nullptr;
    int defaultDepth_ = 0;
};

// One failure listing both sequences side by side when the log does not follow the table.
void expectSequence(const MessageLog& log, const std::vector<MessageRow>& expected, const char* what = "");
void expectSequence(const std::vector<sim::Call>& calls, const std::vector<CallRow>& expected, const char* what = "");

// Journal views that the tables are compared with.
// The calls journaled since the last "mark" entry (all of them without one).
std::vector<sim::Call> callsSinceMark();
// The calls made outside the extension layer's temporary windows, whose calls run from
// registering DummyGLWindow::className to unregistering it.
std::vector<sim::Call> callsOutsideDummyWindows();
// The calls of these functions, in order.
std::vector<sim::Call> callsAmong(const std::vector<sim::Call>& calls, const std::vector<std::string>& functions);
// The calls whose function starts with this prefix ("gl", "wgl").
std::vector<sim::Call> callsStartingWith(const std::vector<sim::Call>& calls, const std::string& prefix);
