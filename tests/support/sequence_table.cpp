// The one comparison behind every sequence table, and the recording side of MessageLog.
#include "support/sequence_table.h"

#include "opengl/dummy_gl_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// The messages a failure report names; others show as numbers.
#define SEQUENCE_MESSAGE_NAMES(X)                                                                                  \
    X(WM_CREATE)                                                                                                   \
    X(WM_DESTROY)                                                                                                  \
    X(WM_MOVE)                                                                                                     \
    X(WM_SIZE)                                                                                                     \
    X(WM_ACTIVATE) X(WM_SETFOCUS) X(WM_KILLFOCUS) X(WM_SETTEXT) X(WM_PAINT) X(WM_CLOSE) X(WM_QUIT) X(WM_QUERYOPEN) \
        X(WM_ERASEBKGND) X(WM_SHOWWINDOW) X(WM_ACTIVATEAPP) X(WM_MOUSEACTIVATE) X(WM_GETMINMAXINFO)                \
            X(WM_WINDOWPOSCHANGING) X(WM_WINDOWPOSCHANGED) X(WM_STYLECHANGING) X(WM_STYLECHANGED) X(WM_NCCREATE)   \
                X(WM_NCDESTROY) X(WM_NCACTIVATE) X(WM_INPUT) X(WM_KEYDOWN) X(WM_KEYUP) X(WM_CHAR) X(WM_SYSKEYDOWN) \
                    X(WM_SYSKEYUP) X(WM_SYSCHAR) X(WM_SYSCOMMAND) X(WM_MENUCHAR) X(WM_MOUSEMOVE) X(WM_LBUTTONDOWN) \
                        X(WM_LBUTTONUP) X(WM_RBUTTONDOWN) X(WM_RBUTTONUP) X(WM_MOUSEWHEEL) X(WM_ENTERMENULOOP)     \
                            X(WM_EXITMENULOOP) X(WM_USER)

std::string messageName(UINT message)
{
#define SEQUENCE_MESSAGE_NAME(name) {name, #name},
    static const std::pair<UINT, const char*> names[] = {SEQUENCE_MESSAGE_NAMES(SEQUENCE_MESSAGE_NAME)};
#undef SEQUENCE_MESSAGE_NAME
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
    std::string text = std::string(1, row.window) + " " + messageName(row.message) + " " + flagsText(row.flags);
    if (row.flags & wparam)
        text += " wParam=" + std::to_string(row.wParam);
    if (row.flags & lparam)
        text += " lParam=" + std::to_string(row.lParam);
    return text;
}

std::string shown(const MessageLog::Entry& entry)
{
    return std::string(1, entry.window) + " " + messageName(entry.message) + " " + flagsText(entry.flags) +
           " wParam=" + std::to_string(entry.wParam) + " lParam=" + std::to_string(entry.lParam);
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
    return row.window == entry.window && row.message == entry.message &&
           (!kindMatters || (row.flags & kind) == (entry.flags & kind)) &&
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
    if (dispatching_ && dispatching_->hwnd == window && dispatching_->message == message &&
        dispatching_->wParam == wParam) {
        flags = posted;
        dispatching_ = nullptr;
    }
    if (defaultDepth_ > 0)
        flags |= defwinproc;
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
        const bool dummyClass = call.detail == DummyGLWindow::className;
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
