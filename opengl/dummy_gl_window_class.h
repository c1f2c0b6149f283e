// The window class of the temporary windows that the GL layer makes to ask the driver
// about extensions and pixel formats: a name other code on the system may meet (a class
// list, a spy tool, a test that tells these windows' calls apart).
#pragma once

inline constexpr const char* dummyGLWindowClassName = "DummyGLWindowClass";
