// The one comparison behind every sequence table, and the recording side of MessageLog.
#include "support/sequence_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

namespace {

std::string messageName(UINT message)
{
    static const std::pair<UINT, const char*> names[] = {
        {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"}, {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_SETTEXT, "WM_SETTEXT"}, {WM_PAINT, "WM_PAINT"}, {WM_CLOSE, "WM_CLOSE"}, {WM_QUIT, "WM_QUIT"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"}, {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"}, {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"}, {WM_STYLECHANGING, "WM_STYLECHANGING"},
        {WM_STYLECHANGED, "WM_STYLECHANGED"}, {WM_NCCREATE, "WM_NCCREATE"}, {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_INPUT, "WM_INPUT"}, {WM_KEYDOWN, "WM_KEYDOWN"}, {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"},
        {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"}, {WM_SYSKEYUP, "WM_SYSKEYUP"}, {WM_SYSCHAR, "WM_SYSCHAR"},
        {WM_SYSCOMMAND, "WM_SYSCOMMAND"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"}, {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
        {WM_USER, "WM_USER"},
    };
    for (const auto& [value, name] : names)
        if (value == message)
            return name;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04x", message);
    return hex;
}

std::string flagsText(unsigned flags)
{
    std::string text;
    for (const auto& [flag, name] : {std::pair{sent, "sent"}, std::pair{posted, "posted"},
                                     std::pair{defwinproc, "defwinproc"}, std::pair{optional, "optional"}})
        if (flags & flag)
            text += std::string(text.empty() ? "" : "|") + name;
    return text;
}

std::string shown(const MessageRow& row)
{
    std::string text = messageName(row.message) + " " + flagsText(row.flags);
    if (row.flags & wparam)
        text += " wParam=" + std::to_string(row.wParam);
    if (row.flags & lparam)
        text += " lParam=" + std::to_string(row.lParam);
    return text;
}

std::string shown(const MessageLog::Entry& entry)
{
    return messageName(entry.message) + " " + flagsText(entry.flags) + " wParam=" + std::to_string(entry.wParam) +
           " lParam=" + std::to_string(entry.lParam);
}

std::string shown(const CallRow& row)
{
    return row.function + (row.detail.empty() ? "" : " " + row.detail) + (row.flags & optional ? " (optional)" : "");
}

std::string shown(const sim::Call& call)
{
    return call.function + (call.detail.empty() ? "" : " " + call.detail);
}

bool matches(const MessageRow& row, const MessageLog::Entry& entry)
{
    const unsigned kind = sent | posted | defwinproc;
    const bool kindMatters = (row.flags & (sent | posted)) != 0;
    return row.message == entry.message && (!kindMatters || (row.flags & kind) == (entry.flags & kind)) &&
           (!(row.flags & wparam) || row.wParam == entry.wParam) &&
           (!(row.flags & lparam) || row.lParam == entry.lParam);
}

bool matches(const CallRow& row, const sim::Call& call)
{
    return row.function == call.function && call.detail.compare(0, row.detail.size(), row.detail) == 0;
}

// Walks the table and the log together: a row that does not match is skipped when it is
// optional and is a failure otherwise; entries left over after the table are a failure too.
template <typename Row, typename Entry>
void compare(const std::vector<Row>& expected, const std::vector<Entry>& actual, const char* what)
{
    std::size_t row = 0, entry = 0;
    while (row < expected.size()) {
        if (entry < actual.size() && matches(expected[row], actual[entry])) {
            ++row;
            ++entry;
        } else if (expected[row].flags & optional) {
            ++row;
        } else {
            break;
        }
    }
    if (row == expected.size() && entry == actual.size())
        return;
    std::string report = std::string("sequence ") + what + " differs at row " + std::to_string(row) + ", entry " +
                         std::to_string(entry) + "\nexpected:\n";
    for (std::size_t i = 0; i < expected.size(); ++i)
        report += (i == row ? "  > " : "    ") + shown(expected[i]) + "\n";
    report += "actual:\n";
    for (std::size_t i = 0; i < actual.size(); ++i)
        report += (i == entry ? "  > " : "    ") + shown(actual[i]) + "\n";
    ADD_FAILURE() << report;
}

}  // namespace

void MessageLog::received(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    unsigned flags = sent;
    if (dispatching_ && dispatching_->hwnd == window && dispatching_->message == message) {
        flags = posted;
        dispatching_ = nullptr;
    }
    if (defaultDepth_ > 0)
        flags |= defwinproc;
    entries_.push_back({window, message, wParam, lParam, flags});
}

LRESULT MessageLog::defaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++defaultDepth_;
    const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
    --defaultDepth_;
    return result;
}

bool MessageLog::pump()
{
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return false;
        TranslateMessage(&message);
        dispatching_ = &message;
        DispatchMessageA(&message);
        dispatching_ = nullptr;
    }
    return true;
}

void expectSequence(const MessageLog& log, const std::vector<MessageRow>& expected, const char* what)
{
    compare(expected, log.entries(), what);
}

void expectSequence(const std::vector<sim::Call>& calls, const std::vector<CallRow>& expected, const char* what)
{
    compare(expected, calls, what);
}

std::vector<sim::Call> callsSinceMark()
{
    std::vector<sim::Call> calls;
    for (const sim::Call& call : sim::journal().calls()) {
        if (call.function == "mark")
            calls.clear();
        else
            calls.push_back(call);
    }
    return calls;
}

std::vector<sim::Call> callsOutsideDummyWindows()
{
    std::vector<sim::Call> calls;
    bool inDummy = false;
    for (const sim::Call& call : sim::journal().calls()) {
        const bool dummyClass = call.detail == "DummyGLWindowClass";
        if (dummyClass && call.function == "RegisterClassExA")
            inDummy = true;
        else if (dummyClass && call.function == "UnregisterClassA")
            inDummy = false;
        else if (!inDummy)
            calls.push_back(call);
    }
    return calls;
}

std::vector<sim::Call> callsAmong(const std::vector<sim::Call>& calls, const std::vector<std::string>& functions)
{
    std::vector<sim::Call> picked;
    for (const sim::Call& call : calls)
        for (const std::string& function : functions)
            if (call.function == function)
                picked.push_back(call);
    return picked;
}

std::vector<sim::Call> callsStartingWith(const std::vector<sim::Call>& calls, const std::string& prefix)
{
    std::vector<sim::Call> picked;
    for (const sim::Call& call : calls)
        if (call.function.rfind(prefix, 0) == 0)
            picked.push_back(call);
    return picked;
}
