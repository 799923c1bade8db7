#include "scenario/sun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>

namespace merox {
namespace {

constexpr float kDegreesPerRadian = 57.295776F;
constexpr float kHoursPerDay = 24;
constexpr float kDegreesPerHour = 15;
constexpr float kDaysPerYear = 365.242F;
constexpr float kSineOfObliquity = 0.3978499F;

/// Whole days of the year before the site's date.
int daysBefore(const Site& site) {
    constexpr std::array<int, 11> mdays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30};
    const int days = std::accumulate(mdays.begin(), mdays.begin() + site.IMONTH - 1, site.IDAY);
    const bool countedALeapDay = days > mdays[0] + mdays[1] && site.IYEAR % 4 != 0;
    return days - (countedALeapDay ? 2 : 1);
}

/// The first minute from `first` to `last` at which the sun is up, or is not.
std::optional<int> firstMinute(const Site& site, int first, int last, bool up) {
    constexpr float kHorizon = 1.0E-6F;  // degrees
    for (int minute = first; minute <= last; ++minute) {
        if ((SUNPOS(site, clockOf(minute)).elevation >= kHorizon) == up) return minute;
    }
    return std::nullopt;
}

}  // namespace

// With a the angle that the year has turned through, the sun's ecliptic longitude L and the equation of time
// are short Fourier series in a, and
//
//     sin(declination) = sin(obliquity) sin L
//     sin(elevation)   = cos(latitude) cos(hour angle) cos(declination) + sin(latitude) sin(declination)
SunPosition SUNPOS(const Site& site, int clock) {
    constexpr float r = kDegreesPerRadian;
    const float side = site.LON < 0 ? -1 : 1;
    const float zone = std::trunc(site.TZ) * side;
    const float hours = static_cast<float>(clock) / kClockHour;
    const float localTime =
        (hours - std::trunc(hours)) / 0.6F + std::trunc(hours) + (site.TZ - std::trunc(site.TZ)) * side;

    const float days = static_cast<float>(daysBefore(site)) + (localTime + zone) / kHoursPerDay;
    const float yearAngle = days * 360 / kDaysPerYear;
    const float a = yearAngle / r;
    const float longitude = 1.914827F * std::sin(a) - 0.079525F * std::cos(a) + 0.019938F * std::sin(2 * a) -
                            0.00162F * std::cos(2 * a) + 279.9348F + yearAngle;
    const float sinDeclination = kSineOfObliquity * std::sin(longitude / r);
    const float declination = std::asin(sinDeclination);

    SunPosition sun{};
    sun.declination = declination * r;
    sun.equationOfTime = 0.12357F * std::sin(a) - 0.004289F * std::cos(a) + 0.153809F * std::sin(2 * a) +
                         0.060783F * std::cos(2 * a);
    const float solarTime =
        (kDegreesPerHour * zone - site.LON) / kDegreesPerHour + localTime - sun.equationOfTime;
    sun.solarTime = solarTime - kHoursPerDay * std::floor(solarTime / kHoursPerDay);
    sun.hourAngle = std::abs(solarTime - 12) * kDegreesPerHour;

    const float sinElevation = std::cos(site.LAT / r) * std::cos(sun.hourAngle / r) * std::cos(declination) +
                               std::sin(site.LAT / r) * sinDeclination;
    sun.elevation = std::asin(std::clamp(sinElevation, -1.0F, 1.0F)) * r;
    sun.airMass = sun.elevation > 0 ? 1 / (sinElevation + 0.15F / std::pow(sun.elevation + 3.885F, 1.253F))
                                    : kNoAirMass;
    return sun;
}

// The true solar time keeps pace with the clock, so noon comes as long after the clock's 1200 as the sun's
// time then is short of 12 hours. The equation of time changes too little in half a day to move it a minute.
float solarNoonHours(const Site& site) {
    return std::fmod(kHoursPerDay - SUNPOS(site, 12 * kClockHour).solarTime, kHoursPerDay);
}

bool Daylight::isLit(int minute) const {
    const int ofDay = minute % kMinutesPerDay;
    const int sunset = minutesOf(TSUNST);
    return (ofDay >= minutesOf(TSUNRS) && ofDay <= sunset) || ofDay + kMinutesPerDay <= sunset;
}

Daylight SUNRSET(const Site& site) {
    // Yesterday's sun may still be up at midnight, so the night is found first.
    const auto night = firstMinute(site, 0, kMinutesPerDay, false);
    if (!night) return {0, kClockDay};

    const auto sunrise = firstMinute(site, *night, kMinutesPerDay, true);
    if (!sunrise) return *night == 0 ? Daylight{kClockDay, 0} : Daylight{0, clockOf(*night)};

    const int dayLater = *sunrise + kMinutesPerDay;
    return {clockOf(*sunrise), clockOf(firstMinute(site, *sunrise, dayLater, false).value_or(dayLater))};
}

}  // namespace merox
