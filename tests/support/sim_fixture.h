// SimFixture: every test starts from a fresh sim platform and fresh process-wide keyboard,
// mouse, frame timer and extension set, and leaves them fresh for the next one. ApplicationFixture adds a
// TestApplication that outlives the clean-up, so no window ever routes to a dead object.
#pragma once

#include "support/test_application.h"
#include "win32.h"

#include <gtest/gtest.h>

void startFresh();

// Takes and dispatches every queued message, as the main loop's drain does; returns false
// when it met the quit message (which it takes and does not dispatch).
bool drainMessages();

class SimFixture : public ::testing::Test {
protected:
    SimFixture();
    void TearDown() override;
};

class ApplicationFixture : public SimFixture {
protected:
    TestApplication application;
};
