// The platform's message sequences of showing, minimising, restoring, activation, a click and
// the keyboard menu, as one table of cases that two runners drive with the same steps: the
// unit test on the model (sim), and tests/windows/sequence_probe.exe on a real Win32 (Wine,
// in make test-windows). A difference between the model and Wine is a failing case there.
//
// A case: two hidden windows A and B of the program's windowed style, setup steps that bring
// them to the case's start, the action's steps, and what follows: the messages of the action
// (cut to those listed in sequenceMessages()) and the state it ends in. The rows are the
// platform's documented sequence, which the model follows; where Wine departs from it, the
// case lists the departure with its reason and what Wine does instead, which the probe then
// checks (with no rows of its own, the departure is reported and not counted).
//
// To add a case: write its steps, rows and desktops in platform_sequence_cases.cpp (any
// step kind below), run tools/record-messages.sh BUILD_WINDOWS_DIR none|openbox to see
// Wine's full sequence on each desktop, and keep the rows that the platform documents; both
// runners pick the case up. A message Wine sends on a desktop where the platform sends none
// goes in wineExtras() instead, with its reason. A new step kind needs its
// part in both runners (tests/unit/platform_sequences_test.cpp and the probe) and, for an X
// action, in tools/run-sequence-probe.sh.
#pragma once

#include "support/message_sequence.h"

#include <string>
#include <vector>

// Where the probe runs a case under Wine: the desktops of tools/test-windows.sh.
enum SequenceDesktop : unsigned {
    noWindowManager = 1u << 0,
    openbox = 1u << 1,
    anyDesktop = noWindowManager | openbox,
};

struct SequenceStep {
    enum Kind {
        show,                    // ShowWindow(window, value)
        systemCommand,           // SendMessageA(window, WM_SYSCOMMAND, value, 0)
        destroy,                 // DestroyWindow(window)
        bringToFront,            // the program's SetForegroundWindow; on sim the host activates
        key,                     // the key value goes down or up: the host's key event
        holdKey,                 // the key value goes down and is held for milliseconds, repeating
                                 // as the keyboard repeats; a later key step releases it
        click,                   // the left button pressed and released at x, y of the client area
        windowManagerMinimises,  // the window manager iconifies the window (openbox: the focus
                                 // leaves, the window is iconified, the next window is focused)
        windowManagerActivates,  // _NET_ACTIVE_WINDOW: activated, and restored when iconic
        windowManagerSwitches,   // Alt+Tab, which the window manager takes: to the window below
    };
    Kind kind;
    char window = 0;
    UINT value = 0;
    bool down = false;
    int x = 0, y = 0;
    int milliseconds = 0;
};

SequenceStep showWindow(char window, int command);
SequenceStep systemCommand(char window, WPARAM command);
SequenceStep destroyWindow(char window);
SequenceStep bringToFront(char window);
SequenceStep press(UINT virtualKey);
SequenceStep release(UINT virtualKey);
SequenceStep hold(UINT virtualKey, int milliseconds);
SequenceStep click(char window, int x, int y);
SequenceStep windowManagerMinimises(char window);
SequenceStep windowManagerActivates(char window);
SequenceStep windowManagerSwitches(char window);

// Where Wine departs from the platform's documented sequence.
struct WineDeparture {
    unsigned desktops;
    const char* why;
    std::vector<MessageRow> rows;  // what Wine sends instead; none: reported only
    const char* after = nullptr;   // the state Wine ends in, when it is not the case's
};

struct SequenceCase {
    const char* name;  // letters only: the unit test's name too
    unsigned desktops;
    std::vector<SequenceStep> setup;
    std::vector<SequenceStep> action;
    std::vector<MessageRow> expected;
    const char* after;  // as sequenceState() writes it
    std::vector<WineDeparture> wine = {};
};

const std::vector<SequenceCase>& platformSequenceCases();

// A message Wine sends on a desktop where the platform sends none, left out of Wine's log
// before any case compares it (the lParam in its low 32 bits), and reported with its reason.
struct WineExtra {
    unsigned desktops;
    UINT message;
    LPARAM lParam;
    const char* why;
};

const std::vector<WineExtra>& wineExtras();

// The messages the cases log: placement internals (WM_WINDOWPOSCHANGING, WM_NCCALCSIZE,
// WM_GETMINMAXINFO), painting, palette, input-method and menu-drawing messages are left out.
const std::vector<UINT>& sequenceMessages();

// The log every case's windows record into.
MessageLog& sequenceLog();

// Windows A and B, hidden, of the program's windowed style, titled SequenceA and SequenceB,
// named in sequenceLog(); destroyed with the object.
class SequenceWindows {
public:
    SequenceWindows();
    ~SequenceWindows();
    SequenceWindows(const SequenceWindows&) = delete;
    SequenceWindows& operator=(const SequenceWindows&) = delete;

    HWND operator[](char letter) const { return letter == 'A' ? a_ : letter == 'B' ? b_ : nullptr; }
    bool created() const { return a_ && b_; }

private:
    HWND a_ = nullptr;
    HWND b_ = nullptr;
};

// Whether the step is one of the program's own calls (show, systemCommand, destroy), which
// runProgramStep runs; the others are the host's.
bool isProgramStep(const SequenceStep& step);
bool runProgramStep(const SequenceStep& step, const SequenceWindows& windows);

// "active=A focus=A iconic=B": the active and focus windows ('-' for none, '?' for another)
// and the iconic ones among A and B.
std::string sequenceState(const SequenceWindows& windows);
