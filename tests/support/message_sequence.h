// Message sequences written as tables and compared with what a window procedure received,
// in the manner of a platform message log. Only Win32 names: the same code records and
// compares on the stand-in (unit tests on sim) and on a real Win32 (the probe under Wine).
#pragma once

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
    repeated = 1u << 6,    // matches one entry or more in a row: a held key's repeats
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
    char letterOf(HWND window) const;
    // Logs only these messages from now on (every message while the list is empty).
    void logOnly(std::vector<UINT> messages) { logged_ = std::move(messages); }

    // The first thing a recording procedure does.
    void received(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // DefWindowProcA, with whatever it sends meanwhile marked as default processing.
    LRESULT defaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // A message some loop took from the queue: when a procedure receives it next, it was posted.
    // pump() tells it itself; a program whose modal loops it does not own tells it from a hook.
    void retrieved(const MSG& message);
    // Takes, translates and dispatches every queued message; false when it met the quit
    // message, which it takes and does not dispatch.
    bool pump();

    void clear() { entries_.clear(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<std::pair<HWND, char>> names_;
    std::vector<UINT> logged_;
    std::vector<Entry> entries_;
    MSG retrieved_{};
    bool retrievedPending_ = false;
    int defaultDepth_ = 0;
};

// The message's name ("WM_SIZE"), or its number in hex.
std::string messageName(UINT message);

// Empty when the entries follow the table; otherwise a report of where they part, with the
// table and the entries side by side.
std::string sequenceDifference(const std::vector<MessageRow>& expected, const std::vector<MessageLog::Entry>& actual,
                               const std::string& what);
