// The platform's key repeat, for every driver: a held key goes down again after the keyboard's
// delay and then at its rate, until it is released or another key goes down. Every key repeats
// so, Shift, Ctrl and Alt too, as a PC keyboard repeats whatever it holds; X servers and
// xkbcommon's keymaps leave the modifiers out, so a driver repeats here what its host does not.
#pragma once

#include <cstdint>

namespace platform::host {

// Whether a held key repeats on the platform: every key does.
constexpr bool keyRepeats(std::uint32_t)
{
    return true;
}

class KeyRepeat {
public:
    // The keyboard's rate (repeats a second; 0: no key repeats) and delay before the first.
    void setTiming(int ratePerSecond, int delayMs);

    // A key (any code the driver names keys by) went down at now, in milliseconds of a
    // monotonic clock: it is the one that repeats from now on. hostRepeats: the host sends
    // its repeats itself, and none is due here, but the key still ends another's repeat.
    void pressed(std::uint32_t key, std::int64_t now, bool hostRepeats = false);
    void released(std::uint32_t key);
    void stop();

    // The key that repeats here, 0 when none does.
    std::uint32_t key() const { return key_; }
    // Milliseconds from now until the next repeat is due; -1 when none repeats.
    int waitMs(std::int64_t now) const;
    // The repeats due by now, at most limit of them: a program that stalled gets no burst.
    unsigned takeDue(std::int64_t now, unsigned limit);

private:
    int rate_ = 25;
    int delayMs_ = 660;
    std::uint32_t key_ = 0;
    std::int64_t next_ = 0;  // when the next repeat is due
};

}  // namespace platform::host
