// Pixel formats as the screen's GLX FBConfigs, numbered 1.. in glXGetFBConfigs order: the
// configs and their attributes are read once, into the format records that the model
// chooses among; setting one on a window remakes its X window with the config's visual.
#include "glx_driver.h"

#include <X11/Xutil.h>

namespace platform::x11 {

const std::vector<glx::FBConfig>& GlxDriver::configs()
{
    if (configsLoaded_)
        return configs_;
    configsLoaded_ = true;
    int count = 0;
    glx::FBConfig* list = glx::library().glXGetFBConfigs(display(), connection().screen(), &count);
    if (list) {
        configs_.assign(list, list + count);
        XFree(list);
    }
    const int screenDepth = DefaultDepth(display(), connection().screen());
    formats_.reserve(configs_.size());
    for (const glx::FBConfig config : configs_) {
        PixelFormat format;
        format.drawToWindow = drawsToWindow(config);
        format.doubleBuffer = attribute(config, glx::doubleBuffer) != 0;
        format.stereo = attribute(config, glx::stereo) != 0;
        format.rgba = attribute(config, glx::renderType) & glx::rgbaBit;
        // NOTE: a slow config is a software one, what the platform calls its generic format.
        format.acceleration =
            attribute(config, glx::configCaveat) == glx::slowConfig ? Acceleration::none : Acceleration::full;
        // A 32-bit visual would make the window see-through wherever the program leaves alpha at 0.
        format.transparent = format.drawToWindow && visualDepth(config) != screenDepth;
        format.redBits = attribute(config, glx::redSize);
        format.greenBits = attribute(config, glx::greenSize);
        format.blueBits = attribute(config, glx::blueSize);
        format.alphaBits = attribute(config, glx::alphaSize);
        format.indexBits = format.rgba ? 0 : attribute(config, glx::bufferSize);
        format.depthBits = attribute(config, glx::depthSize);
        format.stencilBits = attribute(config, glx::stencilSize);
        format.accumRedBits = attribute(config, glx::accumRedSize);
        format.accumGreenBits = attribute(config, glx::accumGreenSize);
        format.accumBlueBits = attribute(config, glx::accumBlueSize);
        format.accumAlphaBits = attribute(config, glx::accumAlphaSize);
        format.auxBuffers = attribute(config, glx::auxBuffers);
        // GLX has no coverage sampling: every sample is a colour sample.
        format.samples = attribute(config, glx::sampleBuffers) ? attribute(config, glx::samples) : 0;
        format.colorSamples = format.samples;
        formats_.push_back(format);
    }
    return configs_;
}

const std::vector<PixelFormat>& GlxDriver::pixelFormats()
{
    configs();
    return formats_;
}

int GlxDriver::attribute(glx::FBConfig config, int name)
{
    int value = 0;
    glx::library().glXGetFBConfigAttrib(display(), config, name, &value);
    return value;
}

bool GlxDriver::drawsToWindow(glx::FBConfig config)
{
    return (attribute(config, glx::drawableType) & glx::windowBit) && attribute(config, glx::visualId) != 0;
}

// Depth of the config's X visual, 0 when it has none.
int GlxDriver::visualDepth(glx::FBConfig config)
{
    XVisualInfo wanted{};
    wanted.visualid = static_cast<VisualID>(attribute(config, glx::visualId));
    if (!wanted.visualid)
        return 0;
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(display(), VisualIDMask, &wanted, &count);
    const int depth = found && count > 0 ? found->depth : 0;
    if (found)
        XFree(found);
    return depth;
}

bool GlxDriver::setPixelFormat(HWND window, int format)
{
    const glx::FBConfig config = configs()[static_cast<std::size_t>(format - 1)];
    if (windows_.drawableOf(window).xWindow == None || !drawsToWindow(config))
        return false;
    XVisualInfo* visual = glx::library().glXGetVisualFromFBConfig(display(), config);
    if (!visual)
        return false;
    const bool remade = windows_.remakeWithVisual(window, format, visual->visual, visual->depth);
    XFree(visual);
    return remade;
}

}  // namespace platform::x11
