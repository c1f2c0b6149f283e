// A test fixture: a sim window with a pixel format and a legacy GL context current, so that
// code making GL calls runs on the recording fake; the sim starts fresh before and after.
#pragma once

#include "win32.h"

#include <gtest/gtest.h>

class SimGlWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND window = nullptr;
    HDC deviceContext = nullptr;
    HGLRC context = nullptr;
};
