// The table of platform sequence cases, the windows they run on and the program's own steps.
#include "support/platform_sequence_cases.h"

namespace {

// The log replaces a named window's handle in a parameter by its letter, so a row that expects B's
// handle holds 66. Being constant expressions, these also fit the signed lParam of a braced row
// without a narrowing error.
constexpr WPARAM A = 'A';
constexpr WPARAM B = 'B';
// Each coordinate is cut to 16 bits: -32000 becomes 0x8300, and the pair packs to 0x83008300. Rows
// compare lParam in its low 32 bits only, so a sign-extended value from the platform still
// matches.
const LPARAM iconPosition = MAKELPARAM(-32000, -32000);
// The client area of the cases' 400 x 300 windows in the windowed style, inside the frame
// of the platform's metrics (a 19-pixel caption, 3-pixel borders, a 2-pixel client edge).
const LPARAM windowedClientSize = MAKELPARAM(390, 271);

// Minimising the active window: the focus goes first, then the window is minimised, and
// only then deactivated, so WM_ACTIVATE carries the minimised flag.
std::vector<MessageRow> minimisedThenDeactivated(unsigned how)
{
    // The flags in how say how the whole change was started: sent for a direct call, sent |
    // defwinproc when it runs inside the default processing of WM_SYSCOMMAND. The move and the
    // size carry defwinproc in either case. MAKEWPARAM(WA_INACTIVE, 1) is 0x00010000, the
    // minimised flag in the high word. WM_ACTIVATEAPP goes to both windows, and its lParam is not
    // compared.
    return {{'A', WM_KILLFOCUS, how | wparam, 0},
            {'A', WM_MOVE, how | defwinproc | lparam, 0, iconPosition},
            {'A', WM_SIZE, how | defwinproc | wparam | lparam, SIZE_MINIMIZED, 0},
            {'A', WM_NCACTIVATE, how | wparam | lparam, FALSE, 0},
            {'A', WM_ACTIVATE, how | wparam | lparam, MAKEWPARAM(WA_INACTIVE, 1), 0},
            {'A', WM_ACTIVATEAPP, how | wparam, FALSE},
            {'B', WM_ACTIVATEAPP, how | wparam, FALSE}};
}

// What Wine sends instead when it does not deactivate the window (see WineDeparture).
std::vector<MessageRow> minimisedStillActive(unsigned how)
{
    // These are the first three rows of minimisedThenDeactivated(), written out again; a change to
    // the minimising itself belongs in both. MinimiseBySystemCommand appends the deactivation to
    // them as plain sent rows, for the desktop where it arrives after the command has returned.
    return {{'A', WM_KILLFOCUS, how | wparam, 0},
            {'A', WM_MOVE, how | defwinproc | lparam, 0, iconPosition},
            {'A', WM_SIZE, how | defwinproc | wparam | lparam, SIZE_MINIMIZED, 0}};
}

// Restoring an inactive minimised window: asked, activated, resized, told once more.
std::vector<MessageRow> activatedThenRestored(unsigned how)
{
    // Only the rows that take how depend on the way the restore was started. The focus, the move
    // and the size are sent | defwinproc for a direct call too. WM_MOVE has no lparam flag, so the
    // restored position is left open, while WM_SIZE must bring back exactly the client size of the
    // windowed style.
    return {{'A', WM_QUERYOPEN, how},
            {'A', WM_ACTIVATEAPP, how | wparam, TRUE},
            {'B', WM_ACTIVATEAPP, how | wparam, TRUE},
            {'A', WM_NCACTIVATE, how | wparam | lparam, TRUE, 0},
            {'A', WM_ACTIVATE, how | wparam | lparam, WA_ACTIVE, 0},
            {'A', WM_SETFOCUS, sent | defwinproc | wparam, 0},
            {'A', WM_MOVE, sent | defwinproc},
            {'A', WM_SIZE, sent | defwinproc | wparam | lparam, SIZE_RESTORED, windowedClientSize},
            {'A', WM_ACTIVATE, how | wparam | lparam, WA_ACTIVE, 0}};
}

// Restoring a minimised window that stayed active: no activation, the focus comes back.
std::vector<MessageRow> restoredStillActive(unsigned how)
{
    // Unlike in activatedThenRestored(), WM_SETFOCUS comes after the size and takes how, so for
    // SW_RESTORE it must arrive as plain sent, outside default processing.
    return {{'A', WM_QUERYOPEN, how},
            {'A', WM_MOVE, sent | defwinproc},
            {'A', WM_SIZE, sent | defwinproc | wparam | lparam, SIZE_RESTORED, windowedClientSize},
            {'A', WM_SETFOCUS, how | wparam, 0},
            {'A', WM_ACTIVATE, how | wparam | lparam, WA_ACTIVE, 0}};
}

// The activation moves from A to B, the focus with it.
std::vector<MessageRow> activationMovesToB(WPARAM how)
{
    // Here how is not a set of row flags but the wParam of B's WM_ACTIVATE: WA_ACTIVE (1) for a
    // switch or a destroyed neighbour, WA_CLICKACTIVE (2) for a mouse click. Each window's
    // messages name the other one in lParam. The two focus rows carry defwinproc, the four
    // activation rows before them do not.
    return {{'A', WM_NCACTIVATE, sent | wparam | lparam, FALSE, B},
            {'A', WM_ACTIVATE, sent | wparam | lparam, WA_INACTIVE, B},
            {'B', WM_NCACTIVATE, sent | wparam | lparam, TRUE, A},
            {'B', WM_ACTIVATE, sent | wparam | lparam, how, A},
            {'A', WM_KILLFOCUS, sent | defwinproc | wparam, B},
            {'B', WM_SETFOCUS, sent | defwinproc | wparam, A}};
}

// WM_CLOSE's default processing destroys the program's only visible window.
std::vector<MessageRow> closedLastWindow()
{
    // Every row carries defwinproc because WM_CLOSE is itself sent by the default processing of
    // WM_SYSCOMMAND with SC_CLOSE, and all that follows happens inside it. B is hidden in this
    // case, yet it still receives WM_ACTIVATEAPP; no activation passes to it, so the lParam of A's
    // deactivation is 0.
    return {{'A', WM_CLOSE, sent | defwinproc},
            {'A', WM_NCACTIVATE, sent | defwinproc | wparam | lparam, FALSE, 0},
            {'A', WM_ACTIVATE, sent | defwinproc | wparam | lparam, WA_INACTIVE, 0},
            {'A', WM_ACTIVATEAPP, sent | defwinproc | wparam, FALSE},
            {'B', WM_ACTIVATEAPP, sent | defwinproc | wparam, FALSE},
            {'A', WM_KILLFOCUS, sent | defwinproc | wparam, 0},
            {'A', WM_DESTROY, sent | defwinproc}};
}

// Joins rows or steps in order, so a case can put its own rows around a shared sequence. Both
// operands must already be vectors of the same type: a bare braced list gives the template nothing
// to deduce T from, which is why the table spells out std::vector<MessageRow>{...}.
template <typename T>
std::vector<T> operator+(std::vector<T> first, const std::vector<T>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A key goes down and comes up (a released Alt carries no Alt bit).
std::vector<MessageRow> keyDownUp(UINT down, UINT up, UINT virtualKey, DWORD bits)
{
    // The low word of bits is the repeat count, the byte above it the scan code, and bit 29 says
    // that Alt is down. The release clears bit 29 and sets bits 30 and 31: Alt's 0x20380001 comes
    // up as 0xC0380001. This suits a key whose release finds Alt up; AltEnter writes its rows by
    // hand, because Enter is released while Alt is still held and gives 0xE01C0001.
    constexpr unsigned key = posted | wparam | lparam;
    return {{'A', down, key, virtualKey, static_cast<LPARAM>(bits)},
            {'A', up, key, virtualKey, static_cast<LPARAM>((bits & ~0x20000000u) | 0xC0000000u)}};
}

// The key held: its key-down repeats with the previous-state bit (30) before it comes up.
std::vector<MessageRow> keyHeld(UINT down, UINT up, UINT virtualKey, DWORD bits)
{
    // The new row goes between the press and the release. Since it is marked repeated, one row
    // stands for however many repeats the keyboard rate yields in the time held, but at least one
    // must come. For Alt the three values are 0x20380001, 0x60380001 and 0xC0380001; the repeat
    // count in the low word stays 1.
    std::vector<MessageRow> rows = keyDownUp(down, up, virtualKey, bits);
    rows.insert(rows.begin() + 1,
                {'A', down, posted | wparam | lparam | repeated, virtualKey, static_cast<LPARAM>(bits | 0x40000000u)});
    return rows;
}

// After a lone Alt, and Escape pressed and released: the system menu is selected and takes
// the next key-down, which leaves it, and its release reaches the window.
std::vector<MessageRow> menuLeftByEscape()
{
    // WM_SYSCOMMAND carries defwinproc because it is the default processing of Alt's release that
    // asks for the menu. Escape's key-down has no row, as the menu loop swallows it. In 0xC0010001
    // the scan code is 1 and the two top bits mark a release.
    return {{'A', WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, 0},
            {'A', WM_ENTERMENULOOP, sent | defwinproc | wparam, FALSE},
            {'A', WM_EXITMENULOOP, sent | defwinproc | wparam, FALSE},
            {'A', WM_KEYUP, posted | wparam | lparam, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u)}};
}

// The same as Wine sends it (see noKeyboardMenuInWine): no menu, the Escape reaches the window.
std::vector<MessageRow> escapeAfterNoMenu()
{
    // With no menu loop to take it, Escape comes as a full set: key-down, the WM_CHAR that
    // TranslateMessage makes of it with the same lParam, and key-up. WM_SYSCOMMAND stays in the
    // list, since it is still sent and only its effect is missing.
    return {{'A', WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, 0},
            {'A', WM_KEYDOWN, posted | wparam | lparam, VK_ESCAPE, 0x00010001},
            {'A', WM_CHAR, posted | wparam | lparam, VK_ESCAPE, 0x00010001},
            {'A', WM_KEYUP, posted | wparam | lparam, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u)}};
}

