// The test's side of a headless compositor that tools/wayland.sh started: the settings that
// reach it, what it shows of a window, and what it can be told. Each request that the
// compositor cannot be told comes back as Told::cannot, with the script's line saying why.
//
//   Compositor compositor(stateFile);
//   compositor.clientSettings()            // NAME=VALUE for a program to run on it natively
//   compositor.window("Lumarel")           // what the compositor shows of that window, or nullopt
//   compositor.tell("fullscreen", {"Lumarel"}), compositor.keys({"Alt_L+Return"})
//   compositor.screenshot(file), compositor.pid()
//   compositor.revive()                    // how it ended, where it had, once it runs anew
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace wayland {

// What a compositor shows of a window; -1 where it does not say (focused, full screen).
struct Window {
    std::string title, appId;  // appId "?" where the compositor does not say
    pid_t pid = 0;
    int left = 0, top = 0, width = 0, height = 0;  // the client area, in logical pixels
    int focused = -1, fullScreen = -1, visible = -1;
};

enum class Told { done, failed, cannot };

struct Answer {
    Told told;
    std::string output;  // what the script printed, its error line included
};

class Compositor {
public:
    explicit Compositor(std::string state);

    const std::string& state() const { return state_; }
    std::string name() const { return setting("compositor"); }  // weston, sway, kwin or mutter
    std::vector<std::string> clientSettings() const;            // DISPLAY unset: the program runs natively
    std::string xDisplay() const;                               // the compositor's X server, if it runs one
    pid_t pid() const;

    std::optional<Window> window(const std::string& title) const;
    Answer tell(const std::string& verb, const std::vector<std::string>& arguments) const;
    Answer keys(const std::vector<std::string>& chords) const { return tell("keys", chords); }
    Answer screenshot(const std::string& file) const { return tell("screenshot", {file}); }
    // Nothing while it runs; else the line that says how it ended, after starting it anew.
    std::optional<std::string> revive() const;

    static Answer script(const std::vector<std::string>& arguments);

private:
    std::string setting(const std::string& name) const;
    std::string state_;
};

}  // namespace wayland
