// Physical constants.
#pragma once

namespace merox {

constexpr float kReferenceTemperature = 298.15F;  ///< K
constexpr float kFreezingPoint = 273.15F;         ///< K
constexpr float kMolarVolume = 24.45F;            ///< litres per mole at 298.15 K and 1 atm
constexpr float kGasConstant = 82.057F;           ///< cm3 atm / (mol K)
constexpr float kAirDensity = 7.33875E21F;        ///< molecules per cm3, times K per atm

constexpr float kAir = 1.0E6F;          ///< the third body M, ppm
constexpr float kNitrogen = 780840.0F;  ///< N2 in air, ppm
constexpr float kOxygen = 209460.0F;    ///< O2 in air, ppm

constexpr float kPpbPerPpm = 1000.0F;
constexpr int kSecondsPerMinute = 60;

}  // namespace merox
