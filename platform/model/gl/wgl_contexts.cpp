// The WGL context calls: wglCreateContext, wglDeleteContext, wglMakeCurrent,
// wglGetCurrentContext, wglGetCurrentDC, wglGetProcAddress, and the model's own
// wglCreateContextAttribsARB, wglChoosePixelFormatARB, wglGetExtensionsStringARB and the swap
// interval's pair (swap_control.h), which wglGetProcAddress hands out where the driver's WGL
// extension string offers them. The attribute lists are read here; drivers get what they ask
// for in neutral terms. Context sharing through wglShareLists and layer planes other than the
// main one are left out.
#include "gl_state.h"
#include "pixel_format_choice.h"
#include "swap_control.h"
#include "platform/model/windows/windows.h"
#include "platform/driver/wgl_names.h"

#include <cstring>
#include <string>
#include <vector>

namespace platform::model {
namespace {

// A window that can hold a context: one whose pixel format is set.
HWND drawableOf(HDC dc)
{
    const HWND handle = windowOfDC(dc);
    const Window* window = findWindow(handle);
    return window && window->pixelFormat ? handle : nullptr;
}

HGLRC adopt(NativeContext native)
{
    if (!native)
        return nullptr;
    const HGLRC handle = newHandle<HGLRC>();
    glState().contexts[handle] = Context{native};
    return handle;
}

void releaseCurrent()
{
    GlState& model = glState();
    if (!model.currentContext)
        return;
    glDriver().makeCurrent(nullptr, nullptr);
    model.currentContext = nullptr;
    model.currentDC = nullptr;
}

// False for an attribute the model does not know or a layer plane other than the main one.
bool readContextRequest(const int* attributes, ContextRequest& request)
{
    bool profileGiven = false;
    for (const int* pair = attributes; pair && pair[0]; pair += 2) {
        const int value = pair[1];
        switch (pair[0]) {
        case wgl::contextMajorVersion:
            request.majorVersion = value;
            break;
        case wgl::contextMinorVersion:
            request.minorVersion = value;
            break;
        case wgl::contextFlags:
            request.flags = value;
            break;
        case wgl::contextProfileMask:
            request.profileMask = value;
            profileGiven = true;
            break;
        case wgl::contextResetNotificationStrategy:
            request.resetNotification = value;
            break;
        case wgl::contextLayerPlane:
            if (value != 0)
                return false;
            break;
        default:
            return false;
        }
    }
    const bool profiled = request.majorVersion > 3 || (request.majorVersion == 3 && request.minorVersion >= 2);
    if (!profiled)
        request.profileMask = 0;
    else if (!profileGiven)
        request.profileMask = wgl::contextCoreProfileBit;
    return true;
}

HGLRC WINAPI createContextAttribsARB(HDC dc, HGLRC share, const int* attributes)
{
    if (refused(StandIn::wglCreateContextAttribsARB, nullptr, attributes))
        return nullptr;
    const HWND window = drawableOf(dc);
    if (!window)
        return nullptr;
    NativeContext shared = nullptr;
    if (share) {
        auto found = glState().contexts.find(share);
        if (found == glState().contexts.end())
            return nullptr;
        shared = found->second.native;
    }
    ContextRequest request;
    if (!readContextRequest(attributes, request))
        return nullptr;
    return adopt(glDriver().createContextAttribs(window, shared, request));
}

BOOL WINAPI choosePixelFormatARB(HDC dc, const int* intAttributes, const FLOAT* floatAttributes, UINT maxFormats,
                                 int* formats, UINT* formatCount)
{
    if (refused(StandIn::wglChoosePixelFormatARB, nullptr, intAttributes))
        return FALSE;
    const HWND window = windowOfDC(dc);
    if (!window || !formats || !formatCount)
        return FALSE;
    std::vector<int> chosen;
    if (!formatsMeeting(glDriver().pixelFormats(), intAttributes, floatAttributes, chosen))
        return FALSE;
    UINT written = 0;
    for (; written < maxFormats && written < chosen.size(); ++written)
        formats[written] = chosen[written];
    *formatCount = written;
    return TRUE;
}

const char* WINAPI getExtensionsStringARB(HDC dc)
{
    if (refused(StandIn::wglGetExtensionsStringARB))
        return nullptr;
    const HWND window = windowOfDC(dc);
    return window ? glDriver().wglExtensions(window) : nullptr;
}

// Function pointers of any type travel through void (*)() on their way to PROC.
template <typename Function>
PROC asProc(Function* function)
{
    return reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(function));
}

struct ModelExtensionFunction {
    const char* name;
    PROC implementation;
    const char* extension;  // the WGL extension that offers it
};

const ModelExtensionFunction modelExtensionFunctions[] = {
    {"wglCreateContextAttribsARB", asProc(&createContextAttribsARB), wgl::createContextExtension},
    {"wglChoosePixelFormatARB", asProc(&choosePixelFormatARB), wgl::pixelFormatExtension},
    {"wglGetExtensionsStringARB", asProc(&getExtensionsStringARB), wgl::extensionsStringExtension},
    {"wglSwapIntervalEXT", asProc(&swapIntervalEXT), wgl::swapControlExtension},
    {"wglGetSwapIntervalEXT", asProc(&getSwapIntervalEXT), wgl::swapControlExtension},
};

// NOTE: the extension string itself comes through wglGetExtensionsStringARB, so a driver
// that has one offers that function whether or not it names WGL_ARB_extensions_string.
bool offers(const ModelExtensionFunction& function)
{
    const char* names = glDriver().wglExtensions(windowOfDC(glState().currentDC));
    if (!names)
        return false;
    if (std::strcmp(function.extension, wgl::extensionsStringExtension) == 0)
        return true;
    return wgl::listHas(names, function.extension);
}

}  // namespace
}  // namespace platform::model

