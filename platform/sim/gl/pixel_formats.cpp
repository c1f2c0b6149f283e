// Pixel formats of the sim driver: the personality's list, SetPixelFormat and SwapBuffers,
// and the record of the attribute lists that a test reads back. The model chooses among the
// formats; this side only describes them.
#include "fake_gl.h"

#include "platform/driver/wgl_names.h"
#include "sim/journal.h"

#include <sstream>
#include <string>

namespace sim {

namespace {

using fake::world;

// An attribute list with its terminating 0, as the call was given it.
std::vector<int> listOf(const int* attributes)
{
    std::vector<int> list;
    for (const int* attribute = attributes; attribute != nullptr; attribute += 2) {
        list.push_back(attribute[0]);
        if (attribute[0] == 0)
            break;
        list.push_back(attribute[1]);
    }
    return list;
}

int attributeValue(const std::vector<int>& list, int name)
{
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        if (list[i] == name)
            return list[i + 1];
    }
    return -1;
}

std::string describeQuery(const std::vector<int>& list)
{
    const int colorSamples = attributeValue(list, platform::wgl::colorSamplesNV);
    const int samples = attributeValue(list, platform::wgl::samples);
    if (colorSamples >= 0)
        return "color=" + std::to_string(colorSamples) + " coverage=" + std::to_string(samples);
    if (samples >= 0)
        return "samples=" + std::to_string(samples);
    return {};
}

std::string describeList(const std::vector<int>& list)
{
    std::ostringstream text;
    for (std::size_t i = 0; i < list.size(); ++i)
        text << (i ? " " : "") << list[i];
    return text.str();
}

}  // namespace

const std::vector<platform::PixelFormat>& SimGl::pixelFormats()
{
    return world().personality.pixelFormats;
}

bool SimGl::setPixelFormat(HWND window, int format)
{
    world().windowFormats[window] = format;
    return true;
}

bool SimGl::swapBuffers(HWND window)
{
    if (world().windowFormats.count(window) == 0)
        return false;
    ++world().state.swapCount;
    return true;
}

bool SimGl::setSwapInterval(HWND window, int interval)
{
    if (world().windowFormats.count(window) == 0)
        return false;
    world().state.swapIntervals[window] = interval;
    return true;
}

void SimGl::recordAttributeList(platform::StandIn function, const int* attributes)
{
    std::vector<int> list = listOf(attributes);
    const bool query = function == platform::StandIn::wglChoosePixelFormatARB;
    if (journal().enabled())
        journal().record(platform::nameOf(function), query ? describeQuery(list) : describeList(list));
    (query ? world().state.pixelFormatQueries : world().state.contextAttributeLists).push_back(std::move(list));
}

}  // namespace sim
