// Runs the platform sequence cases (tests/support/platform_sequence_cases.h) on a real Win32
// (Wine) and checks each against its table: the program's own steps are its calls, the
// host's (keys, a click, the window manager's acts) are real X events that
// tools/run-sequence-probe.sh makes when the probe asks for them.
//   sequence_probe DESKTOP SIGNALS [--record]
// DESKTOP is none or openbox: the cases of that desktop run, and a departure listed for it
// is what Wine is checked against. SIGNALS is a folder (a Windows path) where the script
// leaves the file N once it has done request N. The probe writes, one per line:
//   do N keys TITLE down:KEYSYM up:KEYSYM ...   press and release keys, TITLE's window active;
//                                               hold:MS after a press holds the key that long
//   do N click X Y                              the left button at a screen point
//   do N minimise TITLE | do N activate TITLE   the window manager's iconify, _NET_ACTIVE_WINDOW
//   ok NAME | FAIL NAME | note NAME             each case's result, a report under FAIL and note
//   note ...                                    at the end, the Wine extras left out
// With --record it also writes every message of each case (but painting, hit testing and
// the like), to read what Wine does when a case is written.
#include "support/platform_sequence_cases.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

std::string desktopName;
unsigned desktop = 0;
std::string signals;
bool record = false;

// A case settles once no logged message arrived for this long.
constexpr DWORD quietMs = 400;
// A request that has not been done by then fails the case.
constexpr DWORD requestTimeoutMs = 10000;
constexpr UINT tickMs = 20;

const char* keysym(UINT virtualKey)
{
    switch (virtualKey) {
    case VK_MENU:
        return "Alt_L";
    case VK_RETURN:
        return "Return";
    case VK_SPACE:
        return "space";
    case VK_ESCAPE:
        return "Escape";
    case VK_F4:
        return "F4";
    case VK_TAB:
        return "Tab";
    case VK_F10:
        return "F10";
    case VK_SHIFT:
        return "Shift_L";
    case VK_CONTROL:
        return "Control_L";
    case 'A':
        return "a";
    default:
        return nullptr;
    }
}

bool isNoise(UINT message)
{
    switch (message) {
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_SYNCPAINT:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_GETICON:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_GETOBJECT:
    case WM_IME_SETCONTEXT:
    case WM_IME_NOTIFY:
    case WM_NCMOUSELEAVE:
    case WM_MOUSELEAVE:
    case WM_TIMER:
        return true;
    default:
        return message >= 0xC000;  // registered messages
    }
}

// How often each of wineExtras() was left out.
std::vector<int> extrasLeftOut(wineExtras().size());

bool isWineExtra(const MessageLog::Entry& entry)
{
    for (std::size_t i = 0; i < wineExtras().size(); ++i) {
        const WineExtra& extra = wineExtras()[i];
        if ((extra.desktops & desktop) && extra.message == entry.message &&
            static_cast<DWORD>(extra.lParam) == static_cast<DWORD>(entry.lParam)) {
            ++extrasLeftOut[i];
            return true;
        }
    }
    return false;
}

bool isKeyStep(const SequenceStep& step)
{
    return step.kind == SequenceStep::key || step.kind == SequenceStep::holdKey;
}

const char* titleOf(char letter)
{
    return letter == 'B' ? "SequenceB" : "SequenceA";
}

// One case, from creating its windows to its result.
class CaseRun {
public:
    explicit CaseRun(const SequenceCase& sequence) : case_(sequence), windows_(std::make_unique<SequenceWindows>())
    {
        if (record)
            sequenceLog().logOnly({});
        std::printf("== %s\n", case_.name);
        std::fflush(stdout);
    }