using namespace platform::model;

HGLRC WINAPI wglCreateContext(HDC dc)
{
    if (refused(StandIn::wglCreateContext))
        return nullptr;
    const HWND window = drawableOf(dc);
    return window ? adopt(platform::glDriver().createContext(window)) : nullptr;
}

BOOL WINAPI wglDeleteContext(HGLRC context)
{
    if (refused(StandIn::wglDeleteContext))
        return FALSE;
    GlState& model = glState();
    auto found = model.contexts.find(context);
    if (found == model.contexts.end())
        return FALSE;
    if (model.currentContext == context)
        releaseCurrent();
    const platform::NativeContext native = found->second.native;
    model.contexts.erase(found);
    return platform::glDriver().deleteContext(native);
}

BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC context)
{
    if (refused(StandIn::wglMakeCurrent))
        return FALSE;
    GlState& model = glState();
    if (!context) {
        releaseCurrent();
        return TRUE;
    }
    auto found = model.contexts.find(context);
    const HWND window = drawableOf(dc);
    // On failure the platform leaves no context current.
    if (found == model.contexts.end() || !window || !platform::glDriver().makeCurrent(window, found->second.native)) {
        releaseCurrent();
        return FALSE;
    }
    model.currentContext = context;
    model.currentDC = dc;
    return TRUE;
}

HGLRC WINAPI wglGetCurrentContext()
{
    if (refused(StandIn::wglGetCurrentContext))
        return nullptr;
    return glState().currentContext;
}

HDC WINAPI wglGetCurrentDC()
{
    if (refused(StandIn::wglGetCurrentDC))
        return nullptr;
    return glState().currentDC;
}

PROC WINAPI wglGetProcAddress(LPCSTR name)
{
    if (refused(StandIn::wglGetProcAddress, name))
        return nullptr;
    if (!name || !glState().currentContext)
        return nullptr;
    for (const ModelExtensionFunction& function : modelExtensionFunctions)
        if (std::strcmp(function.name, name) == 0)
            return platform::glDriver().procAddress(name, offers(function) ? function.implementation : nullptr);
    return platform::glDriver().procAddress(name, nullptr);
}
