// Clock times of the simulated day, written HHMM (830 is half past eight), and stamps of the real time.
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace merox {

constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 1440;
constexpr int kClockHour = 100;  ///< one hour, HHMM
constexpr int kClockDay = 2400;  ///< midnight at the end of the day, HHMM

/// Minutes since midnight of a clock time.
constexpr int minutesOf(int clock) {
    return clock / kClockHour * kMinutesPerHour + clock % kClockHour;
}

/// The clock time of a minute since midnight. The hours go on past 24.
constexpr int clockOf(int minutes) {
    return minutes / kMinutesPerHour * kClockHour + minutes % kMinutesPerHour;
}

/// `minutesOf` a clock time that was read as a real number.
float CLKMIN(float clock);

/// The clock time `minutes` later. The hours go on past 24, and a negative step does not borrow.
float CLKADD(float clock, int minutes);

/// What a wall clock shows `minutes` (cut to whole ones) after the clock time `start`.
float wallClock(int start, float minutes);

/// Tells the real date and time.
using Clock = std::function<std::tm()>;

/// Stamps the output with the real date and time.
struct Stamper {
    Clock clock;
    std::string STAMP{};  ///< the last stamp made, MM/DD/YY HH:MM:SS

    const std::string& TSTAMP();
};

}  // namespace merox