    // Advances as far as it can now; true once the case has reported.
    bool advance()
    {
        const DWORD now = GetTickCount();
        if (request_) {
            if (GetFileAttributesA((signals + "\\" + std::to_string(request_)).c_str()) == INVALID_FILE_ATTRIBUTES) {
                if (now - requestedAt_ < requestTimeoutMs)
                    return false;
                failure_ = "request " + std::to_string(request_) + " was not done";
            }
            request_ = 0;
            markActivity(now);
        }
        if (sequenceLog().entries().size() != seen_) {
            seen_ = sequenceLog().entries().size();
            markActivity(now);
        }
        if (now - lastActivity_ < quietMs)
            return false;
        // Settled: the next steps, or the next phase.
        const std::vector<SequenceStep>& steps = inAction_ ? case_.action : case_.setup;
        if (next_ < steps.size()) {
            perform(steps);
            markActivity(GetTickCount());
            return false;
        }
        if (!inAction_) {
            inAction_ = true;
            next_ = 0;
            sequenceLog().clear();
            seen_ = 0;
            return false;
        }
        report();
        return true;
    }

private:
    void markActivity(DWORD now) { lastActivity_ = now; }

    void ask(const std::string& what)
    {
        request_ = ++requests_;
        requestedAt_ = GetTickCount();
        std::printf("do %u %s\n", request_, what.c_str());
        std::fflush(stdout);
    }

    // Runs the next step, or the next run of key steps as one request.
    void perform(const std::vector<SequenceStep>& steps)
    {
        const SequenceStep& step = steps[next_];
        HWND window = (*windows_)[step.window];
        if (runProgramStep(step, *windows_)) {
            ++next_;
            return;
        }
        switch (step.kind) {
        case SequenceStep::bringToFront:
            SetForegroundWindow(window);
            ++next_;
            return;
        case SequenceStep::key:
        case SequenceStep::holdKey: {
            std::string keys =
                std::string("keys ") + (GetActiveWindow() == (*windows_)['B'] ? "SequenceB" : "SequenceA");
            for (; next_ < steps.size() && isKeyStep(steps[next_]); ++next_) {
                const char* name = keysym(steps[next_].value);
                if (!name) {
                    failure_ = "no keysym for virtual key " + std::to_string(steps[next_].value);
                    continue;
                }
                keys += std::string(steps[next_].down ? " down:" : " up:") + name;
                if (steps[next_].kind == SequenceStep::holdKey)
                    keys += " hold:" + std::to_string(steps[next_].milliseconds);
            }
            ask(keys);
            return;
        }
        case SequenceStep::click: {
            POINT point{step.x, step.y};
            ClientToScreen(window, &point);
            ask("click " + std::to_string(point.x) + " " + std::to_string(point.y));
            break;
        }
        case SequenceStep::windowManagerMinimises:
            ask(std::string("minimise ") + titleOf(step.window));
            break;
        case SequenceStep::windowManagerActivates:
            ask(std::string("activate ") + titleOf(step.window));
            break;
        case SequenceStep::windowManagerSwitches:
            ask(std::string("keys ") + titleOf(step.window) + " down:Alt_L down:Tab up:Tab up:Alt_L");
            break;
        default:
            failure_ = "a step this probe cannot take";
            break;
        }
        ++next_;
    }

    const WineDeparture* departure() const
    {
        for (const WineDeparture& departure : case_.wine)
            if (departure.desktops & desktop)
                return &departure;
        return nullptr;
    }

