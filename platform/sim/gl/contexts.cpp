// WGL contexts of the sim driver: wglCreateContext, wglCreateContextAttribsARB,
// wglMakeCurrent, wglDeleteContext and wglGetExtensionsStringARB's answer. A context
// belongs to the pixel format of the window it was made for and can be made current
// only on a window of that format, as on the platform. Layer planes and sharing of
// objects between contexts are left out: all contexts see one set of GL objects.
#include "fake_gl.h"

#include "sim/journal.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace sim {

namespace {

using fake::Context;
using fake::world;

constexpr int majorVersionAttribute = 0x2091;
constexpr int minorVersionAttribute = 0x2092;
constexpr int layerPlaneAttribute = 0x2093;
constexpr int flagsAttribute = 0x2094;
constexpr int profileMaskAttribute = 0x9126;
constexpr int forwardCompatibleBit = 2;
constexpr int coreProfileBit = 1;

int formatOf(HWND window) {
    auto found = world().windowFormats.find(window);
    return found == world().windowFormats.end() ? 0 : found->second;
}

Context* live(platform::NativeContext handle) {
    for (const auto& context : world().contexts) {
        if (context.get() == handle) return context.get();
    }
    return nullptr;
}

platform::NativeContext addContext(HWND window, std::optional<ContextVersion> version) {
    auto context = std::make_unique<Context>();
    context->window = window;
    context->pixelFormat = formatOf(window);
    context->version = version;
    const int major = version ? version->major : 2;
    const int minor = version ? version->minor : 1;
    context->versionString = std::to_string(major) + "." + std::to_string(minor) + ".0 Sim";
    // GLSL 1.10 went with OpenGL 2.0, 1.30 with 3.0, 1.50 with 3.2.
    const int glsl = major >= 4 ? 100 * major + 10 * minor : major == 3 ? 130 + 10 * minor : 110 + 10 * minor;
    context->shadingLanguageVersion = std::to_string(glsl / 100) + "." + std::to_string(glsl % 100) + " Sim";
    world().contexts.push_back(std::move(context));
    return world().contexts.back().get();
}

// Reads an attribute list with the platform's defaults; false for an attribute the
// driver does not know or a layer plane other than the main one.
bool readVersion(const std::vector<int>& list, ContextVersion& version) {
    bool profileGiven = false;
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        const int value = list[i + 1];
        switch (list[i]) {
            case majorVersionAttribute: version.major = value; break;
            case minorVersionAttribute: version.minor = value; break;
            case flagsAttribute: version.flags = value; break;
            case profileMaskAttribute: version.profileMask = value; profileGiven = true; break;
            case layerPlaneAttribute: if (value != 0) return false; break;
            default: return false;
        }
    }
    const bool profiled = version.major > 3 || (version.major == 3 && version.minor >= 2);
    if (!profiled) version.profileMask = 0;
    else if (!profileGiven) version.profileMask = coreProfileBit;
    return true;
}

std::string describeList(const std::vector<int>& list) {
    std::ostringstream text;
    for (std::size_t i = 0; i < list.size(); ++i) text << (i ? " " : "") << list[i];
    return text.str();
}

}  // namespace

namespace fake {

bool wglFunctionOffered(const char* name) {
    const GlPersonality& personality = world().personality;
    const std::string function = name;
    if (function == "wglGetExtensionsStringARB") return personality.hasExtensionsStringARB;
    const char* extension = function == "wglCreateContextAttribsARB" ? "WGL_ARB_create_context"
                            : function == "wglChoosePixelFormatARB"  ? "WGL_ARB_pixel_format"
                                                                     : nullptr;
    if (extension == nullptr || !personality.wglExtensions) return false;
    std::istringstream names(*personality.wglExtensions);
    for (std::string listed; names >> listed;) {
        if (listed == extension) return true;
    }
    return false;
}

bool legacyProfile(const Context& context) {
    return !context.version ||
           ((context.version->flags & forwardCompatibleBit) == 0 && (context.version->profileMask & coreProfileBit) == 0);
}

}  // namespace fake

platform::NativeContext SimGl::createContext(HWND window) {
    if (world().personality.createContextFails || formatOf(window) == 0) return nullptr;
    return addContext(window, std::nullopt);
}

platform::NativeContext SimGl::createContextAttribs(HWND window, platform::NativeContext share, const int* attributes) {
    std::vector<int> list;
    for (const int* attribute = attributes; attribute != nullptr; attribute += 2) {
        list.push_back(attribute[0]);
        if (attribute[0] == 0) break;
        list.push_back(attribute[1]);
    }
    world().state.contextAttributeLists.push_back(list);
    if (journal().enabled()) journal().record("wglCreateContextAttribsARB", describeList(list));

    ContextVersion version;
    if (formatOf(window) == 0 || (share != nullptr && live(share) == nullptr) || !readVersion(list, version)) {
        return nullptr;
    }
    const auto& accepted = world().personality.contextVersions;
    if (std::find(accepted.begin(), accepted.end(), version) == accepted.end()) return nullptr;
    return addContext(window, version);
}

bool SimGl::makeCurrent(HWND window, platform::NativeContext handle) {
    if (handle == nullptr) {
        world().current = nullptr;
        return true;
    }
    Context* context = live(handle);
    // NOTE: on failure the platform leaves no context current, whatever was before.
    if (context == nullptr || world().personality.makeCurrentFails || formatOf(window) != context->pixelFormat) {
        world().current = nullptr;
        return false;
    }
    world().current = context;
    return true;
}

bool SimGl::deleteContext(platform::NativeContext handle) {
    Context* context = live(handle);
    if (context == nullptr) return false;
    if (world().current == context) world().current = nullptr;
    auto& contexts = world().contexts;
    contexts.erase(std::find_if(contexts.begin(), contexts.end(), [&](const auto& c) { return c.get() == context; }));
    return true;
}

int SimGl::liveContextCount() { return static_cast<int>(world().contexts.size()); }

const char* SimGl::extensionsStringARB(HWND) {
    const auto& extensions = world().personality.wglExtensions;
    return extensions ? extensions->c_str() : nullptr;
}

}  // namespace sim
