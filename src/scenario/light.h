// Photolysis: the light tables of the ZENI command, and the rates they give through the day.
#pragma once

#include <array>
#include <vector>

#include "common/output.h"
#include "mech/rate_constants.h"
#include "scenario/cubic_spline.h"
#include "scenario/sun.h"

namespace merox {

/// A photolysis rate at each of the angles `ZENGRD`.
using LightTable = std::array<float, 10>;

/// The solar zenith angles of a light table, degrees.
constexpr LightTable ZENGRD{0, 10, 20, 30, 40, 50, 60, 70, 78, 86};

struct LightTables {
    std::vector<LightTable> PHTAB;  ///< one for each photolysis reaction; none until ZENI is given

    [[nodiscard]] bool HAVZEN() const { return !PHTAB.empty(); }
};

/// ZENI=L1=ten values; R2=ten values; <
void readLightTables(FreeForm& in, const Mechanism& mech, LightTables& tables, TextFile& console);

constexpr int NHOUR = 24;  ///< whole hours from the start at which the sun is looked at

/// A value at the beginning of each of those hours. The first four follow again, as the next day's, so that a
/// curve through them holds to the very end of the longest run.
using HourlyValues = std::array<float, NHOUR + 4>;

struct HourlyLight {
    HourlyValues ZENHR{};  ///< zenith angle, degrees
    int TNOON = 0;         ///< solar noon, HHMM
    /// The rate of each photolysis reaction through each hour, and the one that a last step may reach into.
    std::array<std::vector<Cubic>, NHOUR + 1> PHCOEF;

    /// The rates at minute `t`, given that the sun is up.
    [[nodiscard]] LightVector ratesAt(float t) const;

    /// The zenith angle at minute `t`, degrees.
    [[nodiscard]] float zenithAt(float t) const;
};

/// Interpolates each light table at the hourly zenith angles, and those rates in time, with natural splines.
HourlyLight PHOTHR(const Site& site, const std::vector<LightTable>& PHTAB);

}  // namespace merox
