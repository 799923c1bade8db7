#include "scenario/weather.h"

#include <algorithm>
#include <cmath>

#include "common/limits.h"
#include "common/physics.h"
#include "reader/items.h"

namespace merox {
namespace {

int readHourCount(FreeForm& in, std::string_view item, bool takesUnit = false) {
    return hourCount(in, item, {cat("MET ", item, " hours"), maxhours, "maxhours"}, takesUnit);
}

std::vector<float> readValues(FreeForm& in, int hours, const ListComplaints& complaints,
                              const std::function<float(float)>& converted) {
    std::vector<float> values;
    readCountedList(in, hours, complaints, [&] { values.push_back(converted(in.GETNUM())); });
    return values;
}

/// No mixed layer is shallower than this: a height below it is one in kilometres.
constexpr float kShallowestLayer = 10;  // m

float mixingHeight(const FreeForm& in, std::string_view item, float height) {
    if (positive(in, item, height) < kShallowestLayer) {
        in.INERR(cat(item, " of", F(8, 2, height), " m is below 10 m; heights are in metres, not km"));
    }
    return height;
}

void readCurveItem(FreeForm& in, Dilu& dilu) {
    const std::string key = in.GETWORD();
    const float value = nextNumber(in);
    dispatch(in, key, "Unrecognized cmd in DILU option: ",
             {
                 {"MHI", 3, [&] { dilu.MHI = mixingHeight(in, "DILU mixing height MHI", value); }},
                 {"MHF", 3, [&] { dilu.MHF = mixingHeight(in, "DILU mixing height MHF", value); }},
                 {"TIN", 3, [&] { dilu.TIN = clockTime(in, "DILU clock time TIN", value, kLatestClock); }},
                 {"TFI", 3, [&] { dilu.TFI = clockTime(in, "DILU clock time TFI", value, kLatestClock); }},
             });
}

void readCurve(FreeForm& in, Dilu& dilu) {
    readOptionalEntries(in, [&] { readCurveItem(in, dilu); });
    dilu.MIXH.clear();
}

void readHourlyHeights(FreeForm& in, Dilu& dilu) {
    const int NMIX = readHourCount(in, "MIXI");
    skipToEntries(in);
    dilu.MIXH = readValues(in, NMIX, {"Reached ; before last MIXI number", "Bad chr read in MET MIXI cmd: "},
                           [&](float height) { return mixingHeight(in, "MIXI mixing height", height); });
}

float inKelvin(const FreeForm& in, float value, char unit) {
    if (unit == 'K') return value;
    if (unit == 'C') return value + kFreezingPoint;
    if (unit == 'F') return (value + 459.67F) / 1.8F;
    in.INERR(cat("Incorrect Temp units read in TEMP: ", unit));
}

/// Air colder than this has never been met near the ground: such a temperature is one in Celsius or
/// Fahrenheit whose unit was left out.
constexpr float kColdestAir = 150;  // K
/// Nor air above the boiling point of water: such a temperature is one in Kelvin marked as Celsius or
/// Fahrenheit. The limit is taken to the hundredth that the message shows, since 212 F comes to a little
/// above it in single precision.
constexpr float kHottestAir = 373.15F;    // K
constexpr float kHalfHundredth = 0.005F;  // K

HourlyTable readTemperatures(FreeForm& in) {
    const int NTEMP = readHourCount(in, "TEMP", true);
    const char unit = in.accept(',') ? in.GETWORD().front() : 'K';
    skipToEntries(in);
    const auto temperature = [&](float value) {
        const float T = positive(in, "TEMP absolute temperature", inKelvin(in, value, unit));
        if (T < kColdestAir) {
            in.INERR(cat("TEMP of", F(8, 2, T), " K is colder than any air; for Celsius write TEMP[n,C]"));
        }
        if (T > kHottestAir + kHalfHundredth) {
            in.INERR(cat("TEMP of", F(8, 2, T),
                         " K is hotter than any air; for Kelvin write TEMP[n] without C or F"));
        }
        return T;
    };
    return HourlyTable(readValues(
        in, NTEMP, {"Reached ; before last TEMP value", "Bad chr read in MET TEMP cmd: "}, temperature));
}

/// Air at the ground has from about 0.5 atm, in the highest towns, to 1.1 atm, by the Dead Sea in a high;
/// the top of the highest mountain has 0.33. A pressure outside these bounds is one in another unit: 1013
/// is hPa, 760 torr without its unit.
constexpr float kLowestPressure = 0.3F;  // atm
constexpr float kHighestPressure = 1.2F;

float readPressure(FreeForm& in) {
    constexpr float kHectopascals = 1013.25F;  // in one atmosphere
    constexpr float kTorr = 760;
    constexpr float kInchesOfMercury = 29.9213F;
    std::string unit;
    if (in.accept('[')) {
        if (in.atNumber()) {
            in.INERR("PRES takes no count: write PRES= for atm, or a unit in brackets, PRES[TORR]=");
        }
        unit = in.GETWORD();
        in.skipSeparator();
    }
    float pressure = nextNumber(in);
    dispatch(in, unit.empty() ? "ATM" : unit, "Unrecognized units in PRESSURE option: ",
             {
                 {"ATM", 2, [] {}},
                 {"TORR", 2, [&] { pressure /= kTorr; }},
                 {"HG", 2, [&] { pressure /= kInchesOfMercury; }},
                 {"INCHES", 2, [&] { pressure /= kInchesOfMercury; }},
             });
    positive(in, "PRES pressure", pressure);
    const auto shown = [](int decimals, float value) {
        const std::string field = F(16, decimals, value);
        return field.substr(field.find_first_not_of(' '));
    };
    // The bounds hold at the digits shown, so that no pressure is refused as beyond the bound it shows.
    const std::string atm = shown(3, pressure);
    const float inAtm = shownValue(atm, pressure);
    const std::string stated = cat("PRES of ", atm, " atm is ");
    if (inAtm > kHighestPressure) {
        // With a unit, the number does not fit it; without one, a number that is a pressure in hPa is one.
        const float inHectopascals = pressure / kHectopascals;
        const auto hint = [&]() -> std::string {
            if (!unit.empty()) return cat("check the number against its unit ", unit);
            if (inHectopascals < kLowestPressure || inHectopascals > kHighestPressure) {
                return "the pressure is in atm unless a unit is given, as PRES[TORR]=";
            }
            return cat("for hPa or mbar divide by 1013.25, PRES=", shown(4, inHectopascals),
                       ", or give the unit, as PRES[TORR]=");
        };
        in.INERR(cat(stated, "above any air at the ground, 1.2 atm; ", hint()));
    }
    if (inAtm < kLowestPressure) {
        in.INERR(cat(stated,
                     "below any air at the ground, 0.3 atm; the pressure is in atm, or in the unit in ",
                     "brackets"));
    }
    return pressure;
}

/// Reads the values of WATER or RH, each of them checked by `checked` once it is found not negative.
std::vector<float> readWaterValues(FreeForm& in, std::string_view item, int hours,
                                   const std::function<float(float)>& checked) {
    return readValues(in, hours, {"Reached early \";\" in WATER cmd", "Bad chr read in MET WATER cmd: "},
                      [&](float value) { return checked(notNegative(in, item, value)); });
}

/// `ppm` of water; an input error that names the item unless it is below the whole air, as water in ppb
/// would not be.
float belowTheAir(const FreeForm& in, std::string_view item, float ppm) {
    if (ppm >= kAir) {
        in.INERR(
            cat(item, " of", PE(10, 3, ppm), " ppm must be below the whole air, 1E6 ppm; water is in ppm"));
    }
    return ppm;
}

void readWater(FreeForm& in, Weather& weather) {
    const int NWAT = readHourCount(in, "WATER");
    skipToEntries(in);
    weather.WATER = HourlyTable(readWaterValues(
        in, "WATER vapour", NWAT, [&](float ppm) { return belowTheAir(in, "WATER vapour", ppm); }));
    weather.RHPCT.clear();
}

/// Water vapour in ppm at a relative humidity in percent, by the Clausius-Clapeyron equation. Saturated air
/// at the freezing point and 1 atm holds 6030 ppm; L is the heat of evaporation or sublimation over the gas
/// constant.
float waterVapour(float humidity, float T, float P) {
    const float L = T >= 273 ? 18.02F * (597.3F - 0.566F * (T - kFreezingPoint)) / 1.9869F : 6133.17F;
    return humidity * 60.3F / P * std::exp(L * (1 / kFreezingPoint - 1 / T));
}

void readHumidity(FreeForm& in, Weather& weather) {
    const int NWAT = readHourCount(in, "RH");
    skipToEntries(in);
    weather.RHPCT = readWaterValues(in, "RH humidity", NWAT, [](float humidity) { return humidity; });
}

/// Turns the humidity of each hour into water at that hour's temperature, from the tables in force when the
/// MET command ends, whichever command gave them. Humidity above 100 %, or hot air at a low pressure, can
/// make more water than there is air: an input error.
void convertHumidity(const FreeForm& in, Weather& weather, const Report& out) {
    if (weather.TEMPK.empty()) {
        out.both(freeFormat("Warning - Default temperature used in humidity calculation."));
    }
    if (!weather.PRESGIVEN) out.both(freeFormat("Warning - Default pressure used in humidity calculation."));
    std::vector<float> water;
    for (const float humidity : weather.RHPCT) {
        const auto minute = static_cast<float>(kMinutesPerHour * count(water));
        const float T = weather.temperatureAt(minute);
        const float ppm = waterVapour(humidity, T, weather.PRES);
        if (ppm >= kAir) {
            in.INERR(cat("RH of", F(7, 1, humidity), " % at", F(8, 2, T), " K and", F(7, 3, weather.PRES),
                         " atm makes", PE(10, 3, ppm),
                         " ppm of water, which must be below the whole air, 1E6 ppm"));
        }
        water.push_back(ppm);
    }
    weather.WATER = HourlyTable(water);
}

}  // namespace

void METOPT(FreeForm& in, Dilu& dilu, Weather& weather, const Report& out) {
    bool changed = false;  // something that the water made from humidity depends on
    const auto temperatures = [&] {
        weather.TEMPK = readTemperatures(in);
        changed = true;
    };
    const auto pressure = [&] {
        weather.PRES = readPressure(in);
        weather.PRESGIVEN = true;
        changed = true;
    };
    const auto relativeHumidity = [&] {
        readHumidity(in, weather);
        changed = true;
    };
    readItems(in, [&] {
        dispatch(in, in.GETWORD(), "Unrecognized command in MET option: ",
                 {
                     {"DILUTION", 3, [&] { readCurve(in, dilu); }},
                     {"MIXING", 3, [&] { readHourlyHeights(in, dilu); }},
                     {"TEMPERATURE", 4, temperatures},
                     {"PRESSURE", 4, pressure},
                     {"WATER", 3, [&] { readWater(in, weather); }},
                     {"RH", 2, relativeHumidity},
                 });
        require(in, ';', "Missing ; after option in MET file");
    });
    if (changed && !weather.RHPCT.empty()) convertHumidity(in, weather, out);
}

}  // namespace merox
