// The modal message box on the compositor.
#pragma once

namespace platform::wayland {

class Connection;
class Seat;
class ToplevelMaker;
struct Output;

// Shows caption and text (wrapped to fit the output, drawn at its scale) and an OK button as a
// toplevel of its own until OK is clicked, Enter, Escape or Space is pressed or the compositor
// closes it; the seat's input to the program's windows is dropped meanwhile. Where it cannot be
// drawn, nothing shows.
void showMessageBox(Connection& link, const Output* output, ToplevelMaker& toplevels, Seat& seat, const char* caption,
                    const char* text);

}  // namespace platform::wayland
