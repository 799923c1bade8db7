// Where the integration of a day stops: print times, and the times at which the equations change.
#pragma once

#include "integ/driver.h"
#include "scenario/scenario.h"

namespace merox {

/// The print times after the start: the first, then one every interval, and last the end of the run.
class PrintSchedule {
public:
    PrintSchedule(float first, float interval, int runLength);

    /// A run that prints nothing heads straight for its end.
    explicit PrintSchedule(int runLength);

    /// The print time that is due next, min.
    [[nodiscard]] double TNEXT() const { return timeOf(next_); }

    /// The one after it; the end of the run if there is none.
    [[nodiscard]] double following() const { return timeOf(next_ + 1); }

    void advance() { ++next_; }

private:
    [[nodiscard]] double timeOf(int print) const;

    double first_;  ///< min
    double DTPRT;   ///< the interval, min
    double TEND;    ///< the end of the run, min
    int next_;
};

class StopPoints {
public:
    explicit StopPoints(const Scenario& day);

    /// Where to go from minute `TLAST`. The end of the first minute is always a stop.
    ///
    /// The integration lands on the start and the end of the dilution window, and within it on sunrise,
    /// sunset and the whole hours of hourly heights. One of these up to 20 minutes after a print time takes
    /// that print with it, provided that it comes before the following print time.
    [[nodiscard]] Target next(double TLAST, const PrintSchedule& prints) const;

private:
    [[nodiscard]] double nextDilutionChange(double TLAST) const;
    [[nodiscard]] double nextSunBreak(double TLAST) const;

    const Dilu& dilu_;
    double TSR;     ///< sunrise, minutes from the start
    double TSSBRK;  ///< sunset, or the next sunrise for a run that starts by day and passes midnight
};

}  // namespace merox
