#include "sim/stop_points.h"

#include <algorithm>
#include <cmath>

namespace merox {
namespace {

constexpr double kFirstMinute = 1;    ///< the first stop, by which the radicals have built up, min
constexpr double kLongestCarry = 20;  ///< minutes by which a stop point may delay a print

}  // namespace

// The state at the start is printed in any case, so a first print time of 0 is passed over.
PrintSchedule::PrintSchedule(float first, float interval, int runLength)
    : first_(first), DTPRT(interval), TEND(runLength), next_(first > 0 ? 0 : 1) {}

PrintSchedule::PrintSchedule(int runLength) : PrintSchedule(static_cast<float>(runLength), 1, runLength) {}

double PrintSchedule::timeOf(int print) const {
    // Rounded like the input, so that ten intervals of 0.7 are 7 minutes.
    return static_cast<float>(std::min(first_ + print * DTPRT, TEND));
}

StopPoints::StopPoints(const Scenario& day)
    : dilu_(day.dilu),
      TSR(minutesOf(day.daylight.TSUNRS) - day.site.startMinute()),
      TSSBRK(minutesOf(day.daylight.TSUNST) - day.site.startMinute()) {
    if (TSSBRK <= 0) TSSBRK = kNever;
    if (TSR < 0 && day.site.passesMidnight()) TSSBRK = TSR + kMinutesPerDay;
}

Target StopPoints::next(double TLAST, const PrintSchedule& prints) const {
    const double TNEXT = prints.TNEXT();
    const double TBRK = nextSunBreak(TLAST);
    const double change = nextDilutionChange(TLAST);
    if (TLAST < kFirstMinute) return {std::min(kFirstMinute, TNEXT), Landing::Interpolate, change};
    const Target toPrint{std::min(TNEXT, TBRK), Landing::Interpolate, change};
    if (change == kNever) return toPrint;

    const bool inWindow = TLAST >= dilu_.DILDEL;
    double stop = std::min(change, TBRK);
    if (inWindow && dilu_.isHourly()) stop = std::min(stop, TNEXT);

    const bool near = (inWindow ? stop : change) - TNEXT <= kLongestCarry;
    const bool inTime = stop <= TNEXT || stop < prints.following();
    return near && inTime ? Target{stop, Landing::OnStep, change} : toPrint;
}

double StopPoints::nextDilutionChange(double TLAST) const {
    if (dilu_.DILLEN == 0 || TLAST >= dilu_.windowEnd()) return kNever;
    if (TLAST < dilu_.DILDEL) return dilu_.DILDEL;
    if (dilu_.isHourly()) return (std::floor(TLAST / kMinutesPerHour) + 1) * kMinutesPerHour;
    return dilu_.windowEnd();
}

double StopPoints::nextSunBreak(double TLAST) const {
    if (TLAST >= TSSBRK) return kNever;
    return TLAST < TSR ? TSR : TSSBRK;
}

}  // namespace merox
