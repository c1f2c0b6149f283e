// Compiled under -Wpedantic with warnings as errors: the GL header that programs include, with
// every generated wrapper, is ISO C++17.
#include "opengl/gl.h"
