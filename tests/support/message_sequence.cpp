// The recording side of MessageLog and the comparison of a log with its table.
#include "support/message_sequence.h"

#include "support/sequence_report.h"

#include <algorithm>
#include <cstdio>

namespace {

// The messages a report names; others show as numbers.
// clang-format off
#define SEQUENCE_MESSAGE_NAMES(X) \
    X(WM_CREATE) \
    X(WM_DESTROY) \
    X(WM_MOVE) \
    X(WM_SIZE) \
    X(WM_ACTIVATE) \
    X(WM_SETFOCUS) \
    X(WM_KILLFOCUS) \
    X(WM_SETTEXT) \
    X(WM_PAINT) \
    X(WM_CLOSE) \
    X(WM_QUIT) \
    X(WM_QUERYOPEN) \
    X(WM_ERASEBKGND) \
    X(WM_SHOWWINDOW) \
    X(WM_ACTIVATEAPP) \
    X(WM_MOUSEACTIVATE) \
    X(WM_GETMINMAXINFO) \
    X(WM_WINDOWPOSCHANGING) \
    X(WM_WINDOWPOSCHANGED) \
    X(WM_STYLECHANGING) \
    X(WM_STYLECHANGED) \
    X(WM_NCCREATE) \
    X(WM_NCDESTROY) \
    X(WM_NCACTIVATE) \
    X(WM_INPUT) \
    X(WM_KEYDOWN) \
    X(WM_KEYUP) \
    X(WM_CHAR) \
    X(WM_SYSKEYDOWN) \
    X(WM_SYSKEYUP) \
    X(WM_SYSCHAR) \
    X(WM_SYSCOMMAND) \
    X(WM_MENUCHAR) \
    X(WM_MOUSEMOVE) \
    X(WM_LBUTTONDOWN) \
    X(WM_LBUTTONUP) \
    X(WM_RBUTTONDOWN) \
    X(WM_RBUTTONUP) \
    X(WM_MOUSEWHEEL) \
    X(WM_ENTERMENULOOP) \
    X(WM_EXITMENULOOP) \
    X(WM_CONTEXTMENU) \
    X(WM_USER)
// clang-format on
std::string hex(unsigned long long value)
{
    // Room for the 0x, sixteen digits of a 64-bit value and the terminator, nineteen characters in
    // all.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", value);
    return text;
}

// Leaves out the wparam and lparam bits, because the callers print the values themselves: sent |
// defwinproc | wparam reads "sent|defwinproc".
std::string flagsText(unsigned flags)
{
    std::string text;
    for (const auto& [flag, name] :
         {std::pair{sent, "sent"}, std::pair{posted, "posted"}, std::pair{defwinproc, "defwinproc"},
          std::pair{optional, "optional"}, std::pair{repeated, "repeated"}})
        if (flags & flag)
            text += std::string(text.empty() ? "" : "|") + name;
    return text;
}

std::string shown(const MessageRow& row)
{
    std::string text = std::string(1, row.window) + " " + messageName(row.message) + " " + flagsText(row.flags);
    // A parameter is printed only when the row compares it, so a value left at zero does not look
    // like an expectation.
    if (row.flags & wparam)
        text += " wParam=" + hex(row.wParam);
    if (row.flags & lparam)
        text += " lParam=" + hex(static_cast<unsigned long long>(row.lParam));
    return text;
}

std::string shown(const MessageLog::Entry& entry)
{
    return std::string(1, entry.window) + " " + messageName(entry.message) + " " + flagsText(entry.flags) +
           " wParam=" + hex(entry.wParam) + " lParam=" + hex(static_cast<unsigned long long>(entry.lParam));
}

// NOTE: lParam compares in its low 32 bits, where the platform packs its values: Wine
// sign-extends a negative WM_MOVE position into the upper half, MAKELPARAM does not.
bool matches(const MessageRow& row, const MessageLog::Entry& entry)
{
    // defwinproc is compared together with sent and posted, but only when the row names one of
    // those two. A row of plain sent refuses an entry of sent | defwinproc; a row with neither
    // takes both.
    const unsigned kind = sent | posted | defwinproc;
    const bool kindMatters = (row.flags & (sent | posted)) != 0;
    return row.window == entry.window && row.message == entry.message &&
           (!kindMatters || (row.flags & kind) == (entry.flags & kind)) &&
           (!(row.flags & wparam) || row.wParam == entry.wParam) &&
           (!(row.flags & lparam) || static_cast<DWORD>(row.lParam) == static_cast<DWORD>(entry.lParam));
}

}  // namespace

