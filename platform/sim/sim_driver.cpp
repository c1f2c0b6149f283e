// The sim driver's window-and-input side: screen, time, windows, input delivery, images; and
// its call hook, which journals every call and makes the scripted ones fail.
#include "gl/sim_gl.h"
#include "sim/gl.h"
#include "sim_driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace sim {

// Answers the model as a scripted host, out of one SimState shared by the call hook, the driver
// and the test API. The hook journals calls and decides which ones fail; the driver's methods give
// the scripted answers and store what the program asked for. Polling and waiting run the queued
// closures that feed events into the model. The state is built on first use, so it is ready even
// during static initialisation.
SimState& simState()
{
    static SimState state;
    return state;
}

bool SimCalls::refuses(platform::StandIn function, const char* detail, const int* attributes)
{
    const char* name = platform::nameOf(function);
    // GL functions are journaled by the GL side after they ran, with their arguments and result.
    Journal& calls = journal();
    // These two go to the sim GL with their attribute lists. The prefix test below leaves out only
    // names that begin with "gl", so other wgl calls are journaled here.
    if (function == platform::StandIn::wglChoosePixelFormatARB ||
        function == platform::StandIn::wglCreateContextAttribsARB)
        gl().recordAttributeList(function, attributes);
    else if (calls.enabled() && std::strncmp(name, "gl", 2) != 0)
        calls.record(name, detail ? detail : "");
    SimState& sim = simState();
    const auto index = static_cast<std::size_t>(function);
    // Checked after journaling, so a refused call is recorded too. A permanent failure is tested
    // first and uses up no failNext count.
    if (sim.failAlways[index])
        return true;
    if (sim.failNext[index] == 0)
        return false;
    --sim.failNext[index];
    return true;
}

namespace {

// Must stay above hookInstalled: objects in one file are initialised in the order of their
// definitions, and the model is given this one's address.
SimCalls hook;
// NOTE: installed during static initialisation, before any test (or static object) calls the model.
[[maybe_unused]] const bool hookInstalled = (platform::installCallHook(&hook), true);

}  // namespace

std::vector<platform::Monitor> SimDriver::monitors()
{
    return simState().monitors.monitors;
}

DWORD SimDriver::osMajorVersion()
{
    return simState().osMajor;
}

std::int64_t SimDriver::performanceCounter()
{
    SimState& sim = simState();
    if (!sim.scriptedCounter.empty()) {
        // A scripted value becomes the counter itself, so later advances start from it: after a
        // scripted 200, the next read with the default advance answers 16200.
        sim.counter = sim.scriptedCounter.front();
        sim.scriptedCounter.pop_front();
    } else {
        sim.counter += sim.advance;
    }
    return sim.counter;
}

std::int64_t SimDriver::performanceFrequency()
{
    return simState().frequency;
}

bool SimDriver::createWindow(const platform::WindowState& window)
{
    simState().windows[window.handle] = window;
    return true;
}

void SimDriver::destroyWindow(HWND window)
{
    simState().windows.erase(window);
}

void SimDriver::windowChanged(const platform::WindowState& window)
{
    simState().windows[window.handle] = window;
}

bool SimDriver::activateWindow(const platform::WindowState&)
{
    return simState().activateOnShow;
}

void SimDriver::setCursorVisible(bool visible)
{
    simState().cursorVisible = visible;
}

bool SimDriver::registerRawMouse(HWND target)
{
    simState().rawMouseRegistrations.push_back(target);
    return true;
}

int SimDriver::messageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    simState().messageBoxes.push_back({owner, caption, text, type});
    return IDOK;
}

void SimDriver::pollEvents()
{
    SimState& sim = simState();
    // The step runs before the input is counted below, so input it scripts is delivered in this
    // same poll.
    if (!sim.pollSteps.empty()) {
        const std::function<void()> step = std::move(sim.pollSteps.front());
        sim.pollSteps.pop_front();
        step();
    }
    // Input that a delivery scripts (a step feeding more input) waits for the next poll.
    for (std::size_t count = sim.pendingInput.size(); count && !sim.pendingInput.empty(); --count) {
        // Taken off the queue before it runs, because a delivery may add to the queue or empty it.
        // The loop's test for an empty queue covers the second case.
        const std::function<void()> delivery = std::move(sim.pendingInput.front());
        sim.pendingInput.pop_front();
        delivery();
    }
}

void SimDriver::waitEvents()
{
    SimState& sim = simState();
    // With something pending the wait ends at once and uses up no wait step.
    if (!sim.pendingInput.empty() || !sim.pollSteps.empty())
        return;
    if (sim.waitSteps.empty()) {
        std::fprintf(stderr, "sim: WaitMessage would block for ever\n");
        std::abort();
    }
    const std::function<void()> step = std::move(sim.waitSteps.front());
    sim.waitSteps.pop_front();
    step();
}

bool SimDriver::acquireDC(HWND)
{
    return true;
}

bool SimDriver::decodeImage(const std::string& hostPath, platform::DecodedImage& image)
{
    SimState& sim = simState();
    auto scripted = sim.images.find(hostPath);
    // A scripted picture wins over the file system, so it is found even where no file exists.
    if (scripted != sim.images.end()) {
        image = scripted->second;
        return true;
    }
    // Only tests that the file opens; its contents are not read.
    if (!std::ifstream(hostPath, std::ios::binary))
        return false;
    image = platform::DecodedImage{2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}};
    return true;
}

int SimDriver::lockedStride(int width)
{
    const SimState& sim = simState();
    // A width of 3 with 4 padding bytes gives 16, or -16 when bottom-up.
    const int stride = width * 4 + sim.lockPadding;
    return sim.lockBottomUp ? -stride : stride;
}

}  // namespace sim

platform::WindowDriver& platform::windowDriver()
{
    static sim::SimDriver driver;
    return driver;
}

platform::GlDriver& platform::glDriver()
{
    return sim::gl();
}
