// Smooth curves through hourly input. Hour 0 begins at the start of the run.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "common/fatal.h"
#include "reader/free_form.h"

namespace merox {

/// Reads the "[n" of the list `item` and gives the number of its hours. A count that is missing, not whole or
/// below 1 is an input error; more than the `limit` ends the run with its report. A list that `takesUnit` may
/// have its unit where the count belongs.
int hourCount(FreeForm& in, std::string_view item, const Limit& limit, bool takesUnit = false);

/// An amount per hour, such as an emission, as one quartic for each hour.
struct HourlyCurve {
    /// c[0] + c[1] x + ... + c[4] x^4, x hours after the hour begins.
    using Quartic = std::array<float, 5>;

    std::vector<Quartic> hours;

    /// The value at minute `t`; 0 after the last hour.
    [[nodiscard]] float at(float t) const;
};

/// The curve whose mean over each hour is that hour's value. It is 0 throughout hours of 0 or less. It ends
/// at 0 when a run of `runMinutes` reaches the end of its hours. One that outlasts the run ends as it began,
/// at the value of its hour and level: an end that the run never reaches must not bend the hours that it
/// does, so that equal hours make a curve that is exactly constant.
HourlyCurve HRFIT(std::span<const float> means, int runMinutes);

/// The value at the fraction `f` of hour `hour`, from the values at the beginning of each hour: the mean of
/// the two parabolas through the four nearest values, or in the first hour the one parabola there is.
float betweenHours(std::span<const float> values, int hour, float f);

/// A quantity, such as the temperature, that is given at the beginning of each hour.
class HourlyTable {
public:
    HourlyTable() = default;

    /// From at least one value.
    explicit HourlyTable(std::vector<float> given);

    /// The values given; none if there is no table.
    [[nodiscard]] std::span<const float> given() const { return std::span(values_).first(hours_); }
    [[nodiscard]] bool empty() const { return hours_ == 0; }

    /// The value at minute `t`. After the table's end the last value holds.
    [[nodiscard]] float at(float t) const;

private:
    std::vector<float> values_;  ///< those given, then two that continue the last two in a straight line
    int hours_ = 0;
};

}  // namespace merox