std::string messageName(UINT message)
{
// Turns each name of the list into a pair of value and spelling, so a message is added in one
// place.
#define SEQUENCE_MESSAGE_NAME(name) {name, #name},
    static const std::pair<UINT, const char*> names[] = {SEQUENCE_MESSAGE_NAMES(SEQUENCE_MESSAGE_NAME)};
#undef SEQUENCE_MESSAGE_NAME
    for (const auto& [value, name] : names)
        if (value == message)
            return name;
    // Pads to four digits, so WM_TIMER, which the list lacks, reads 0x0113.
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", message);
    return text;
}

// letterOf() takes the first pair that fits, so a window named twice keeps its earlier letter.
void MessageLog::name(HWND window, char letter)
{
    names_.emplace_back(window, letter);
}

char MessageLog::letterOf(HWND window) const
{
    for (const auto& [named, letter] : names_)
        if (named == window)
            return letter;
    return '?';
}

void MessageLog::received(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    unsigned flags = sent;
    // lParam takes no part in recognising the retrieved message. As the depth must be zero here,
    // no entry is both posted and defwinproc.
    if (retrievedPending_ && defaultDepth_ == 0 && retrieved_.hwnd == window && retrieved_.message == message &&
        retrieved_.wParam == wParam) {
        flags = posted;
        // One retrieval marks one arrival: the same message sent again while the first is being
        // handled counts as sent.
        retrievedPending_ = false;
    }
    if (defaultDepth_ > 0)
        flags |= defwinproc;
    // The filter comes after the retrieval is used up, so a posted message that is not logged
    // leaves no mark behind for a later send.
    if (!logged_.empty() && std::find(logged_.begin(), logged_.end(), message) == logged_.end())
        return;
    // A parameter that is a named window's handle reads as its letter.
    for (const auto& [named, letter] : names_) {
        if (wParam == reinterpret_cast<WPARAM>(named))
            wParam = static_cast<WPARAM>(letter);
        if (lParam == reinterpret_cast<LPARAM>(named))
            lParam = letter;
    }
    entries_.push_back({letterOf(window), message, wParam, lParam, flags});
}

LRESULT MessageLog::defaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A count and not a flag, since the procedure may come back here for a message that default
    // processing sent; the inner return must not end the marking for the rest of the outer call.
    ++defaultDepth_;
    const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
    --defaultDepth_;
    return result;
}

void MessageLog::retrieved(const MSG& message)
{
    retrieved_ = message;
    retrievedPending_ = true;
}

bool MessageLog::pump()
{
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Messages still queued behind the quit message stay there.
        if (message.message == WM_QUIT)
            return false;
        TranslateMessage(&message);
        // Marked just before the dispatch. A character message that TranslateMessage posts is
        // fetched in a later round and gets its own mark.
        retrieved(message);
        DispatchMessageA(&message);
        // A message that reached no recording procedure must not make a later send look posted.
        retrievedPending_ = false;
    }
    return true;
}

std::string sequenceDifference(const std::vector<MessageRow>& expected, const std::vector<MessageLog::Entry>& actual,
                               const std::string& what)
{
    // matches() ignores optional and repeated, so the report asks about them through functions of
    // their own.
    return sequenceReport(
        expected, actual, what,
        [](const MessageRow& row, const MessageLog::Entry& entry) { return matches(row, entry); },
        [](const MessageRow& row) { return (row.flags & optional) != 0; },
        [](const MessageRow& row) { return (row.flags & repeated) != 0; },
        [](const MessageRow& row) { return shown(row); }, [](const MessageLog::Entry& entry) { return shown(entry); });
}
