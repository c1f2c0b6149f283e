// The model's two rules for choosing among a driver's pixel formats: ChoosePixelFormat's nearest
// format for a descriptor, and wglChoosePixelFormatARB's ranked list for an attribute list.
#pragma once

#include "platform/driver/pixel_format.h"
#include "win32.h"

#include <vector>

namespace platform {

// What DescribePixelFormat reports for the format.
PIXELFORMATDESCRIPTOR descriptorOf(const PixelFormat& format);

// ChoosePixelFormat: the number of the format nearest the descriptor, 0 when none has its
// surface, buffering and pixel type.
int nearestFormat(const std::vector<PixelFormat>& formats, const PIXELFORMATDESCRIPTOR& wanted);

// wglChoosePixelFormatARB: the numbers of the formats that meet the attribute lists (either
// may be null), best first. False for an attribute or value the model does not know.
bool formatsMeeting(const std::vector<PixelFormat>& formats, const int* intAttributes, const FLOAT* floatAttributes,
                    std::vector<int>& chosen);

}  // namespace platform
