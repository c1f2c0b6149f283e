// WGL contexts over EGL: a window surface for each window with a pixel format, legacy and
// attribute-list contexts on its config, making them current (a legacy one only once GL can
// reach it), the WGL extension names that EGL's stand for, procedure addresses, and the buffer
// swap, paced by the window's frame callbacks at the window's swap interval. Context sharing
// through wglShareLists is left out.
#include "egl_driver.h"
#include "platform/driver/diagnostics.h"
#include "platform/driver/wgl_names.h"

#include <cstring>

namespace platform::wayland {
namespace {

// NOTE: only extensions whose functions the model hands out, or that add attributes alone; those
// without an EGL twin come whenever EGL runs. EGL 1.5 has context creation in its core;
// KHR_create_context brings robustness with it.
constexpr wgl::ExtensionTwin extensionTwins[] = {
    {nullptr, wgl::extensionsStringExtension},
    {nullptr, wgl::pixelFormatExtension},
    {"EGL_KHR_create_context", wgl::createContextExtension},
    {"EGL_KHR_create_context", "WGL_ARB_create_context_profile"},
    {"EGL_KHR_create_context", "WGL_ARB_create_context_robustness"},
    {nullptr, "WGL_ARB_multisample"},
    {nullptr, wgl::swapControlExtension},
};

}  // namespace

EGLConfig EglDriver::configOf(HWND window)
{
    const Drawable* drawable = windows_.drawableOf(window);
    return drawable && drawable->pixelFormat ? configs_[static_cast<std::size_t>(drawable->pixelFormat - 1)] : nullptr;
}

EGLSurface EglDriver::surfaceOf(HWND window)
{
    const Drawable* drawable = windows_.drawableOf(window);
    return drawable ? drawable->eglSurface : EGL_NO_SURFACE;
}

bool EglDriver::setPixelFormat(HWND window, int format)
{
    loadConfigs();
    const EGLConfig config = configs_[static_cast<std::size_t>(format - 1)];
    const PixelFormat& record = formats_[static_cast<std::size_t>(format - 1)];
    // NOTE: the compositor blends a buffer that has alpha with what lies behind the window; on
    // the platform a window is opaque whatever alpha the program leaves in it.
    wl_egl_window* native = windows_.makeEglWindow(window, record.alphaBits > 0 && !presentOpaque_);
    if (!native)
        return false;
    const EGLint opaque[] = {EGL_PRESENT_OPAQUE_EXT, EGL_TRUE, EGL_NONE};
    const EGLSurface surface = egl::library().eglCreateWindowSurface(
        display_, config, reinterpret_cast<EGLNativeWindowType>(native), presentOpaque_ ? opaque : nullptr);
    if (surface == EGL_NO_SURFACE)
        return false;
    Drawable& drawable = *windows_.drawableOf(window);
    drawable.eglSurface = surface;
    drawable.pixelFormat = format;
    return true;
}

EglDriver::Context* EglDriver::contextOf(NativeContext context)
{
    const auto found = contexts_.find(static_cast<const Context*>(context));
    return found == contexts_.end() ? nullptr : found->second.get();
}

NativeContext EglDriver::createContext(HWND window)
{
    const EGLConfig config = configOf(window);
    if (!config)
        return nullptr;
    return keep({config, true, EGL_NO_CONTEXT});
}

NativeContext EglDriver::keep(const Context& context)
{
    auto owned = std::make_unique<Context>(context);
    Context* handle = owned.get();
    contexts_[handle] = std::move(owned);
    return handle;
}

bool EglDriver::madeInEgl(Context& context)
{
    if (context.egl == EGL_NO_CONTEXT)
        context.egl = egl::library().eglCreateContext(display_, context.config, EGL_NO_CONTEXT, nullptr);
    return context.egl != EGL_NO_CONTEXT;
}

NativeContext EglDriver::createContextAttribs(HWND window, NativeContext share, const ContextRequest& request)
{
    const EGLConfig config = configOf(window);
    Context* shared = share ? contextOf(share) : nullptr;
    if (!config || !offers("EGL_KHR_create_context") || (shared && !madeInEgl(*shared)))
        return nullptr;
    // NOTE: EGL_KHR_create_context numbers its flags and profile bits as WGL does.
    std::vector<EGLint> attributes = {EGL_CONTEXT_MAJOR_VERSION_KHR, request.majorVersion,
                                      EGL_CONTEXT_MINOR_VERSION_KHR, request.minorVersion,
                                      EGL_CONTEXT_FLAGS_KHR,         request.flags};
    if (request.profileMask)
        attributes.insert(attributes.end(), {EGL_CONTEXT_OPENGL_PROFILE_MASK_KHR, request.profileMask});
    if (request.resetNotification) {
        const bool lose = request.resetNotification == 0x8252;  // WGL_LOSE_CONTEXT_ON_RESET_ARB
        attributes.insert(attributes.end(), {EGL_CONTEXT_OPENGL_RESET_NOTIFICATION_STRATEGY_KHR,
                                             lose ? EGL_LOSE_CONTEXT_ON_RESET_KHR : EGL_NO_RESET_NOTIFICATION_KHR});
    }
    attributes.push_back(EGL_NONE);
    const EGLContext made =
        egl::library().eglCreateContext(display_, config, shared ? shared->egl : EGL_NO_CONTEXT, attributes.data());
    if (made == EGL_NO_CONTEXT)
        return nullptr;
    return keep({config, false, made});
}

// NOTE: Mesa makes a context for real when it is created, and binding one gives the window its
// buffers; the platform's start-up makes legacy contexts that are only asked for the WGL
// extension functions. A legacy context made current on a window of its own config cannot be
// refused, so it is made and bound only when GL can reach it: a GL 1.1 call, a GL entry point
// handed out, a swap. Once GL entry points are out, any call through them could reach EGL's
// current context, so every context is bound at once from then on; and only while EGL has none
// bound, so none is left behind.
bool EglDriver::bindsLater(const Context& context, HWND window)
{
    return context.legacy && context.egl == EGL_NO_CONTEXT && context.config == configOf(window) &&
           !glEntryPointsHandedOut_ && !bound_;
}

bool EglDriver::bind(Context& context, HWND window)
{
    const egl::Library& egl = egl::library();
    const EGLSurface surface = surfaceOf(window);
    if (!madeInEgl(context) || !egl.eglMakeCurrent(display_, surface, surface, context.egl))
        return false;
    // NOTE: with an interval of 1 EGL's swap waits for the compositor's frame callback, which
    // never comes while the window is hidden or minimised: the program would hang there. The
    // driver waits for it itself, within a time (swapBuffers).
    egl.eglSwapInterval(display_, 0);
    bound_ = true;
    return true;
}

void EglDriver::unbind()
{
    if (display_ != EGL_NO_DISPLAY)
        egl::library().eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    bound_ = false;
    current_ = nullptr;
    currentWindow_ = nullptr;
}

void EglDriver::bindCurrentContext()
{
    if (!current_ || bound_)
        return;
    if (!bind(*current_, currentWindow_)) {
        diagnostic(Diagnostic::eglContextRefused);
        unbind();
    }
}

bool EglDriver::makeCurrent(HWND window, NativeContext handle)
{
    if (!handle) {
        unbind();
        return true;
    }
    Context* context = contextOf(handle);
    if (surfaceOf(window) == EGL_NO_SURFACE || !context)
        return false;
    if (bindsLater(*context, window)) {
        current_ = context;
        currentWindow_ = window;
        return true;
    }
    if (!bind(*context, window)) {
        unbind();
        return false;
    }
    current_ = context;
    currentWindow_ = window;
    return true;
}

bool EglDriver::deleteContext(NativeContext handle)
{
    Context* context = contextOf(handle);
    if (!context)
        return false;
    if (current_ == context)
        unbind();
    if (context->egl != EGL_NO_CONTEXT)
        egl::library().eglDestroyContext(display_, context->egl);
    contexts_.erase(context);
    return true;
}

void EglDriver::retire(HWND window, Drawable& drawable)
{
    if (drawable.eglSurface == EGL_NO_SURFACE)
        return;
    const egl::Library& egl = egl::library();
    // NOTE: on the platform a context stays usable after its window is destroyed, until it is
    // released; EGL keeps it current without a surface.
    if (currentWindow_ == window) {
        if (bound_)
            egl.eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, current_->egl);
        currentWindow_ = nullptr;
    }
    egl.eglDestroySurface(display_, drawable.eglSurface);
    drawable.eglSurface = EGL_NO_SURFACE;
    frameCallbacks_.windowGone(window);
}

