// WGL contexts over GLX: legacy and attribute-list contexts on a window's FBConfig, making
// them current (a legacy one only once GL can reach it), the WGL extension names that the
// GLX extensions stand for, procedure addresses, the buffer swap and its interval, and the X
// windows kept while a context draws to them. Context sharing through wglShareLists is left out.
#include "glx_driver.h"
#include "platform/driver/diagnostics.h"
#include "platform/driver/wgl_names.h"

#include <cstring>
#include <vector>

namespace platform::x11 {
namespace {

// NOTE: only extensions whose functions the model hands out, or that add attributes alone. Those
// without a GLX twin come whenever GLX 1.3 does, which FBConfigs need anyway.
constexpr wgl::ExtensionTwin extensionTwins[] = {
    {nullptr, wgl::extensionsStringExtension},
    {nullptr, wgl::pixelFormatExtension},
    {"GLX_ARB_create_context", wgl::createContextExtension},
    {"GLX_ARB_create_context_profile", "WGL_ARB_create_context_profile"},
    {"GLX_ARB_create_context_robustness", "WGL_ARB_create_context_robustness"},
    {"GLX_ARB_multisample", "WGL_ARB_multisample"},
    // NOTE: offered on every server, as the platform offers it; where GLX cannot set the
    // interval the swaps go unpaced, as on a server without vertical blanks (Xvfb).
    {nullptr, wgl::swapControlExtension},
};

glx::Context asGlx(NativeContext context)
{
    return static_cast<glx::Context>(context);
}

}  // namespace

glx::FBConfig GlxDriver::configOf(HWND window)
{
    const int format = windows_.drawableOf(window).pixelFormat;
    return format ? configs()[static_cast<std::size_t>(format - 1)] : nullptr;
}

const char* GlxDriver::glxExtensions()
{
    return glx::library().glXQueryExtensionsString(display(), connection().screen());
}

NativeContext GlxDriver::createContext(HWND window)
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

NativeContext GlxDriver::createContextAttribs(HWND window, NativeContext share, const ContextRequest& request)
{
    const glx::FBConfig config = configOf(window);
    const auto create = reinterpret_cast<glx::CreateContextAttribsFunction>(
        glx::library().glXGetProcAddressARB(reinterpret_cast<const unsigned char*>("glXCreateContextAttribsARB")));
    if (!config || !create || !wgl::listHas(glxExtensions(), "GLX_ARB_create_context"))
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
bool GlxDriver::bindsLater(const ContextRecord& context, glx::FBConfig windowConfig) const
{
    return context.legacy && context.config == windowConfig && !glEntryPointsHandedOut_ && !boundContext_;
}

void GlxDriver::unbind()
{
    if (boundContext_)
        glx::library().glXMakeCurrent(display(), None, nullptr);
    boundContext_ = nullptr;
    unboundContext_ = nullptr;
    currentDrawable_ = None;
    destroyRetiredWindows();
}

void GlxDriver::bindCurrentContext()
{
    const glx::Context context = unboundContext_;
    unboundContext_ = nullptr;
    if (!context)
        return;
    Display* x = display();
    bool made = false;
    ignoringXErrors(x, [&] { made = glx::library().glXMakeCurrent(x, currentDrawable_, context); });
    if (made) {
        boundContext_ = context;
        return;
    }
    diagnostic(Diagnostic::legacyContextRefused);
    glx::library().glXMakeCurrent(x, None, nullptr);
}

bool GlxDriver::makeCurrent(HWND window, NativeContext context)
{
    if (!context) {
        unbind();
        return true;
    }
    const ::Window drawable = windows_.drawableOf(window).xWindow;
    const auto record = contexts_.find(asGlx(context));
    if (drawable == None || record == contexts_.end())
        return false;
    if (bindsLater(record->second, configOf(window))) {
        unboundContext_ = record->first;
        currentDrawable_ = drawable;
        destroyRetiredWindows();
        return true;
    }
    Display* x = display();
    const glx::Library& gl = glx::library();
    bool made = false;
    // NOTE: glXMakeCurrent answers itself whether it took, and errors of what it asks of the
    // server on the way come while it waits for the answers; nothing more needs waiting for.
    ignoringXErrors(x, [&] { made = gl.glXMakeCurrent(x, drawable, record->first); });
    unboundContext_ = nullptr;
    if (!made) {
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

bool GlxDriver::deleteContext(NativeContext context)
{
    if (!contexts_.erase(asGlx(context)))
        return false;
    if (unboundContext_ == asGlx(context))
        unboundContext_ = nullptr;
    glx::library().glXDestroyContext(display(), asGlx(context));
    return true;
}

const char* GlxDriver::wglExtensions(HWND)
{
    if (!wglExtensionsBuilt_) {
        wglExtensionsBuilt_ = true;
        wglExtensions_ = wgl::extensionString(extensionTwins, glxExtensions());
    }
    return wglExtensions_.c_str();
}

PROC GlxDriver::procAddress(const char* name, PROC modelAnswer)
{
    if (std::strncmp(name, "wgl", 3) == 0)
        return modelAnswer;
    if (unboundContext_)
        bindCurrentContext();
    glEntryPointsHandedOut_ = true;
    // NOTE: Mesa answers any name that starts with "gl", whether it knows the function or not.
    return reinterpret_cast<PROC>(glx::library().glXGetProcAddressARB(reinterpret_cast<const unsigned char*>(name)));
}

bool GlxDriver::swapBuffers(HWND window)
{
    const Drawable drawable = windows_.drawableOf(window);
    if (drawable.xWindow == None || !drawable.pixelFormat)
        return false;
    if (unboundContext_)
        bindCurrentContext();
    applySwapInterval(drawable.xWindow);
    glx::library().glXSwapBuffers(display(), drawable.xWindow);
    return true;
}

bool GlxDriver::setSwapInterval(HWND window, int interval)
{
    const ::Window xWindow = windows_.drawableOf(window).xWindow;
    if (xWindow == None)
        return false;
    swapIntervals_[xWindow] = SwapInterval{interval, false};
    return true;
}

void GlxDriver::applySwapInterval(::Window xWindow)
{
    const auto found = swapIntervals_.find(xWindow);
    if (found == swapIntervals_.end() || found->second.applied)
        return;
    const glx::Library& gl = glx::library();
    const auto procedure = [&](const char* name) {
        return gl.glXGetProcAddressARB(reinterpret_cast<const unsigned char*>(name));
    };
    Display* x = display();
    const int interval = found->second.interval;
    if (wgl::listHas(glxExtensions(), "GLX_EXT_swap_control")) {
        if (const auto set = reinterpret_cast<glx::SwapIntervalExtFunction>(procedure("glXSwapIntervalEXT")))
            ignoringXErrors(x, [&] { set(x, xWindow, interval); });
    } else if (wgl::listHas(glxExtensions(), "GLX_MESA_swap_control")) {
        // It sets the interval of the current drawable: this one's once a context draws to it.
        if (xWindow != currentDrawable_ || !boundContext_)
            return;
        if (const auto set = reinterpret_cast<glx::SwapIntervalMesaFunction>(procedure("glXSwapIntervalMESA")))
            set(static_cast<unsigned>(interval));
    }
    found->second.applied = true;
}

const Gl11Table& GlxDriver::gl11()
{
    if (unboundContext_)
        bindCurrentContext();
    return glx::library().gl11;
}

void GlxDriver::retire(::Window xWindow, Colormap colormap)
{
    Display* x = display();
    swapIntervals_.erase(xWindow);
    // NOTE: on the platform a context stays usable after its window is destroyed, until it is
    // released; GLX needs the drawable for that long.
    if (xWindow == currentDrawable_) {
        XUnmapWindow(x, xWindow);
        retiredWindows_.emplace_back(xWindow, colormap);
        return;
    }
    destroyOwnWindow(x, xWindow);
    if (colormap)
        XFreeColormap(x, colormap);
}

void GlxDriver::destroyRetiredWindows()
{
    Display* x = display();
    for (auto retired = retiredWindows_.begin(); retired != retiredWindows_.end();) {
        if (retired->first == currentDrawable_) {
            ++retired;
            continue;
        }
        destroyOwnWindow(x, retired->first);
        if (retired->second)
            XFreeColormap(x, retired->second);
        retired = retiredWindows_.erase(retired);
    }
}

}  // namespace platform::x11
