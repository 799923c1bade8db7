// The items, the warnings and the lines of the listing that several studies share.
#pragma once

#include <string>
#include <string_view>

#include "sim/simulator.h"

namespace merox {

/// Reads the initial amount of `name` (VOC, NOX or CO), which must not be negative.
float readAmount(FreeForm& in, std::string_view name);

/// Whether `amount` is within 1 % of an emission group's initial concentration, or the group has none.
bool agreesWith(const EmissionGroup& group, float amount);

/// Warns if masses were given for the group `name` (VOC, NOX or CO) with another initial concentration.
void checkAgainstMasses(const Emissions& emis, std::string_view name, float amount, const Report& out);

/// Reads the initial amount of `name` (VOC, NOX or CO), and warns if it is more than 1 % off the one that
/// MASS gave its group.
float readPrecursor(FreeForm& in, std::string_view name, const Emissions& emis, const Report& out);

/// Three lines with the initial VOC, NOx and CO; the last is left open.
std::string amountLines(const InitialAmounts& amounts);

/// The line that names the mechanism's file.
std::string mechanismLine(const Mechanism& mech);

/// How the peak summary shows a concentration.
struct PeakStyle {
    std::string_view unit;
    float perPpm;
    int decimals;          ///< of a peak above 1 ppb
    int exponentDecimals;  ///< of a smaller one
    int lastWidth;         ///< of the last average above 1 ppb, where no maximum was reached
    int lastDecimals;
};

constexpr PeakStyle kPeaksInPpb{"ppb", 1000, 2, 4, 8, 2};
constexpr PeakStyle kPeaksInPpm{"ppm", 1, 6, 6, 6, 4};

/// Reports the peak of each tracked species.
void reportPeaks(const RunResult& run, const Tracking& tracking, const Site& site, const PeakStyle& style,
                 const Report& out);

}  // namespace merox
