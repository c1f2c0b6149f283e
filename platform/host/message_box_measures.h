// The message box's measures, alike on every driver: in pixels on x11, in surface units on
// Wayland, where the button's height follows the font each draws with.
#pragma once

namespace platform::host::message_box {

constexpr int margin = 16;
constexpr int buttonWidth = 80;
constexpr int minimumWidth = 240;
constexpr int screenGap = 24;  // kept free around the box on each side of the screen
// The last line of a text cut to fit; all of it went to stderr.
constexpr const char* cutMark = "[...] more follows; the whole text went to stderr";

}  // namespace platform::host::message_box
