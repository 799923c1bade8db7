// The MET command: mixing height, temperature, pressure and water vapour.
#pragma once

#include <algorithm>
#include <vector>

#include "common/output.h"
#include "scenario/hourly_curves.h"
#include "scenario/mixing_height.h"

namespace merox {

struct Weather {
    HourlyTable TEMPK;         ///< temperature, K
    HourlyTable WATER;         ///< water vapour, ppm
    std::vector<float> RHPCT;  ///< the relative humidity that `WATER` was made from, if it was, as given, %
    float PRES = 1;            ///< pressure, atm
    bool PRESGIVEN = false;    ///< a MET command has given the pressure

    static constexpr float kDefaultTemperature = 303;  ///< K
    static constexpr float kDefaultWater = 20000;      ///< ppm

    [[nodiscard]] float temperatureAt(float t) const {
        return TEMPK.empty() ? kDefaultTemperature : TEMPK.at(t);
    }

    /// The table may swing below 0 between two very dry hours.
    [[nodiscard]] float waterAt(float t) const {
        return WATER.empty() ? kDefaultWater : std::max(WATER.at(t), 0.0F);
    }
};

/// MET= DILU=MHI,300, MHF,1100, TIN,0800, TFI,1500;  or  MIXI[n]=heights;
///      TEMP[n,C]=temperatures;  PRES[TORR]=pressure;  WATER[n]=ppm;  or  RH[n]=percentages; <
///
/// Humidity becomes water at the end of the command, at the temperatures and the pressure then in force, and
/// again at the end of any later command that changes them.
void METOPT(FreeForm& in, Dilu& dilu, Weather& weather, const Report& out);

}  // namespace merox
