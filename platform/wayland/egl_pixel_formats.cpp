// Pixel formats as the EGL configs that can draw OpenGL to a window, numbered 1.. in
// eglGetConfigs order, read once into the format records that the model chooses among.
#include "egl_driver.h"
#include "platform/driver/diagnostics.h"
#include "platform/driver/wgl_names.h"
#include "wayland_connection.h"

namespace platform::wayland {

EGLDisplay EglDriver::display()
{
    if (triedDisplay_)
        return display_;
    triedDisplay_ = true;
    const egl::Library& egl = egl::library();
    if (!egl.loaded)
        return display_;
    wl_display* wayland = connection().display();
    const auto platformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(egl.eglGetProcAddress("eglGetPlatformDisplayEXT"));
    const char* clientExtensions = egl.eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    const bool platformWayland =
        clientExtensions && (std::string(clientExtensions).find("_platform_wayland") != std::string::npos);
    EGLDisplay display = platformDisplay && platformWayland
                             ? platformDisplay(EGL_PLATFORM_WAYLAND_EXT, wayland, nullptr)
                             : egl.eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(wayland));
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !egl.eglInitialize(display, &major, &minor)) {
        diagnostic(Diagnostic::eglDoesNotStart);
        return display_;
    }
    if (!egl.eglBindAPI(EGL_OPENGL_API)) {
        diagnostic(Diagnostic::eglOffersNoOpenGL);
        return display_;
    }
    const char* extensions = egl.eglQueryString(display, EGL_EXTENSIONS);
    eglExtensions_ = extensions ? extensions : "";
    display_ = display;
    presentOpaque_ = offers("EGL_EXT_present_opaque");
    return display_;
}

bool EglDriver::offers(const char* extension)
{
    return wgl::listHas(eglExtensions_.c_str(), extension);
}

int EglDriver::attribute(EGLConfig config, EGLint name)
{
    EGLint value = 0;
    egl::library().eglGetConfigAttrib(display_, config, name, &value);
    return value;
}

void EglDriver::loadConfigs()
{
    if (configsLoaded_)
        return;
    configsLoaded_ = true;
    if (display() == EGL_NO_DISPLAY)
        return;
    const egl::Library& egl = egl::library();
    EGLint count = 0;
    if (!egl.eglGetConfigs(display_, nullptr, 0, &count) || count <= 0)
        return;
    std::vector<EGLConfig> all(static_cast<std::size_t>(count));
    egl.eglGetConfigs(display_, all.data(), count, &count);
    all.resize(static_cast<std::size_t>(count));
    for (EGLConfig config : all) {
        // NOTE: only configs that draw OpenGL to a window, and of those only eight bits a
        // channel, as a desktop of the platform's offers: asked for 32 colour bits, the matcher
        // would otherwise take ten-bit buffers, which some compositors cannot show (weston's
        // shows them white). Each attribute is read once, the deciding ones first.
        if (!(attribute(config, EGL_SURFACE_TYPE) & EGL_WINDOW_BIT) ||
            !(attribute(config, EGL_RENDERABLE_TYPE) & EGL_OPENGL_BIT) ||
            attribute(config, EGL_COLOR_BUFFER_TYPE) != EGL_RGB_BUFFER)
            continue;
        PixelFormat format;
        format.redBits = attribute(config, EGL_RED_SIZE);
        if (format.redBits != 8 || (format.greenBits = attribute(config, EGL_GREEN_SIZE)) != 8 ||
            (format.blueBits = attribute(config, EGL_BLUE_SIZE)) != 8)
            continue;
        // NOTE: an EGL window surface is always double-buffered; it has no stereo and no
        // accumulation or auxiliary buffers.
        format.doubleBuffer = true;
        format.acceleration =
            attribute(config, EGL_CONFIG_CAVEAT) == EGL_SLOW_CONFIG ? Acceleration::none : Acceleration::full;
        format.alphaBits = attribute(config, EGL_ALPHA_SIZE);
        // NOTE: a buffer with alpha is shown opaque all the same (setPixelFormat), as the
        // platform shows a window.
        format.depthBits = attribute(config, EGL_DEPTH_SIZE);
        format.stencilBits = attribute(config, EGL_STENCIL_SIZE);
        format.samples = attribute(config, EGL_SAMPLE_BUFFERS) ? attribute(config, EGL_SAMPLES) : 0;
        format.colorSamples = format.samples;
        configs_.push_back(config);
        formats_.push_back(format);
    }
    if (formats_.empty())
        diagnostic(Diagnostic::eglOffersNoConfig);
}

const std::vector<PixelFormat>& EglDriver::pixelFormats()
{
    loadConfigs();
    return formats_;
}

}  // namespace platform::wayland