// Given as the reason in TapAltThenEscape, TapF10ThenA and ShiftF10ThenEscape.
const char* const noKeyboardMenuInWine =
    "Wine 8 answers SC_KEYMENU for a lone Alt or F10 in a window without a menu bar and enters no menu, so the "
    "next key reaches the window";

// Given as the reason in heldAlone() and HoldAltThenEscape. The rows of the latter also leave out
// the menu, so two differences are covered there under this one reason.
const char* const modifiersRepeatNotUnderX =
    "Wine 8 repeats a held key only as the X server repeats it, and the server repeats no key that has a "
    "modifier mapping (not with xset r on for it, nor for XTest presses of the held key), so a held Shift, Ctrl "
    "or Alt goes down once";

// Given as the reason in the four cases that minimise or restore by a call or a system command.
// The restoring ones need it too, because a window that was never deactivated is not activated
// again when it comes back.
const char* const notDeactivatedWithoutManager =
    "without a window manager Wine 8 leaves a minimised window active: it deactivates only when the X focus "
    "moves, and nothing moves it";

}  // namespace

// The signed command is kept in the step's unsigned value, and runProgramStep() casts it back to
// int for ShowWindow.
SequenceStep showWindow(char window, int command)
{
    return {SequenceStep::show, window, static_cast<UINT>(command)};
}
// The SC_ value becomes the wParam of the WM_SYSCOMMAND that runProgramStep() sends, and the rows
// compare it there.
SequenceStep systemCommand(char window, WPARAM command)
{
    return {SequenceStep::systemCommand, window, static_cast<UINT>(command)};
}
// Leaves the stored handle in SequenceWindows as it is, so later code has to ask IsWindow before
// using it.
SequenceStep destroyWindow(char window)
{
    return {SequenceStep::destroy, window};
}
// Not a program step: runProgramStep() returns false for it, and whoever runs the case has to
// carry it out.
SequenceStep bringToFront(char window)
{
    return {SequenceStep::bringToFront, window};
}
// Key steps name no window, as a key goes wherever the focus is. The last field tells a press
// (true) from a release (false).
SequenceStep press(UINT virtualKey)
{
    return {SequenceStep::key, 0, virtualKey, true};
}
// A case that presses a key also releases it, so no modifier stays down into the next case.
SequenceStep release(UINT virtualKey)
{
    return {SequenceStep::key, 0, virtualKey, false};
}
// Only the press and the waiting: the key is still down afterwards, and a release() step must
// follow. The time has to outlast the keyboard's repeat delay, or the repeated row of keyHeld()
// finds nothing to match; the cases use 1500.
SequenceStep hold(UINT virtualKey, int milliseconds)
{
    SequenceStep step{SequenceStep::holdKey, 0, virtualKey, true};
    step.milliseconds = milliseconds;
    return step;
}
// The position counts from the client area's corner: click('B', 200, 150) is expected back as
// MAKELPARAM(200, 150) in the lParam of both button messages.
SequenceStep click(char window, int x, int y)
{
    return {SequenceStep::click, window, 0, false, x, y};
}
// Like the other two window manager steps, this acts from outside the program, so isProgramStep()
// is false for it. The cases that use these steps are limited to the openbox desktop.
SequenceStep windowManagerMinimises(char window)
{
    return {SequenceStep::windowManagerMinimises, window};
}
// The window may be an icon: WindowManagerActivatesTheIcon minimises A first and then expects its
// activation with the minimised flag, followed by SC_RESTORE.
SequenceStep windowManagerActivates(char window)
{
    return {SequenceStep::windowManagerActivates, window};
}

