// WGL contexts over GLX: legacy and attribute-list contexts on a window's FBConfig, making
// them current, the WGL extension names that the GLX extensions stand for, procedure
// addresses, and the buffer swap. Context sharing through wglShareLists is left out.
#include "x11_driver.h"
#include "../model/wgl_names.h"

#include <cstring>
#include <sstream>
#include <vector>

namespace platform::x11 {
namespace {

struct ExtensionTwin {
    const char* glx;  // null: offered whenever GLX 1.3 is, which FBConfigs need anyway
    const char* wgl;
};
// NOTE: only extensions whose functions the model hands out, or that add attributes alone.
constexpr ExtensionTwin extensionTwins[] = {
    {nullptr, wgl::extensionsStringExtension},
    {nullptr, wgl::pixelFormatExtension},
    {"GLX_ARB_create_context", wgl::createContextExtension},
    {"GLX_ARB_create_context_profile", "WGL_ARB_create_context_profile"},
    {"GLX_ARB_create_context_robustness", "WGL_ARB_create_context_robustness"},
    {"GLX_ARB_multisample", "WGL_ARB_multisample"},
};

glx::Context asGlx(NativeContext context) { return static_cast<glx::Context>(context); }

}  // namespace

glx::FBConfig X11Driver::configOf(HWND handle) {
    const HostWindow* window = findWindow(handle);
    if (!window || !window->pixelFormat) return nullptr;
    return configs()[static_cast<std::size_t>(window->pixelFormat - 1)];
}

bool X11Driver::glxOffers(const char* extension) {
    const char* list = glx::library().glXQueryExtensionsString(display(), connection().screen());
    std::istringstream names(list ? list : "");
    for (std::string name; names >> name;)
        if (name == extension) return true;
    return false;
}

NativeContext X11Driver::createContext(HWND window) {
    const glx::FBConfig config = configOf(window);
    if (!config) return nullptr;
    glx::Context context = nullptr;
    Display* x = display();
    withoutXErrors(x, [&] { context = glx::library().glXCreateNewContext(x, config, glx::rgbaType, nullptr, True); });
    if (context) contexts_.insert(context);
    return context;
}

NativeContext X11Driver::createContextAttribs(HWND window, NativeContext share, const ContextRequest& request) {
    const glx::FBConfig config = configOf(window);
    const auto create = reinterpret_cast<glx::CreateContextAttribsFunction>(
        glx::library().glXGetProcAddressARB(reinterpret_cast<const unsigned char*>("glXCreateContextAttribsARB")));
    if (!config || !create || !glxOffers("GLX_ARB_create_context")) return nullptr;
    std::vector<int> attributes = {glx::contextMajorVersion, request.majorVersion, glx::contextMinorVersion,
                                   request.minorVersion,     glx::contextFlags,   request.flags};
    if (request.profileMask) attributes.insert(attributes.end(), {glx::contextProfileMask, request.profileMask});
    if (request.resetNotification)
        attributes.insert(attributes.end(), {glx::contextResetNotificationStrategy, request.resetNotification});
    attributes.push_back(0);
    glx::Context context = nullptr;
    Display* x = display();
    // NOTE: a version the driver refuses comes as an X error (GLXBadFBConfig, BadMatch), not only as null.
    const bool accepted = withoutXErrors(x, [&] {
        context = create(x, config, asGlx(share), True, attributes.data());
    });
    if (!accepted && context) {
        glx::library().glXDestroyContext(x, context);
        context = nullptr;
    }
    if (context) contexts_.insert(context);
    return context;
}

bool X11Driver::makeCurrent(HWND window, NativeContext context) {
    Display* x = display();
    const glx::Library& gl = glx::library();
    if (!context) {
        gl.glXMakeCurrent(x, None, nullptr);
        currentDrawable_ = None;
        destroyRetiredWindows();
        return true;
    }
    const HostWindow* host = findWindow(window);
    if (!host || !contexts_.count(asGlx(context))) return false;
    const ::Window drawable = host->xWindow;
    bool made = false;
    const bool clean = withoutXErrors(x, [&] { made = gl.glXMakeCurrent(x, drawable, asGlx(context)); });
    if (!made || !clean) {
        gl.glXMakeCurrent(x, None, nullptr);
        currentDrawable_ = None;
        destroyRetiredWindows();
        return false;
    }
    currentDrawable_ = drawable;
    destroyRetiredWindows();
    return true;
}

bool X11Driver::deleteContext(NativeContext context) {
    if (!contexts_.erase(asGlx(context))) return false;
    glx::library().glXDestroyContext(display(), asGlx(context));
    return true;
}

const char* X11Driver::wglExtensions(HWND) {
    if (!wglExtensionsBuilt_) {
        wglExtensionsBuilt_ = true;
        for (const ExtensionTwin& twin : extensionTwins) {
            if (twin.glx && !glxOffers(twin.glx)) continue;
            if (!wglExtensions_.empty()) wglExtensions_ += ' ';
            wglExtensions_ += twin.wgl;
        }
    }
    return wglExtensions_.c_str();
}

PROC X11Driver::procAddress(const char* name, PROC modelAnswer) {
    if (std::strncmp(name, "wgl", 3) == 0) return modelAnswer;
    // NOTE: Mesa answers any name that starts with "gl", whether it knows the function or not.
    return reinterpret_cast<PROC>(glx::library().glXGetProcAddressARB(reinterpret_cast<const unsigned char*>(name)));
}

bool X11Driver::swapBuffers(HWND handle) {
    const HostWindow* window = findWindow(handle);
    if (!window || !window->pixelFormat || window->xWindow == None) return false;
    glx::library().glXSwapBuffers(display(), window->xWindow);
    return true;
}

}  // namespace platform::x11
