/*
 * Does arithmetic on HHMM clock times held as floats, and formats the real time from the clock
 * function it is given.
 */
#include "common/clock.h"

#include <array>
#include <cmath>

namespace merox {

float CLKMIN(float clock) {
    return static_cast<float>(minutesOf(static_cast<int>(clock + 0.1F)));
}

float CLKADD(float clock, int minutes) {
    const auto step = static_cast<float>(minutes);
    const float minutePart = clock - kClockHour * std::trunc(clock / kClockHour);
    // For 830 plus 45 minutes, 30 + 45 = 75 carries one hour, and 830 + 45 + 40 gives 915.
    const float carriedHours = std::trunc((minutePart + step) / kMinutesPerHour);
    return clock + step + (kClockHour - kMinutesPerHour) * carriedHours;
}

float wallClock(int start, float minutes) {
    const auto wholeMinutes = static_cast<int>(minutes);
    const float clock = CLKADD(static_cast<float>(start), wholeMinutes);
    // Exactly 2400 stays 2400, while 2415 becomes 15.
    return clock > kClockDay ? clock - kClockDay : clock;
}

const std::string& Stamper::TSTAMP() {
    const std::tm now = clock();
    std::array<char, 32> text{};
    STAMP.assign(text.data(), std::strftime(text.data(), text.size(), "%m/%d/%y %H:%M:%S", &now));
    return STAMP;
}

}  // namespace merox