    void report()
    {
        const std::string state = sequenceState(*windows_);
        std::vector<MessageLog::Entry> entries;
        for (const MessageLog::Entry& entry : sequenceLog().entries()) {
            if (record && !isNoise(entry.message))
                std::printf(
                    "%c %s %s%s wParam=0x%llx lParam=0x%llx\n", entry.window, messageName(entry.message).c_str(),
                    entry.flags & posted ? "posted" : "sent", entry.flags & defwinproc ? " defwinproc" : "",
                    static_cast<unsigned long long>(entry.wParam), static_cast<unsigned long long>(entry.lParam));
            const auto& logged = sequenceMessages();
            if (std::find(logged.begin(), logged.end(), entry.message) != logged.end() && !isWineExtra(entry))
                entries.push_back(entry);
        }
        const std::string label = "sequences/" + desktopName + ": " + case_.name;
        const std::string platform = difference(case_.expected, case_.after, entries, state);
        const WineDeparture* wine = departure();
        if (!failure_.empty()) {
            std::printf("FAIL %s: %s\n", label.c_str(), failure_.c_str());
        } else if (!wine) {
            print(platform.empty() ? "ok  " : "FAIL", label, "", platform);
        } else if (platform.empty()) {
            print("ok  ", label, std::string(" (Wine used to depart here: ") + wine->why + ")", "");
        } else if (wine->rows.empty()) {
            print("note", label, std::string(": known Wine behaviour, ") + wine->why, platform);
        } else {
            const std::string departed =
                difference(wine->rows, wine->after ? wine->after : case_.after, entries, state);
            print(departed.empty() ? "ok  " : "FAIL", label, std::string(" (as Wine departs: ") + wine->why + ")",
                  departed.empty() ? "" : platform + departed);
        }
        std::fflush(stdout);
    }

    std::string difference(const std::vector<MessageRow>& rows, const char* after,
                           const std::vector<MessageLog::Entry>& entries, const std::string& state) const
    {
        std::string text = sequenceDifference(rows, entries, case_.name);
        if (state != after)
            text += "the state is \"" + state + "\", not \"" + after + "\"\n";
        return text;
    }

    static void print(const char* verdict, const std::string& label, const std::string& why, const std::string& report)
    {
        std::printf("%s %s%s\n", verdict, label.c_str(), why.c_str());
        if (!report.empty())
            std::printf("%s", report.c_str());
    }

    const SequenceCase& case_;
    std::unique_ptr<SequenceWindows> windows_;
    bool inAction_ = false;
    std::size_t next_ = 0;
    std::size_t seen_ = 0;
    DWORD lastActivity_ = GetTickCount();
    unsigned request_ = 0;
    DWORD requestedAt_ = 0;
    std::string failure_;
    static unsigned requests_;
};

unsigned CaseRun::requests_ = 0;

std::unique_ptr<CaseRun> running;
std::size_t nextCase = 0;
bool inTick = false;

// From a thread timer, so that the cases go on inside modal loops (the menus) as well.
void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (inTick)
        return;
    inTick = true;
    const std::vector<SequenceCase>& cases = platformSequenceCases();
    if (running && running->advance())
        running.reset();
    while (!running && nextCase < cases.size()) {
        const SequenceCase& sequence = cases[nextCase++];
        if (sequence.desktops & desktop)
            running = std::make_unique<CaseRun>(sequence);
    }
    if (!running) {
        for (std::size_t i = 0; i < wineExtras().size(); ++i)
            if (extrasLeftOut[i])
                std::printf("note sequences/%s: %s left out of Wine's log %d times: %s\n", desktopName.c_str(),
                            messageName(wineExtras()[i].message).c_str(), extrasLeftOut[i], wineExtras()[i].why);
        std::printf("== end\n");
        std::fflush(stdout);
        PostQuitMessage(0);
    }
    inTick = false;
}

LRESULT CALLBACK noteRetrieved(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE)
        sequenceLog().retrieved(*reinterpret_cast<const MSG*>(lParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || (std::strcmp(argv[1], "none") != 0 && std::strcmp(argv[1], "openbox") != 0)) {
        std::fprintf(stderr, "usage: sequence_probe none|openbox SIGNALS [--record]\n");
        return 2;
    }
    desktopName = argv[1];
    desktop = desktopName == "none" ? noWindowManager : openbox;
    signals = argv[2];
    record = argc == 4 && std::strcmp(argv[3], "--record") == 0;

    SetWindowsHookExA(WH_GETMESSAGE, noteRetrieved, nullptr, GetCurrentThreadId());
    SetTimer(nullptr, 0, tickMs, tick);
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
