// The input area's state.
#include "input_state.h"

#include "platform/model/input/input.h"

namespace platform::model {

InputState& inputState()
{
    static InputState state;
    return state;
}

void resetInput()
{
    inputState() = InputState{};
}

}  // namespace platform::model
