// A flat CMYK JPEG of 16 x 16 pixels of one colour, its inks stored as given, with or
// without Adobe's marker (which says that they are stored inverted).
#pragma once

#include <string>

std::string cmykJpeg(const unsigned char (&inks)[4], bool adobeMarker);
