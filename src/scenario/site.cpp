#include "scenario/site.h"

#include <array>
#include <cmath>

#include "common/fatal.h"
#include "common/fields.h"
#include "common/limits.h"
#include "reader/items.h"
#include "scenario/sun.h"

namespace merox {
namespace {

constexpr int kCityLength = 24;

/// A name ends at its ";", so one that holds "=" has run into the next item.
std::string readCity(FreeForm& in) {
    std::string city = in.textUpTo(";", kCityLength, "City can be upto 24 chr, Check for missing \";\"");
    if (city.find('=') != std::string::npos) in.INERR(R"(City cannot hold "=", Check for missing ";")");
    return city;
}

/// The days of the month, with February 29 in every year divisible by 4, as the sun's calendar counts them.
int daysInMonth(int month, int year) {
    constexpr std::array<int, 12> kDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && year % 4 != 0 ? 28 : kDays[month - 1];
}

int readClock(FreeForm& in, std::string_view item, int latest) {
    return static_cast<int>(clockTime(in, item, nextNumber(in), latest));
}

/// Every town has its solar noon from about 1030 to about 1535 on its clock, daylight saving time included:
/// the far east of India and of China come early, the far west of China and Alaska in summer late. A station
/// in the Antarctic whose clock lies far behind its meridian has it at 0936 in November. The equation of time
/// moves the noon by at most a quarter of an hour either way through the year. Beyond these bounds lies only
/// a TZ whose sign does not go with that of LON, which moves the noon by twice the zone, or a LON and a TZ
/// that belong to no one place: the day would run at the wrong sun.
constexpr int kEarliestNoon = 9 * kMinutesPerHour;
constexpr int kLatestNoon = 17 * kMinutesPerHour;

/// East of Greenwich every clock is ahead of universal time, but for the far west of the Aleutians, beyond
/// 170 degrees east, which keeps the clock of Alaska. A zone of the wrong sign there moves the noon by twice
/// the zone, which for zones of 10 to 14 hours comes back to within 4 hours of the true noon, where no bound
/// on the noon can tell it from a real place.
constexpr float kAleutiansEast = 170;

constexpr float kPoleLatitude = 90;  ///< degrees

/// The rule of TZ's sign, as the messages give it.
constexpr std::string_view kZoneRule =
    "TZ is the hours that the clock is behind universal time (ahead of it where LON is below 0)";

int noonMinute(const Site& site) {
    return static_cast<int>(std::lround(solarNoonHours(site) * kMinutesPerHour)) % kMinutesPerDay;
}

bool isPlausibleNoon(int minute) {
    return minute >= kEarliestNoon && minute <= kLatestNoon;
}

/// A clock time as HHMM with its leading zero.
std::string clockText(int minute) {
    constexpr int kFifthDigit = 10000;
    return std::to_string(kFifthDigit + clockOf(minute)).substr(1);
}

}  // namespace

void checkSolarNoon(const Site& site) {
    // At a pole the sun stands as high all day.
    if (std::abs(site.LAT) >= kPoleLatitude) return;
    // `it` names the noon in the advice, as the refusal spoke of it or not.
    const auto refuse = [&](std::string_view what, std::string_view it) {
        std::string advice = ", and LON is degrees west";
        Site turned = site;
        turned.TZ = -site.TZ;
        if (const int turnedNoon = noonMinute(turned); isPlausibleNoon(turnedNoon)) {
            advice = cat(": TZ=", F(6, 2, turned.TZ), " puts ", it, " at ", clockText(turnedNoon));
        }
        BADEXIT(cat("PLAC LON=", F(7, 2, site.LON), " and TZ=", F(6, 2, site.TZ), what, kZoneRule, advice));
    };
    if (const int noon = noonMinute(site); !isPlausibleNoon(noon)) {
        refuse(
            cat(" put solar noon at ", clockText(noon), ", but every place has it between 0900 and 1700; "),
            "it");
    }
    if (site.LON < 0 && site.LON > -kAleutiansEast && site.TZ < 0) {
        refuse(" put the clock behind universal time, but east of Greenwich every clock is ahead of it; ",
               "solar noon");
    }
}

void readPlace(FreeForm& in, Site& site) {
    const auto whole = [&](std::string_view item, int lowest, int highest) {
        return within(in, item, wholeNumber(in, item, in.GETNUM()), lowest, highest);
    };
    readItems(in, [&] {
        const std::string key = in.GETWORD();
        // CITY; is an empty name: a terminator in the separator's place ends the text.
        if (in.CH() != ';') in.skipSeparator();
        const bool known = dispatch(
            key, {
                     {"CITY", 4, [&] { site.CITY = readCity(in); }},
                     {"LAT", 3, [&] { site.LAT = within(in, "PLAC latitude LAT", in.GETNUM(), -90, 90); }},
                     {"LON", 3, [&] { site.LON = within(in, "PLAC longitude LON", in.GETNUM(), -360, 360); }},
                     {"TZ", 2, [&] { site.TZ = within(in, "PLAC time zone TZ", in.GETNUM(), -24, 24); }},
                     {"YEAR", 1, [&] { site.IYEAR = wholeNumber(in, "PLAC year", in.GETNUM()); }},
                     {"MONTH", 1, [&] { site.IMONTH = whole("PLAC month", 1, 12); }},
                     {"DAY", 1, [&] { site.IDAY = whole("PLAC day", 1, 31); }},
                 });
        if (!known) in.INERR("Error reading a name in Place option");
    });
    // The keys may come in any order, and a later PLAC may change the month alone.
    within(in, "PLAC day", site.IDAY, 1, daysInMonth(site.IMONTH, site.IYEAR));
}

void readTimes(FreeForm& in, Site& site) {
    site.ISTART = readClock(in, "TIME start time", kClockDay);
    site.IEND = readClock(in, "TIME end time", kLatestClock) + kClockHour;
    if (in.CH() != ';' && in.CH() != '<') in.INERR(" Err reading START and END times in TIME option");

    const int length = minutesOf(site.endClock()) - site.startMinute();
    site.TEND = within(in, "TIME run length in minutes", length > 0 ? length : length + kMinutesPerDay, 1,
                       kMinutesPerDay);
}

}  // namespace merox
