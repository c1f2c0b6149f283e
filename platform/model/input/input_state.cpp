// The input area's state.
#include "input_state.h"

#include "platform/model/input/input.h"

namespace platform::model {

InputState& inputState()
{
    static InputState state;
    return state;
}

const host::KeyboardLayout* activeKeyboardLayout()
{
    if (const host::KeyboardLayout* told = inputState().layout.get())
        return told;
    static const std::shared_ptr<const host::KeyboardLayout> us = host::KeyboardLayout::fromNames("us");
    return us.get();
}

void resetInput()
{
    // Assigned in place, so references from inputState() stay valid; the told layout is dropped
    // with the rest, while the compiled US layout outlives the reset.
    inputState() = InputState{};
}

}  // namespace platform::model
