/// \file
/// The frame timer: the time a frame took, in seconds, averaged over the last 50
/// accepted frames, with frames that stray a second or more from the average left out,
/// unless so many stray in a row that the history starts again from the latest.
#pragma once

/// Advances the timer and returns the smoothed frame time in seconds. The main loop is its one
/// caller, once per active frame, and hands the result to GL3Application::update(); a scene
/// takes it from there and does not call this itself.
float elapsedTimeInSeconds();

/// Back to the unstarted state, so that one test's frames never reach the next.
void resetFrameTimer();
