// WGL contexts over GLX: legacy and attribute-list contexts on a window's FBConfig, making
// them current (a legacy one only once GL can reach it), the WGL extension names that the
// GLX extensions stand for, procedure addresses, and the buffer swap. Context sharing
// through wglShareLists is left out.
#include "x11_driver.h"
#include "platform/driver/diagnostics.h"
#include "platform/driver/wgl_names.h"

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

glx::Context asGlx(NativeContext context)
{
    return static_cast<glx::Context>(context);
}

}  // namespace

glx::FBConfig X11Driver::configOf(HWND handle)
{
    const HostWindow* window = findWindow(handle);
    if (!window || !window->pixelFormat)
        return nullptr;
    return configs()[static_cast<std::size_t>(window->pixelFormat - 1)];
}

bool X11Driver::glxOffers(const char* extension)
{
    const char* list = glx::library().glXQueryExtensionsString(display(), connection().screen());
    std::istringstream names(list ? list : "");
    for (std::string name; names >> name;)
        if (name == extension)
            return true;
    return false;
}

NativeContext X11Driver::createContext(HWND window)
{
    const glx::FBConfig config = configOf(window);
    if (!config)
        return nullptr;
    glx::Context context = nullptr;
    Display* x = display();
    withoutXErrors(x, [&] { context = glx::library().glXCreateNewContext(x, config, glx::rgbaType, nullptr, True); });
    if (context)
        contexts_[context] = ContextRecord{config, true};
    return context;
}

NativeContext X11Driver::createContextAttribs(HWND window, NativeContext share, const ContextRequest& request)
{
    const glx::FBConfig config = configOf(window);
    const auto create = reinterpret_cast<glx::CreateContextAttribsFunction>(
        glx::library().glXGetProcAddressARB(reinterpret_cast<const unsigned char*>("glXCreateContextAttribsARB")));
    if (!config || !create || !glxOffers("GLX_ARB_create_context"))
        return nullptr;
    std::vector<int> attributes = {glx::contextMajorVersion, request.majorVersion, glx::contextMinorVersion,
                                   request.minorVersion,     glx::contextFlags,    request.flags};
    if (request.profileMask)
        attributes.insert(attributes.end(), {glx::contextProfileMask, request.profileMask});
    if (request.resetNotification)
        attributes.insert(attributes.end(), {glx::contextResetNotificationStrategy, request.resetNotification});
    attributes.push_back(0);
    glx::Context context = nullptr;
    Display* x = display();
    // NOTE: a version the driver refuses comes as an X error (GLXBadFBConfig, BadMatch), not only as null.
    const bool accepted =
        withoutXErrors(x, [&] { context = create(x, config, asGlx(share), True, attributes.data()); });
    if (!accepted && context) {
        glx::library().glXDestroyContext(x, context);
        context = nullptr;
    }
    if (context)
        contexts_[context] = ContextRecord{config, false};
    return context;
}

// NOTE: binding a context gives its drawable buffers: for a large multisampled window the
// dearest step of start-up, paid again when the program's own context is bound. A legacy
// context made current on a window of its own FBConfig cannot be refused, so it is bound
// only when GL can reach it: a GL 1.1 call, a GL entry point handed out, a swap. A context
// that is only asked for the WGL extension functions is never bound. Once GL entry points
// are out, any call through them could reach GLX's current context, so every context is
// bound at once from then on; and only while GLX has none current, so none is left behind.
bool X11Driver::bindsLater(const ContextRecord& context, glx::FBConfig windowConfig) const
{
    return context.legacy && context.config == windowConfig && !glEntryPointsHandedOut_ && !boundContext_;
}

void X11Driver::unbind()
{
    if (boundContext_)
        glx::library().glXMakeCurrent(display(), None, nullptr);
    boundContext_ = nullptr;
    unboundContext_ = nullptr;
    currentDrawable_ = None;
    destroyRetiredWindows();
}

void X11Driver::bindCurrentContext()
{
    const glx::Context context = unboundContext_;
    unboundContext_ = nullptr;
    if (!context)
        return;
    Display* x = display();
    bool made = false;
    const bool clean = withoutXErrors(x, [&] { made = glx::library().glXMakeCurrent(x, currentDrawable_, context); });
    if (made && clean) {
        boundContext_ = context;
        return;
    }
    diagnostic(Diagnostic::legacyContextRefused);
    glx::library().glXMakeCurrent(x, None, nullptr);
}

bool X11Driver::makeCurrent(HWND window, NativeContext context)
{
    if (!context) {
        unbind();
        return true;
    }
    const HostWindow* host = findWindow(window);
    const auto record = contexts_.find(asGlx(context));
    if (!host || record == contexts_.end())
        return false;
    const ::Window drawable = host->xWindow;
    if (bindsLater(record->second, configOf(window))) {
        unboundContext_ = record->first;
        currentDrawable_ = drawable;
        destroyRetiredWindows();
        return true;
    }
    Display* x = display();
    const glx::Library& gl = glx::library();
    bool made = false;
    const bool clean = withoutXErrors(x, [&] { made = gl.glXMakeCurrent(x, drawable, record->first); });
    unboundContext_ = nullptr;
    if (!made || !clean) {
        gl.glXMakeCurrent(x, None, nullptr);
        boundContext_ = nullptr;
        currentDrawable_ = None;
        destroyRetiredWindows();
        return false;
    }
    boundContext_ = record->first;
    currentDrawable_ = drawable;
    destroyRetiredWindows();
    return true;
}

bool X11Driver::deleteContext(NativeContext context)
{
    if (!contexts_.erase(asGlx(context)))
        return false;
    if (unboundContext_ == asGlx(context))
        unboundContext_ = nullptr;
    glx::library().glXDestroyContext(display(), asGlx(context));
    return true;
}

const char* X11Driver::wglExtensions(HWND)
{
    if (!wglExtensionsBuilt_) {
        wglExtensionsBuilt_ = true;
        for (const ExtensionTwin& twin : extensionTwins) {
            if (twin.glx && !glxOffers(twin.glx))
                continue;
            if (!wglExtensions_.empty())
                wglExtensions_ += ' ';
            wglExtensions_ += twin.wgl;
        }
    }
    return wglExtensions_.c_str();
}

PROC X11Driver::procAddress(const char* name, PROC modelAnswer)
{
    if (std::strncmp(name, "wgl", 3) == 0)
        return modelAnswer;
    if (unboundContext_)
        bindCurrentContext();
    glEntryPointsHandedOut_ = true;
    // NOTE: Mesa answers any name that starts with "gl", whether it knows the function or not.
    return reinterpret_cast<PROC>(glx::library().glXGetProcAddressARB(reinterpret_cast<const unsigned char*>(name)));
}

bool X11Driver::swapBuffers(HWND handle)
{
    const HostWindow* window = findWindow(handle);
    if (!window || !window->pixelFormat || window->xWindow == None)
        return false;
    if (unboundContext_)
        bindCurrentContext();
    glx::library().glXSwapBuffers(display(), window->xWindow);
    return true;
}

}  // namespace platform::x11
