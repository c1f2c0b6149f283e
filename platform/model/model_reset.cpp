// The model back to its start state: each area forgets what it holds.
#include "platform/driver/model.h"
#include "platform/model/core/core.h"
#include "platform/model/gdiplus/gdiplus.h"
#include "platform/model/gl/gl.h"
#include "platform/model/input/input.h"
#include "platform/model/system/system.h"
#include "platform/model/windows/windows.h"

namespace platform::model {

void reset()
{
    resetCore();
    resetSystem();
    resetWindows();
    resetInput();
    resetGl();
    resetGdiplus();
}

}  // namespace platform::model
