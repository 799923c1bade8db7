#include "scenario/light.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "common/physics.h"
#include "reader/items.h"
#include "scenario/hourly_curves.h"

namespace merox {
namespace {

/// The ten values of table `name`. No light makes a rate or its ratio negative: a value below 0 is an input
/// error that names the table and the angle.
LightTable readTableValues(FreeForm& in, std::string_view name, float divisor) {
    LightTable table{};
    const auto wrongCount = [&](std::string_view found) {
        in.INERR(cat("The ZENI table ", name, " has ", found, " values, but a ZENI table needs ",
                     std::to_string(count(table)), ", one for each zenith angle"));
    };
    for (int angle = 0; angle < count(table); ++angle) {
        if (!in.atNumber()) wrongCount(std::to_string(angle));
        const std::string item =
            cat("ZENI table ", name, " at ", std::to_string(static_cast<int>(ZENGRD[angle])), " degrees");
        table[angle] = notNegative(in, item, in.GETNUM()) / divisor;
        in.accept(',');
    }
    if (in.atNumber()) wrongCount(cat("more than ", std::to_string(count(table))));
    require(in, ';', "Missing \";\" in photo rates");
    return table;
}

/// Reads one table and gives it to the reactions that name it, an R table as its ratios. `L1` is the last
/// table L1 of this ZENI so far, which an R table must follow.
void readTable(FreeForm& in, const Mechanism& mech, std::optional<LightTable>& L1,
               std::vector<std::optional<LightTable>>& found, TextFile& console) {
    if (in.CH() != 'L' && in.CH() != 'R') {
        in.INERR(cat(R"(Expected "L" or "R" in ZENI option, Read:)", in.CH()));
    }
    const auto kind = static_cast<LightKind>(in.CH());
    in.NEXTCH();
    const int number = tableNumber(in, in.GETNUM());

    if (kind == LightKind::Relative && !L1) {
        console.list("In ZENI the L1 table must precede R tables");
        in.INERR(" ERROR in ZENI - Light tables in wrong order");
    }
    const std::string name = cat(static_cast<char>(kind), std::to_string(number));
    if (in.CH() == '[') {
        in.INERR(cat("The ZENI table ", name, " takes no count: write ", name, "= and its ten values"));
    }
    in.skipSeparator();
    const bool toSeconds = mech.LCONV && kind == LightKind::Absolute;
    const LightTable table = readTableValues(in, name, toSeconds ? kSecondsPerMinute : 1);

    if (kind == LightKind::Absolute && number == 1) L1 = table;
    for (int j = 0; j < mech.NPHOT(); ++j) {
        if (mech.photo[j].PHKIND == kind && mech.photo[j].PHNUM == number) found[j] = table;
    }
}

/// The minute since midnight at which hour `hour` of the run begins. Later hours fall on the same date.
int minuteOfHour(const Site& site, int hour) {
    const int minute = site.startMinute() + hour * kMinutesPerHour;
    return minute > kMinutesPerDay ? minute - kMinutesPerDay : minute;
}

/// The minute after which the sun first sinks, within an hour either side of the highest hourly sun.
int solarNoon(const Site& site, const HourlyValues& ZENHR) {
    const auto highest = static_cast<int>(std::min_element(ZENHR.begin(), ZENHR.end()) - ZENHR.begin());
    const int around = minuteOfHour(site, highest);
    const auto zenith = [&](int minute) { return SUNPOS(site, clockOf(minute)).zenithAngle(); };

    int minute = around - kMinutesPerHour;
    while (minute < around + kMinutesPerHour && zenith(minute + 1) <= zenith(minute)) ++minute;
    // At a pole the sun has no highest point, so the search runs into a bound: go by the sundial.
    if (std::abs(minute - around) == kMinutesPerHour) {
        const float hoursToNoon = 12 - SUNPOS(site, clockOf(around)).solarTime;
        minute = around + static_cast<int>(std::lround(hoursToNoon * kMinutesPerHour));
    }
    return clockOf((minute + kMinutesPerDay) % kMinutesPerDay);
}

HourlyValues hourlyRates(const LightTable& table, const HourlyValues& ZENHR) {
    const std::vector<Cubic> byAngle = CSPFIT(ZENGRD, table);
    HourlyValues rates{};
    for (int hour = 0; hour < count(rates); ++hour) {
        if (ZENHR[hour] <= 90) rates[hour] = std::max(CSPVAL(ZENGRD, byAngle, ZENHR[hour]).value, 0.0F);
    }
    return rates;
}

/// The natural spline through the first hours of `PHRATE`, and 0 from there on.
std::vector<Cubic> splineOver(int hours, const HourlyValues& PHRATE) {
    std::vector<float> minutes;
    for (int hour = 0; hour <= hours; ++hour) minutes.push_back(static_cast<float>(hour * kMinutesPerHour));
    std::vector<Cubic> spline = CSPFIT(minutes, std::span(PHRATE).first(minutes.size()));
    spline.resize(PHRATE.size() - 1);
    return spline;
}

/// The spline from the start through the first hour after the last lit one. The last two hours, in which the
/// sun may be back, are those of a spline that goes on into the next day.
std::vector<Cubic> fitInTime(const HourlyValues& PHRATE) {
    int litHours = NHOUR - 1;
    while (litHours > 1 && PHRATE[litHours - 1] == 0) --litHours;

    std::vector<Cubic> spline = splineOver(count(PHRATE) - 1, PHRATE);
    std::copy_n(splineOver(litHours, PHRATE).begin(), NHOUR - 2, spline.begin());
    return spline;
}

}  // namespace

void readLightTables(FreeForm& in, const Mechanism& mech, LightTables& tables, TextFile& console) {
    std::vector<std::optional<LightTable>> FOUND(mech.NPHOT());
    std::optional<LightTable> L1;
    readItems(in, [&] { readTable(in, mech, L1, FOUND, console); });

    tables.PHTAB.clear();
    for (int j = 0; j < mech.NPHOT(); ++j) {
        const Photolysis& light = mech.photo[j];
        if (auto& table = FOUND[j]) {
            // The ratios are to the L1 table in use: an L1 given again after them replaces the earlier for
            // them too, as it does for the reactions that name L1.
            if (light.PHKIND == LightKind::Relative) {
                for (int angle = 0; angle < count(*table); ++angle) (*table)[angle] *= (*L1)[angle];
            }
            tables.PHTAB.push_back(*table);
            continue;
        }
        console.line(" Zenith angle file does not have photo-rate label: ", static_cast<char>(light.PHKIND),
                     I(3, light.PHNUM), " for Rxn ", I(3, light.PHRXN + 1));
    }
    if (count(tables.PHTAB) < mech.NPHOT()) in.INERR("Error in Zenith angle input file.");
}

LightVector HourlyLight::ratesAt(float t) const {
    const float hours = t / kMinutesPerHour;
    const int hour = static_cast<int>(hours);
    const float f = hours - static_cast<float>(hour);
    LightVector rates{};
    for (int j = 0; j < count(PHCOEF[hour]); ++j) rates[j] = std::max(PHCOEF[hour][j].at(f), 0.0F);
    return rates;
}

float HourlyLight::zenithAt(float t) const {
    const float hours = t / kMinutesPerHour;
    const int hour = static_cast<int>(hours);
    return betweenHours(ZENHR, hour, hours - static_cast<float>(hour));
}

HourlyLight PHOTHR(const Site& site, const std::vector<LightTable>& PHTAB) {
    HourlyLight light;
    for (int hour = 0; hour < count(light.ZENHR); ++hour) {
        light.ZENHR[hour] = SUNPOS(site, clockOf(minuteOfHour(site, hour % NHOUR))).zenithAngle();
    }
    light.TNOON = solarNoon(site, light.ZENHR);

    for (const LightTable& table : PHTAB) {
        const std::vector<Cubic> spline = fitInTime(hourlyRates(table, light.ZENHR));
        for (int hour = 0; hour < count(light.PHCOEF); ++hour) light.PHCOEF[hour].push_back(spline[hour]);
    }
    return light;
}

}  // namespace merox
