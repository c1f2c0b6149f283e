// The key repeat's schedule: the first repeat after the delay, then one a period.
#include "key_repeat.h"

#include <algorithm>

namespace platform::host {

// Schedules repeats for one key at a time: key_ holds it, 0 for none, and next_ its due time.
// pressed sets both, waitMs measures the wait, and takeDue moves next_ on.
void KeyRepeat::setTiming(int ratePerSecond, int delayMs)
{
    rate_ = std::max(ratePerSecond, 0);
    delayMs_ = std::max(delayMs, 0);
    if (rate_ == 0)
        stop();
}

void KeyRepeat::pressed(std::uint32_t key, std::int64_t now, bool hostRepeats)
{
    // A further press of the held key must not push its next repeat back.
    if (key == key_)
        return;
    key_ = rate_ > 0 && !hostRepeats && keyRepeats(key) ? key : 0;
    next_ = now + delayMs_;
}

void KeyRepeat::released(std::uint32_t key)
{
    if (key == key_)
        stop();
}

void KeyRepeat::stop()
{
    key_ = 0;
}

int KeyRepeat::waitMs(std::int64_t now) const
{
    if (!key_)
        return -1;
    return static_cast<int>(std::max<std::int64_t>(next_ - now, 0));
}

unsigned KeyRepeat::takeDue(std::int64_t now, unsigned limit)
{
    if (!key_ || now < next_)
        return 0;
    const std::int64_t period = 1000 / rate_;
    // With a 40 ms period, 90 ms late gives 90 / 40 + 1 = 3 due; next_ passes all three, so those
    // above limit are dropped.
    const std::int64_t due = (now - next_) / std::max<std::int64_t>(period, 1) + 1;
    next_ += due * std::max<std::int64_t>(period, 1);
    return static_cast<unsigned>(std::min<std::int64_t>(due, limit));
}

}  // namespace platform::host
