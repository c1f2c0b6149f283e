// Pixel formats as the screen's GLX FBConfigs that draw to a window, numbered 1.. in
// glXGetFBConfigs order: the configs and their attributes are read once, into the format
// records that the model chooses among; setting one on a window remakes its X window with
// the config's visual.
#include "glx_driver.h"

#include <X11/Xutil.h>

#include <map>

namespace platform::x11 {

namespace {

// The depth of each of the screen's visuals, from the list that Xlib keeps (no round trip).
std::map<VisualID, int> visualDepths(Display* x)
{
    std::map<VisualID, int> depths;
    XVisualInfo wanted{};
    int count = 0;
    XVisualInfo* visuals = XGetVisualInfo(x, VisualNoMask, &wanted, &count);
    for (int index = 0; visuals && index < count; ++index)
        depths[visuals[index].visualid] = visuals[index].depth;
    if (visuals)
        XFree(visuals);
    return depths;
}

}  // namespace

// NOTE: every attribute read looks the config up in all of the screen's configs (Mesa), and a
// software driver offers hundreds of them: only what the format record holds is read, and
// only of configs that can draw to a window, the ones a window's device context can be given.
const std::vector<glx::FBConfig>& GlxDriver::configs()
{
    if (configsLoaded_)
        return configs_;
    configsLoaded_ = true;
    Display* x = display();
    int count = 0;
    glx::FBConfig* list = glx::library().glXGetFBConfigs(x, connection().screen(), &count);
    const std::map<VisualID, int> depths = visualDepths(x);
    const int screenDepth = DefaultDepth(x, connection().screen());
    for (int index = 0; list && index < count; ++index) {
        const glx::FBConfig config = list[index];
        if (!(attribute(config, glx::drawableType) & glx::windowBit))
            continue;
        const auto visual = depths.find(static_cast<VisualID>(attribute(config, glx::visualId)));
        if (visual == depths.end())
            continue;
        PixelFormat format;
        format.drawToWindow = true;
        format.doubleBuffer = attribute(config, glx::doubleBuffer) != 0;
        format.stereo = attribute(config, glx::stereo) != 0;
        format.rgba = attribute(config, glx::renderType) & glx::rgbaBit;
        // NOTE: a slow config is a software one, what the platform calls its generic format.
        format.acceleration =
            attribute(config, glx::configCaveat) == glx::slowConfig ? Acceleration::none : Acceleration::full;
        // A 32-bit visual would make the window see-through wherever the program leaves alpha at 0.
        format.transparent = visual->second != screenDepth;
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
        configs_.push_back(config);
        formats_.push_back(format);
    }
    if (list)
        XFree(list);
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

bool GlxDriver::setPixelFormat(HWND window, int format)
{
    const glx::FBConfig config = configs()[static_cast<std::size_t>(format - 1)];
    XVisualInfo* visual = glx::library().glXGetVisualFromFBConfig(display(), config);
    if (!visual)
        return false;
    const bool remade = windows_.remakeWithVisual(window, format, visual->visual, visual->depth);
    XFree(visual);
    return remade;
}

}  // namespace platform::x11
