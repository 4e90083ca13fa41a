#pragma once

#include <cstdint>

// Keeps the profile's timers on the time that really passed when the device clock is moved.
// When the clock is found earlier than the latest moment the game has seen, every timer stamp
// moves back with it, so the time "away" counts nothing, and the jump is remembered: the next
// jumps forward (the clock set right again) are taken off the timers' stamps up to that amount,
// so putting the clock back to the right time counts nothing either. Runs before any stamp is
// read; it writes at most once a second.
class ClockWatch {
public:
    ClockWatch() = delete;

    static void Check();

    // Seconds the clock has been set back and not yet forward again.
    static int64_t Behind();
};
