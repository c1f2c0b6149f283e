// The WGL context calls: wglCreateContext, wglDeleteContext, wglMakeCurrent,
// wglGetCurrentContext, wglGetCurrentDC, wglGetProcAddress, and the model's own
// wglCreateContextAttribsARB, wglChoosePixelFormatARB and wglGetExtensionsStringARB that
// wglGetProcAddress hands out where the driver offers them. Context sharing through
// wglShareLists and layer planes are left out.
#include "model_state.h"

#include <cstring>

namespace platform::model {
namespace {

// A window that can hold a context: one whose pixel format is set.
HWND drawableOf(HDC dc) {
    // An unknown DC, a window that is gone and a pixel format still 0 all end in null, so callers
    // need a single check.
    const HWND handle = windowOfDC(dc);
    const Window* window = findWindow(handle);
    return window && window->pixelFormat ? handle : nullptr;
}

// Gives a native context a model handle and records the pair, which is what makes it count as
// live. A null from the driver passes through as null and leaves no record.
HGLRC adopt(NativeContext native) {
    if (!native) return nullptr;
    const HGLRC handle = newHandle<HGLRC>();
    state().contexts[handle] = Context{native};
    return handle;
}

// Shared by deletion, by wglMakeCurrent with no context and by its failure path. Context and DC
// are cleared together, and the driver is not called when nothing is current.
void releaseCurrent() {
    State& model = state();
    if (!model.currentContext) return;
    hostDriver().makeCurrent(nullptr, nullptr);
    model.currentContext = nullptr;
    model.currentDC = nullptr;
}

HGLRC WINAPI createContextAttribsARB(HDC dc, HGLRC share, const int* attributes) {
    if (refused("wglCreateContextAttribsARB")) return nullptr;
    const HWND window = drawableOf(dc);
    if (!window) return nullptr;
    NativeContext shared = nullptr;
    if (share) {
        auto found = state().contexts.find(share);
        // An unknown share handle fails the call; it does not fall back to an unshared context.
        if (found == state().contexts.end()) return nullptr;
        shared = found->second.native;
    }
    return adopt(hostDriver().createContextAttribs(window, shared, attributes));
}

BOOL WINAPI choosePixelFormatARB(HDC dc, const int* intAttributes, const FLOAT* floatAttributes, UINT maxFormats,
                                 int* formats, UINT* formatCount) {
    if (refused("wglChoosePixelFormatARB")) return FALSE;
    // Asks windowOfDC, not drawableOf: a format is chosen before the window has one set.
    const HWND window = windowOfDC(dc);
    if (!window || !formats || !formatCount) return FALSE;
    return hostDriver().choosePixelFormatARB(window, intAttributes, floatAttributes, maxFormats, formats, formatCount);
}

const char* WINAPI getExtensionsStringARB(HDC dc) {
    if (refused("wglGetExtensionsStringARB")) return nullptr;
    const HWND window = windowOfDC(dc);
    return window ? hostDriver().extensionsStringARB(window) : nullptr;
}

// Function pointers of any type travel through void (*)() on their way to PROC.
template <typename Function>
PROC asProc(Function* function) {
    return reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(function));
}

// A row ties the exact name a program asks for to the model's function. The PROC has lost its
// type, so the function's signature must be the one callers cast back to.
struct ModelExtensionFunction {
    const char* name;
    PROC implementation;
};

const ModelExtensionFunction modelExtensionFunctions[] = {
    {"wglCreateContextAttribsARB", asProc(&createContextAttribsARB)},
    {"wglChoosePixelFormatARB", asProc(&choosePixelFormatARB)},
    {"wglGetExtensionsStringARB", asProc(&getExtensionsStringARB)},
};

}  // namespace
}  // namespace platform::model

using namespace platform::model;

HGLRC WINAPI wglCreateContext(HDC dc) {
    if (refused("wglCreateContext")) return nullptr;
    // The window's pixel format must be set first, otherwise the driver is never asked.
    const HWND window = drawableOf(dc);
    return window ? adopt(platform::hostDriver().createContext(window)) : nullptr;
}

BOOL WINAPI wglDeleteContext(HGLRC context) {
    if (refused("wglDeleteContext")) return FALSE;
    State& model = state();
    auto found = model.contexts.find(context);
    if (found == model.contexts.end()) return FALSE;
    // A current context is released before it is deleted, so currentContext never names an erased
    // entry.
    if (model.currentContext == context) releaseCurrent();
    // Copied out first, because erase invalidates the iterator.
    const platform::NativeContext native = found->second.native;
    // The handle is dead from here on, even if the driver then reports that its deletion failed.
    model.contexts.erase(found);
    return platform::hostDriver().deleteContext(native);
}

BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC context) {
    if (refused("wglMakeCurrent")) return FALSE;
    State& model = state();
    // Without a context the DC is ignored, and the call succeeds even when nothing was current.
    if (!context) {
        releaseCurrent();
        return TRUE;
    }
    auto found = model.contexts.find(context);
    const HWND window = drawableOf(dc);
    // On failure the platform leaves no context current.
    if (found == model.contexts.end() || !window || !platform::hostDriver().makeCurrent(window, found->second.native)) {
        // This also drops the context that was current before: with A current, a call naming a
        // deleted B returns FALSE and leaves none.
        releaseCurrent();
        return FALSE;
    }
    // Recorded only once the driver has accepted the switch.
    model.currentContext = context;
    model.currentDC = dc;
    return TRUE;
}

HGLRC WINAPI wglGetCurrentContext() {
    if (refused("wglGetCurrentContext")) return nullptr;
    return state().currentContext;
}

HDC WINAPI wglGetCurrentDC() {
    if (refused("wglGetCurrentDC")) return nullptr;
    return state().currentDC;
}

PROC WINAPI wglGetProcAddress(LPCSTR name) {
    if (refused("wglGetProcAddress", name)) return nullptr;
    // Without a current context no function is found, not even the model's own.
    if (!name || !state().currentContext) return nullptr;
    // For a name in the table the driver receives the model's implementation and decides what to
    // hand out; for other names it receives null.
    for (const ModelExtensionFunction& function : modelExtensionFunctions)
        if (std::strcmp(function.name, name) == 0)
            return platform::hostDriver().procAddress(name, function.implementation);
    return platform::hostDriver().procAddress(name, nullptr);
}
