// The frame timer: the time a frame took, in seconds, averaged over the last 50
// accepted frames, with frames that stray a second or more from the average left out,
// unless so many stray in a row that the history starts again from the latest.
#pragma once

// Advances the timer: exactly one caller, once per active frame.
float elapsedTimeInSeconds();

// Back to the unstarted state, so that one test's frames never reach the next.
void resetFrameTimer();