// The letter is the window that is left, not the one that is reached: windowManagerSwitches('A')
// has Alt go down in A and ends with B active.
SequenceStep windowManagerSwitches(char window)
{
    return {SequenceStep::windowManagerSwitches, window};
}

namespace {

// The key goes down in A, is held and comes up again.
SequenceCase heldAlone(const char* name, UINT virtualKey, DWORD bits)
{
    // Showing A is the preparation, and the rows cover only the hold and the release. For Shift,
    // 0x002A0001 gives a press of 0x002A0001, repeats of 0x402A0001 and a release of 0xC02A0001.
    // The departure expects the same press and release with no repeat between them. No menu rows
    // follow, so this does not fit Alt or F10, whose release selects the menu.
    return {name,
            anyDesktop,
            {showWindow('A', SW_SHOWDEFAULT)},
            {hold(virtualKey, 1500), release(virtualKey)},
            keyHeld(WM_KEYDOWN, WM_KEYUP, virtualKey, bits),
            "active=A focus=A iconic=",
            {{anyDesktop, modifiersRepeatNotUnderX, keyDownUp(WM_KEYDOWN, WM_KEYUP, virtualKey, bits)}}};
}

}  // namespace

const std::vector<SequenceCase>& platformSequenceCases()
{
    // Preparations shared by the cases. They are copied into the table the first time it is built
    // and are not used after that.
    const std::vector<SequenceStep> showA = {showWindow('A', SW_SHOWDEFAULT)};
    // A is shown last so that it ends up active with B visible below it. Cases that expect the
    // activation to pass to B depend on this order.
    const std::vector<SequenceStep> showBothAActive = {showWindow('B', SW_SHOW), showWindow('A', SW_SHOWDEFAULT)};
    // Each case gives its name, the desktop it runs on, the steps that prepare it, the steps under
    // test, the rows these must produce, the final state as sequenceState() writes it, and any
    // departures. The rows describe the steps under test only: MinimiseByCall shows A as
    // preparation, and its table starts at WM_KILLFOCUS. A departure names a desktop, a reason and
    // the rows expected instead, and also a state where the end differs, such as "active=A focus=-
    // iconic=A".
    static const std::vector<SequenceCase> cases = {
        {"ShowAHiddenWindow",
         anyDesktop,
         {},
         {showWindow('A', SW_SHOWDEFAULT)},
         // NOTE: the model sends a window's first WM_SIZE and WM_MOVE at its creation; Wine
         // sends them once the hidden window is first shown.
         {{'A', WM_SHOWWINDOW, sent | wparam, TRUE},
          {'A', WM_ACTIVATEAPP, sent | wparam, TRUE},
          {'B', WM_ACTIVATEAPP, sent | wparam, TRUE},
          {'A', WM_NCACTIVATE, sent | wparam | lparam, TRUE, 0},
          {'A', WM_ACTIVATE, sent | wparam | lparam, WA_ACTIVE, 0},
          {'A', WM_SETFOCUS, sent | defwinproc | wparam, 0},
          {'A', WM_SIZE, sent | wparam | lparam | optional, SIZE_RESTORED, windowedClientSize},
          {'A', WM_MOVE, sent | optional}},
         "active=A focus=A iconic="},

        {"MinimiseByCall",
         anyDesktop,
         showA,
         {showWindow('A', SW_MINIMIZE)},
         minimisedThenDeactivated(sent),
         "active=- focus=- iconic=A",
         {{noWindowManager, notDeactivatedWithoutManager, minimisedStillActive(sent), "active=A focus=- iconic=A"}}},

        {"RestoreByCall",
         anyDesktop,
         showA + std::vector{showWindow('A', SW_MINIMIZE)},
         {showWindow('A', SW_RESTORE)},
         activatedThenRestored(sent),
         "active=A focus=A iconic=",
         {{noWindowManager, notDeactivatedWithoutManager, restoredStillActive(sent)}}},

        {"MinimiseBySystemCommand",
         anyDesktop,
         showA,
         {systemCommand('A', SC_MINIMIZE)},
         std::vector<MessageRow>{{'A', WM_SYSCOMMAND, sent | wparam, SC_MINIMIZE}} +
             minimisedThenDeactivated(sent | defwinproc),
         "active=- focus=- iconic=A",
         {{openbox,
           "under a window manager Wine deactivates when the focus change comes back from X, after SC_MINIMIZE has "
           "returned",
           std::vector<MessageRow>{{'A', WM_SYSCOMMAND, sent | wparam, SC_MINIMIZE}} +
               minimisedStillActive(sent | defwinproc) +
               std::vector<MessageRow>{{'A', WM_NCACTIVATE, sent | wparam | lparam, FALSE, 0},
                                       {'A', WM_ACTIVATE, sent | wparam | lparam, MAKEWPARAM(WA_INACTIVE, 1), 0},
                                       {'A', WM_ACTIVATEAPP, sent | wparam, FALSE},
                                       {'B', WM_ACTIVATEAPP, sent | wparam, FALSE}}},
          {noWindowManager, notDeactivatedWithoutManager,
           std::vector<MessageRow>{{'A', WM_SYSCOMMAND, sent | wparam, SC_MINIMIZE}} +
               minimisedStillActive(sent | defwinproc),
           "active=A focus=- iconic=A"}}},

        {"RestoreBySystemCommand",
         anyDesktop,
         showA + std::vector{systemCommand('A', SC_MINIMIZE)},
         {systemCommand('A', SC_RESTORE)},
         std::vector<MessageRow>{{'A', WM_SYSCOMMAND, sent | wparam, SC_RESTORE}} +
             activatedThenRestored(sent | defwinproc),
         "active=A focus=A iconic=",
         {{noWindowManager, notDeactivatedWithoutManager,
           std::vector<MessageRow>{{'A', WM_SYSCOMMAND, sent | wparam, SC_RESTORE}} +
               restoredStillActive(sent | defwinproc)}}},

        // SetForegroundWindow.
        {"BringToFront",
         anyDesktop,
         {showWindow('A', SW_SHOWDEFAULT), showWindow('B', SW_SHOW)},
         {bringToFront('A')},
         {{'B', WM_NCACTIVATE, sent | wparam | lparam, FALSE, A},
          {'B', WM_ACTIVATE, sent | wparam | lparam, WA_INACTIVE, A},
          {'A', WM_NCACTIVATE, sent | wparam | lparam, TRUE, B},
          {'A', WM_ACTIVATE, sent | wparam | lparam, WA_ACTIVE, B},
          {'B', WM_KILLFOCUS, sent | defwinproc | wparam, A},
          {'A', WM_SETFOCUS, sent | defwinproc | wparam, B}},
         "active=A focus=A iconic="},

        // The active window goes: the window below it is activated before it is destroyed.
        {"DestroyTheActiveWindow",
         anyDesktop,
         showBothAActive,
         {destroyWindow('A')},
         activationMovesToB(WA_ACTIVE) + std::vector<MessageRow>{{'A', WM_DESTROY, sent}},
         "active=B focus=B iconic="},

        // The window manager's Alt+Tab: Alt reaches the window, the switch is the window manager's.
        {"AltTab",
         openbox,
         showBothAActive,
         {windowManagerSwitches('A')},
         std::vector<MessageRow>{{'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_MENU, 0x20380001}} +
             activationMovesToB(WA_ACTIVE),
         "active=B focus=B iconic="},

        // The click activates as its button message leaves the queue.
        {"ClickAnInactiveWindow",
         anyDesktop,
         showBothAActive,
         {click('B', 200, 150)},
         std::vector<MessageRow>{
             {'B', WM_MOUSEACTIVATE, sent | wparam | lparam, B, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)}} +
             activationMovesToB(WA_CLICKACTIVE) +
             std::vector<MessageRow>{{'B', WM_LBUTTONDOWN, posted | wparam | lparam, MK_LBUTTON, MAKELPARAM(200, 150)},
                                     {'B', WM_LBUTTONUP, posted | wparam | lparam, 0, MAKELPARAM(200, 150)}},
         "active=B focus=B iconic=",
         {{openbox,
           "under a window manager the click reaches Wine after the window manager has given the window the "
           "focus: Wine activates it for the focus, and the button comes to an active window",
           activationMovesToB(WA_ACTIVE) +
               std::vector<MessageRow>{
                   {'B', WM_LBUTTONDOWN, posted | wparam | lparam, MK_LBUTTON, MAKELPARAM(200, 150)},
                   {'B', WM_LBUTTONUP, posted | wparam | lparam, 0, MAKELPARAM(200, 150)}}}}},

        // As openbox does it: the focus goes away first, then the window is iconified, and the
        // window below gets the focus.
        {"WindowManagerMinimises",
         openbox,
         showBothAActive,
         {windowManagerMinimises('A')},
         {{'A', WM_NCACTIVATE, sent | wparam | lparam, FALSE, 0},
          {'A', WM_ACTIVATE, sent | wparam | lparam, WA_INACTIVE, 0},
          {'A', WM_ACTIVATEAPP, sent | wparam, FALSE},
          {'B', WM_ACTIVATEAPP, sent | wparam, FALSE},
          {'A', WM_KILLFOCUS, sent | wparam, 0},
          {'A', WM_SYSCOMMAND, sent | wparam, SC_MINIMIZE},
          {'A', WM_MOVE, sent | defwinproc | lparam, 0, iconPosition},
          {'A', WM_SIZE, sent | defwinproc | wparam, SIZE_MINIMIZED},
          {'A', WM_ACTIVATEAPP, sent | wparam, TRUE},
          {'B', WM_ACTIVATEAPP, sent | wparam, TRUE},
          {'B', WM_NCACTIVATE, sent | wparam | lparam, TRUE, 0},
          {'B', WM_ACTIVATE, sent | wparam | lparam, WA_ACTIVE, 0},
          {'B', WM_SETFOCUS, sent | defwinproc | wparam, 0}},
         "active=B focus=B iconic=A"},

        // A taskbar or _NET_ACTIVE_WINDOW: the icon is activated, then the window restored.
        {"WindowManagerActivatesTheIcon",
         openbox,
         showBothAActive + std::vector{windowManagerMinimises('A')},
         {windowManagerActivates('A')},
         {{'B', WM_NCACTIVATE, sent | wparam | lparam, FALSE, A},
          {'B', WM_ACTIVATE, sent | wparam | lparam, WA_INACTIVE, A},
          {'A', WM_NCACTIVATE, sent | wparam | lparam, TRUE, B},
          {'A', WM_ACTIVATE, sent | wparam | lparam, MAKEWPARAM(WA_ACTIVE, 1), B},
          {'B', WM_KILLFOCUS, sent | wparam, A},
          {'A', WM_SETFOCUS, sent | wparam, B},
          {'A', WM_SYSCOMMAND, sent | wparam, SC_RESTORE},
          {'A', WM_QUERYOPEN, sent | defwinproc},
          {'A', WM_MOVE, sent | defwinproc},
          {'A', WM_SIZE, sent | defwinproc | wparam | lparam, SIZE_RESTORED, windowedClientSize},
          {'A', WM_ACTIVATE, sent | defwinproc | wparam | lparam, WA_ACTIVE, 0},
          // NOTE: openbox may place the frame once more when it maps the window again.
          {'A', WM_MOVE, sent | defwinproc | optional}},
         "active=A focus=A iconic="},

        // A lone Alt selects the system menu, which takes the next key-down and leaves its
        // release to the window.
        {"TapAltThenEscape",
         anyDesktop,
         showA,
         {press(VK_MENU), release(VK_MENU), press(VK_ESCAPE), release(VK_ESCAPE)},
         keyDownUp(WM_SYSKEYDOWN, WM_SYSKEYUP, VK_MENU, 0x20380001) + menuLeftByEscape(),
         "active=A focus=A iconic=",
         {{anyDesktop, noKeyboardMenuInWine,
           keyDownUp(WM_SYSKEYDOWN, WM_SYSKEYUP, VK_MENU, 0x20380001) + escapeAfterNoMenu()}}},

        // Every held key repeats at the keyboard's rate, the modifiers too.
        heldAlone("HoldShift", VK_SHIFT, 0x002A0001),
        heldAlone("HoldCtrl", VK_CONTROL, 0x001D0001),
        // Alt repeats as a system key; held alone, its release still selects the menu.
        {"HoldAltThenEscape",
         anyDesktop,
         showA,
         {hold(VK_MENU, 1500), release(VK_MENU), press(VK_ESCAPE), release(VK_ESCAPE)},
         keyHeld(WM_SYSKEYDOWN, WM_SYSKEYUP, VK_MENU, 0x20380001) + menuLeftByEscape(),
         "active=A focus=A iconic=",
         {{anyDesktop, modifiersRepeatNotUnderX,
           keyDownUp(WM_SYSKEYDOWN, WM_SYSKEYUP, VK_MENU, 0x20380001) + escapeAfterNoMenu()}}},

        // F10 is a system key of its own: its release selects the menu.
        {"TapF10ThenA",
         anyDesktop,
         showA,
         {press(VK_F10), release(VK_F10), press('A'), release('A')},
         {{'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_F10, 0x00440001},
          {'A', WM_SYSKEYUP, posted | wparam | lparam, VK_F10, static_cast<LPARAM>(0xC0440001u)},
          {'A', WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, 0},
          {'A', WM_ENTERMENULOOP, sent | defwinproc | wparam, FALSE},
          {'A', WM_EXITMENULOOP, sent | defwinproc | wparam, FALSE},
          {'A', WM_KEYUP, posted | wparam | lparam, 'A', static_cast<LPARAM>(0xC01E0001u)}},
         "active=A focus=A iconic=",
         {{anyDesktop,
           noKeyboardMenuInWine,
           {{'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_F10, 0x00440001},
            {'A', WM_SYSKEYUP, posted | wparam | lparam, VK_F10, static_cast<LPARAM>(0xC0440001u)},
            {'A', WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, 0},
            {'A', WM_KEYDOWN, posted | wparam | lparam, 'A', 0x001E0001},
            {'A', WM_CHAR, posted | wparam | lparam, 'a', 0x001E0001},
            {'A', WM_KEYUP, posted | wparam | lparam, 'A', static_cast<LPARAM>(0xC01E0001u)}}}}},

        // Shift+F10 asks for the context menu as F10 goes down, from the keyboard (lParam -1);
        // the release still selects the keyboard menu, which takes the release of Shift.
        {"ShiftF10ThenEscape",
         anyDesktop,
         showA,
         {press(VK_SHIFT), press(VK_F10), release(VK_F10), release(VK_SHIFT), press(VK_ESCAPE), release(VK_ESCAPE)},
         {{'A', WM_KEYDOWN, posted | wparam | lparam, VK_SHIFT, 0x002A0001},
          {'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_F10, 0x00440001},
          {'A', WM_CONTEXTMENU, sent | defwinproc | wparam | lparam, A, -1},
          {'A', WM_SYSKEYUP, posted | wparam | lparam, VK_F10, static_cast<LPARAM>(0xC0440001u)},
          {'A', WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, 0},
          {'A', WM_ENTERMENULOOP, sent | defwinproc | wparam, FALSE},
          {'A', WM_EXITMENULOOP, sent | defwinproc | wparam, FALSE},
          {'A', WM_KEYUP, posted | wparam | lparam, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u)}},
         "active=A focus=A iconic=",
         {{anyDesktop,
           noKeyboardMenuInWine,
           {{'A', WM_KEYDOWN, posted | wparam | lparam, VK_SHIFT, 0x002A0001},
            {'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_F10, 0x00440001},
            {'A', WM_CONTEXTMENU, sent | defwinproc | wparam | lparam, A, -1},
            {'A', WM_SYSKEYUP, posted | wparam | lparam, VK_F10, static_cast<LPARAM>(0xC0440001u)},
            {'A', WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, 0},
            {'A', WM_KEYUP, posted | wparam | lparam, VK_SHIFT, static_cast<LPARAM>(0xC02A0001u)},
            {'A', WM_KEYDOWN, posted | wparam | lparam, VK_ESCAPE, 0x00010001},
            {'A', WM_CHAR, posted | wparam | lparam, VK_ESCAPE, 0x00010001},
            {'A', WM_KEYUP, posted | wparam | lparam, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u)}}}}},

        // An unmatched mnemonic: the menu answers WM_MENUCHAR and leaves at once.
        {"AltEnter",
         anyDesktop,
         showA,
         {press(VK_MENU), press(VK_RETURN), release(VK_RETURN), release(VK_MENU)},
         {{'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_MENU, 0x20380001},
          {'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_RETURN, 0x201C0001},
          {'A', WM_SYSCHAR, posted | wparam | lparam, '\r', 0x201C0001},
          {'A', WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, '\r'},
          {'A', WM_ENTERMENULOOP, sent | defwinproc | wparam, FALSE},
          {'A', WM_MENUCHAR, sent | defwinproc | wparam, MAKEWPARAM('\r', MF_SYSMENU)},
          {'A', WM_EXITMENULOOP, sent | defwinproc | wparam, FALSE},
          {'A', WM_SYSKEYUP, posted | wparam | lparam, VK_RETURN, static_cast<LPARAM>(0xE01C0001u)},
          {'A', WM_KEYUP, posted | wparam | lparam, VK_MENU, static_cast<LPARAM>(0xC0380001u)}},
         "active=A focus=A iconic="},

        // Alt+Space opens the menu: the first Escape closes it, the second leaves. (openbox
        // keeps Alt+Space for its own window menu.)
        {"AltSpaceThenEscapeTwice",
         noWindowManager,
         showA,
         {press(VK_MENU), press(VK_SPACE), release(VK_SPACE), release(VK_MENU), press(VK_ESCAPE), release(VK_ESCAPE),
          press(VK_ESCAPE), release(VK_ESCAPE)},
         {{'A', WM_SYSKEYDOWN, posted | wparam, VK_MENU},
          {'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_SPACE, 0x20390001},
          {'A', WM_SYSCHAR, posted | wparam | lparam, ' ', 0x20390001},
          {'A', WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, ' '},
          {'A', WM_ENTERMENULOOP, sent | defwinproc | wparam, FALSE},
          {'A', WM_EXITMENULOOP, sent | defwinproc | wparam, FALSE},
          {'A', WM_KEYUP, posted | wparam | lparam, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u)}},
         "active=A focus=A iconic="},

        // The keys reach the window; default processing of the F4 press posts SC_CLOSE. (openbox
        // keeps Alt+F4 for its own close.)
        {"AltF4",
         noWindowManager,
         showA,
         {press(VK_MENU), press(VK_F4), release(VK_F4), release(VK_MENU)},
         std::vector<MessageRow>{{'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_MENU, 0x20380001},
                                 {'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_F4, 0x203E0001},
                                 {'A', WM_SYSCOMMAND, posted | wparam, SC_CLOSE}} +
             closedLastWindow(),
         "active=- focus=- iconic="},
    };
    // The table is built on the first call and lives until the program ends, so callers may keep
    // references to its cases.
    return cases;
}

const std::vector<WineExtra>& wineExtras()
{
    // The lParam tells this message from the one a real click causes. Here the low word is 5,
    // giving 0x02010005, while ClickAnInactiveWindow expects HTCLIENT, which gives 0x02010001. An
    // entry without the hit-test code would also cover the message that case is about.
    static const std::vector<WineExtra> extras = {
        {openbox, WM_MOUSEACTIVATE, MAKELPARAM(5 /* HTMENU */, WM_LBUTTONDOWN),
         "Wine asks a window with WM_MOUSEACTIVATE whether it takes the focus that the window manager offers "
         "(WM_TAKE_FOCUS), with no click"},
    };
    return extras;
}

const std::vector<UINT>& sequenceMessages()
{
    // The constructor of SequenceWindows hands this list to logOnly(), and anything else, such as
    // WM_PAINT or WM_GETMINMAXINFO, never becomes an entry. A table row for a message that is not
    // listed here could therefore not be matched; add the message first, and then check the other
    // cases, which will start to see it too.
    static const std::vector<UINT> messages = {
        WM_SHOWWINDOW,   WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE,      WM_SETFOCUS,    WM_KILLFOCUS,     WM_MOVE,
        WM_SIZE,         WM_QUERYOPEN,   WM_SYSCOMMAND, WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP,     WM_KEYDOWN,
        WM_KEYUP,        WM_SYSKEYDOWN,  WM_SYSKEYUP,   WM_CHAR,          WM_SYSCHAR,     WM_ENTERMENULOOP, WM_MENUCHAR,
        WM_EXITMENULOOP, WM_CLOSE,       WM_DESTROY,    WM_CONTEXTMENU};
    return messages;
}

// One log for the whole process, because a window procedure is a plain function and has no object
// to reach its log through. It is created on first use and outlives the windows, which still send
// messages while they are destroyed.
MessageLog& sequenceLog()
{
    static MessageLog log;
    return log;
}

namespace {

// Registration and creation must use the same class name, or the windows would not get the
// recording procedure.
constexpr const char* sequenceClass = "SequenceRecorder";

LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recording comes first so that the log keeps the order of arrival: what default processing
    // sends in turn is logged after the message that caused it. The other way round, WM_SIZE would
    // stand before the WM_SYSCOMMAND it follows from.
    sequenceLog().received(window, message, wParam, lParam);
    return sequenceLog().defaultProcessing(window, message, wParam, lParam);
}

// Both windows are 400 wide; at x = 100 and x = 700 they cover 100 to 500 and 700 to 1100, so
// neither hides the other from a click.
HWND createSequenceWindow(const char* title, int x)
{
    // WS_VISIBLE is left out, so a window stays hidden until a step shows it. Changing the style
    // or the size changes windowedClientSize: a 3-pixel border and a 2-pixel client edge on each
    // side leave 400 - 10 = 390 across, and the 19-pixel caption as well leaves 300 - 10 - 19 =
    // 271 down.
    constexpr DWORD style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    return CreateWindowExA(WS_EX_OVERLAPPEDWINDOW, sequenceClass, title, style, x, 100, 400, 300, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

SequenceWindows::SequenceWindows()
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = recordingProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = sequenceClass;
    RegisterClassExA(&windowClass);  // fails harmlessly when an earlier case registered it
    // Drops the names, the filter and the entries of an earlier case before any new window exists.
    // Names left over would be searched first, and a reused handle could then get the wrong
    // letter.
    sequenceLog() = MessageLog{};
    a_ = createSequenceWindow("SequenceA", 100);
    b_ = createSequenceWindow("SequenceB", 700);
    // The handles exist only once the windows do, so the messages of their creation are logged
    // before this under '?' and without the filter. They stay in the log until clear() is called.
    sequenceLog().name(a_, 'A');
    sequenceLog().name(b_, 'B');
    sequenceLog().logOnly(sequenceMessages());
}

SequenceWindows::~SequenceWindows()
{
    // A case may have destroyed a window itself, as DestroyTheActiveWindow and AltF4 do with A.
    // Destroying the rest still sends messages to the recording procedure, so entries that matter
    // have to be read before this runs.
    for (HWND window : {a_, b_})
        if (IsWindow(window))
            DestroyWindow(window);
}

// Must name the same kinds as the switch in runProgramStep(); a kind added to one of them belongs
// in the other.
bool isProgramStep(const SequenceStep& step)
{
    return step.kind == SequenceStep::show || step.kind == SequenceStep::systemCommand ||
           step.kind == SequenceStep::destroy;
}

// Carries out the steps that are plain Win32 calls and returns false for any other kind without
// doing anything. The true says only that the step was of such a kind, since the results of the
// calls are dropped.
bool runProgramStep(const SequenceStep& step, const SequenceWindows& windows)
{
    switch (step.kind) {
    case SequenceStep::show:
        ShowWindow(windows[step.window], static_cast<int>(step.value));
        return true;
    case SequenceStep::systemCommand:
        // Sent and not posted: the tables expect this WM_SYSCOMMAND as sent, and the call returns
        // only after default processing has finished the command.
        SendMessageA(windows[step.window], WM_SYSCOMMAND, step.value, 0);
        return true;
    case SequenceStep::destroy:
        DestroyWindow(windows[step.window]);
        return true;
    default:
        return false;
    }
}

// Writes the state in the exact form of the cases' strings. GetActiveWindow and GetFocus answer
// for the calling thread, so this has to run on the thread that created the windows; on another
// one both would read '-'.
std::string sequenceState(const SequenceWindows& windows)
{
    const auto letter = [&](HWND window) {
        // '-' stands for no window and '?' for a window that is neither of the two, so a focus
        // that strayed elsewhere does not pass for a lost one.
        return window == nullptr ? '-' : window == windows['A'] ? 'A' : window == windows['B'] ? 'B' : '?';
    };
    std::string state =
        std::string("active=") + letter(GetActiveWindow()) + " focus=" + letter(GetFocus()) + " iconic=";
    // A is always looked at before B, so two icons read "iconic=AB" and none leaves the text
    // ending at the equals sign. A window that the case destroyed is skipped.
    for (char name : {'A', 'B'})
        if (IsWindow(windows[name]) && IsIconic(windows[name]))
            state += name;
    return state;
}
