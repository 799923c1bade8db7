// Where and when the simulated day takes place: the commands PLAC and TIME.
#pragma once

#include <string>

#include "common/clock.h"
#include "reader/free_form.h"

namespace merox {

struct Site {
    std::string CITY = "Los Angeles, CA";
    float LAT = 34.058F;  ///< degrees north
    float LON = 118.25F;  ///< degrees west
    float TZ = 7;         ///< hours from local time to universal time; the sign reverses east of Greenwich
    int IYEAR = 1990;
    int IMONTH = 6;
    int IDAY = 21;

    int ISTART = 800;  ///< start of the run, HHMM
    int IEND = 2200;   ///< one hour after its end, HHMM
    int TEND = 780;    ///< its length, min

    [[nodiscard]] int startMinute() const { return minutesOf(ISTART); }
    [[nodiscard]] int endClock() const { return IEND - kClockHour; }

    /// Whether the end time is that of the next day.
    [[nodiscard]] bool passesMidnight() const { return endClock() <= ISTART; }
};

/// PLAC=CITY=Houston, TX; LAT=29.76; LON=95.36; TZ=6; YEAR=1993; MONTH=9; DAY=8; <
void readPlace(FreeForm& in, Site& site);

/// Ends the run when LON, TZ and the date put the solar noon where no place has it. A study checks it, once
/// every PLAC before it has been read, since each may give a part of them.
void checkSolarNoon(const Site& site);

/// TIME=0800,2000;
void readTimes(FreeForm& in, Site& site);

/// The latest clock time that input may name: the end of the second day, HHMM.
constexpr int kLatestClock = 2 * kClockDay;

}  // namespace merox
