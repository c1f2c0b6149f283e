// What every area of the model shares: the handle values it gives out, the call hook's question
// that each stand-in function asks first, and text copied into a caller's buffer.
#pragma once

#include "platform/driver/stand_in_functions.h"
#include "win32.h"

#include <cstdint>
#include <string>

namespace platform::model {

using platform::StandIn;

// A fresh handle value, distinct from every other handle the model gave out.
std::uintptr_t newHandleValue();
template <typename Handle>
Handle newHandle()
{
    return reinterpret_cast<Handle>(newHandleValue());
}

// The stand-in function's first question: true when the installed call hook makes this call fail.
bool refused(StandIn function, const char* detail = nullptr, const int* attributes = nullptr);

// Copies text into a caller's buffer of capacity bytes, cut to fit with its zero; the
// count copied without the zero.
int copyText(const std::string& text, LPSTR buffer, int capacity);

// Handle values start again from the first.
void resetCore();

}  // namespace platform::model