const char* EglDriver::wglExtensions(HWND)
{
    if (!wglExtensionsBuilt_ && display() != EGL_NO_DISPLAY) {
        wglExtensionsBuilt_ = true;
        wglExtensions_ = wgl::extensionString(extensionTwins, eglExtensions_.c_str());
    }
    return wglExtensions_.c_str();
}

PROC EglDriver::procAddress(const char* name, PROC modelAnswer)
{
    if (std::strncmp(name, "wgl", 3) == 0)
        return modelAnswer;
    bindCurrentContext();
    glEntryPointsHandedOut_ = true;
    return reinterpret_cast<PROC>(egl::library().eglGetProcAddress(name));
}

bool EglDriver::swapBuffers(HWND window)
{
    const Drawable* drawable = windows_.drawableOf(window);
    if (!drawable || drawable->eglSurface == EGL_NO_SURFACE)
        return false;
    bindCurrentContext();
    frameCallbacks_.beforeSwap(window, windows_.drawnSurfaceOf(window), drawable->swapInterval);
    return egl::library().eglSwapBuffers(display_, drawable->eglSurface);
}

bool EglDriver::setSwapInterval(HWND window, int interval)
{
    Drawable* drawable = windows_.drawableOf(window);
    if (!drawable || drawable->eglSurface == EGL_NO_SURFACE)
        return false;
    drawable->swapInterval = interval;
    return true;
}

const Gl11Table& EglDriver::gl11()
{
    if (current_ && current_->legacy)
        return deferredGl11(*this);
    bindCurrentContext();
    return egl::library().gl11;
}

}  // namespace platform::wayland
