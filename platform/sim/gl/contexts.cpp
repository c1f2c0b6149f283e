// WGL contexts of the sim driver: wglCreateContext, wglCreateContextAttribsARB (the versions
// the personality accepts), wglMakeCurrent, wglDeleteContext and the WGL extension names. A
// context belongs to the pixel format of the window it was made for and can be made current
// only on a window of that format, as on the platform. Layer planes and sharing of
// objects between contexts are left out: all contexts see one set of GL objects.
#include "fake_gl.h"

#include "platform/driver/wgl_names.h"

#include <algorithm>
#include <string>

namespace sim {

namespace {

using fake::Context;
using fake::world;

int formatOf(HWND window)
{
    auto found = world().windowFormats.find(window);
    return found == world().windowFormats.end() ? 0 : found->second;
}

Context* live(platform::NativeContext handle)
{
    for (const auto& context : world().contexts) {
        if (context.get() == handle)
            return context.get();
    }
    return nullptr;
}

platform::NativeContext addContext(HWND window, std::optional<platform::ContextRequest> version)
{
    auto context = std::make_unique<Context>();
    context->window = window;
    context->pixelFormat = formatOf(window);
    context->version = version;
    const int major = version ? version->majorVersion : 2;
    const int minor = version ? version->minorVersion : 1;
    context->versionString = std::to_string(major) + "." + std::to_string(minor) + ".0 Sim";
    // GLSL 1.10 went with OpenGL 2.0, 1.30 with 3.0, 1.50 with 3.2.
    const int glsl = major >= 4 ? 100 * major + 10 * minor : major == 3 ? 130 + 10 * minor : 110 + 10 * minor;
    context->shadingLanguageVersion = std::to_string(glsl / 100) + "." + std::to_string(glsl % 100) + " Sim";
    world().contexts.push_back(std::move(context));
    return world().contexts.back().get();
}

}  // namespace

namespace fake {

bool legacyProfile(const Context& context)
{
    return !context.version || ((context.version->flags & platform::wgl::contextForwardCompatibleBit) == 0 &&
                                (context.version->profileMask & platform::wgl::contextCoreProfileBit) == 0);
}

}  // namespace fake

platform::NativeContext SimGl::createContext(HWND window)
{
    if (world().personality.createContextFails || formatOf(window) == 0)
        return nullptr;
    return addContext(window, std::nullopt);
}

platform::NativeContext SimGl::createContextAttribs(HWND window, platform::NativeContext share,
                                                    const platform::ContextRequest& request)
{
    if (formatOf(window) == 0 || (share != nullptr && live(share) == nullptr))
        return nullptr;
    const auto& accepted = world().personality.contextVersions;
    const auto sameVersion = [&](const platform::ContextRequest& listed) {
        return listed.majorVersion == request.majorVersion && listed.minorVersion == request.minorVersion &&
               listed.flags == request.flags && listed.profileMask == request.profileMask;
    };
    if (std::none_of(accepted.begin(), accepted.end(), sameVersion))
        return nullptr;
    return addContext(window, request);
}

bool SimGl::makeCurrent(HWND window, platform::NativeContext handle)
{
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

bool SimGl::deleteContext(platform::NativeContext handle)
{
    Context* context = live(handle);
    if (context == nullptr)
        return false;
    if (world().current == context)
        world().current = nullptr;
    auto& contexts = world().contexts;
    contexts.erase(std::find_if(contexts.begin(), contexts.end(), [&](const auto& c) { return c.get() == context; }));
    return true;
}

int SimGl::liveContextCount()
{
    return static_cast<int>(world().contexts.size());
}

const char* SimGl::wglExtensions(HWND)
{
    const auto& extensions = world().personality.wglExtensions;
    return extensions ? extensions->c_str() : nullptr;
}

}  // namespace sim
