/// \file
/// The dummy GL window: an invisible window with a legacy rendering context current on it,
/// made only so that the driver can be asked about extensions and pixel formats.
#pragma once

#include "win32.h"

/// Each user keeps its own instance; two instances are never alive at the same time, since
/// both register the one class, className.
class DummyGLWindow {
public:
    /// The class of every dummy window: what tells its calls from the program's own.
    static constexpr const char* className = "DummyGLWindowClass";

    DummyGLWindow() = default;
    DummyGLWindow(const DummyGLWindow&) = delete;
    DummyGLWindow& operator=(const DummyGLWindow&) = delete;

    /// Registers the class, creates the window, sets its pixel format, creates the legacy
    /// context and makes it current. True only when every step succeeded.
    bool createDummyGLWindow();
    /// Releases whatever createDummyGLWindow made, also after it failed halfway, and
    /// unregisters the class. Afterwards no context is current if one was made.
    void destroyDummyGLWindow();

    /// The dummy window's device context, null before createDummyGLWindow() and after
    /// destroyDummyGLWindow().
    HDC deviceContext() const { return hDC; }

private:
    static LRESULT CALLBACK dummyGLWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hWnd = nullptr;
    HDC hDC = nullptr;
    HGLRC hRC = nullptr;
};
