#include "scenario/mixing_height.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/fatal.h"
#include "common/limits.h"
#include "scenario/sun.h"

namespace merox {
namespace {

/// A piece of the characteristic curve: F = ((CRVA d + CRVB) d + CRVC) d + CRVY, with d = x - CRVX.
struct CurvePiece {
    float CRVX, CRVY, CRVA, CRVB, CRVC;
};

constexpr std::array<CurvePiece, 5> kPieces{{
    {0, 0, 32.7892F, 0, 0.1251F},
    {0.07F, 0.02F, 10.9811F, 6.8857F, 0.6071F},
    {0.14F, 0.1F, -26.3876F, 9.1918F, 1.7325F},
    {0.33F, 0.58F, 7.4405F, -5.8492F, 2.3676F},
    {0.5F, 0.85F, 3.4242F, -2.0545F, 1.0239F},
}};

constexpr float kCurveEnd = 0.7F;  ///< the fraction of the day length at which F reaches 1

struct CurvePoint {
    float value;
    float slope;
};

/// F, `x` day lengths after the curve's sunrise.
CurvePoint characteristic(float x) {
    if (x >= kCurveEnd) return {1, 0};
    x = std::max(x, 0.0F);
    const auto& piece = *std::find_if(kPieces.rbegin(), kPieces.rend(),
                                      [&](const CurvePiece& each) { return each.CRVX <= x; });
    const float d = x - piece.CRVX;
    return {((piece.CRVA * d + piece.CRVB) * d + piece.CRVC) * d + piece.CRVY,
            (3 * piece.CRVA * d + 2 * piece.CRVB) * d + piece.CRVC};
}

float dayFraction(const MixingCurve& curve, float minute) {
    return (minute - static_cast<float>(curve.TSRMIN)) / curve.DAYLEN;
}

MixedLayer onCurve(const MixingCurve& curve, int minute) {
    const CurvePoint point = characteristic(dayFraction(curve, static_cast<float>(minute)));
    const float height = curve.HSCALE * point.value + curve.HOFSET;
    return {height, curve.HSCALE * point.slope / (height * curve.DAYLEN)};
}

/// A whole hour counts to the hour that it ends.
MixedLayer betweenHeights(const std::vector<float>& MIXH, float t) {
    const int hour = std::max(static_cast<int>(std::ceil(t / kMinutesPerHour)) - 1, 0);
    if (hour + 1 >= count(MIXH)) return {MIXH.back(), 0};
    const float growth = (MIXH[hour + 1] - MIXH[hour]) / kMinutesPerHour;
    const float height = MIXH[hour] + growth * (t - static_cast<float>(kMinutesPerHour * hour));
    return {height, growth / height};
}

/// The first fifth minute from 0400 on with the sun one degree high, but not before 0600.
int curveSunrise(const Site& site) {
    constexpr int kEarliest = minutesOf(600);
    for (int minute = minutesOf(400); minute <= kMinutesPerDay; minute += 5) {
        if (SUNPOS(site, clockOf(minute)).elevation >= 1) return std::max(minute, kEarliest);
    }
    return kEarliest;
}

/// The length of the day, in minutes, at the latitude for which the curve was drawn.
float curveDayLength(const Site& site) {
    constexpr float kLatitude = 0.67399F;  // radians
    constexpr float kHalfTurn = 3.14159F;  // radians
    const float declination = SUNPOS(site, 1200).declination * kHalfTurn / 180;
    return std::acos(-std::tan(kLatitude) * std::tan(declination)) / kHalfTurn * kMinutesPerDay;
}

float exactMinutes(float clock) {
    const float hours = std::trunc(clock / kClockHour);
    return kMinutesPerHour * hours + (clock - kClockHour * hours);
}

}  // namespace

float Dilu::HMIX(int clock) const {
    const auto time = static_cast<float>(clock);
    if (time < TIN) return MHI;
    if (time >= std::min(TFI, curve.TCEND)) return MHF;
    return onCurve(curve, minutesOf(clock)).HCUR;
}

float Dilu::heightAtHour(const Site& site, int hour) const {
    if (isHourly()) return MIXH[std::min(hour, count(MIXH) - 1)];
    return HMIX((site.ISTART / kClockHour + hour) * kClockHour);
}

MixedLayer Dilu::at(const Site& site, float t, float TOLD) const {
    if (DILLEN == 0 || t < static_cast<float>(DILDEL)) return {heightAtHour(site, 0), 0};

    const int minute = site.startMinute() + std::min(static_cast<int>(t), windowEnd());
    MixedLayer layer = isHourly() ? betweenHeights(MIXH, t) : onCurve(curve, minute);
    if (!(layer.HCUR > 0)) BADEXIT("The mixing height falls to 0 or less; check DILU and TIME");
    if (layer.DIL < 0 || TOLD > static_cast<float>(windowEnd())) layer.DIL = 0;
    return layer;
}

void MIXCURV(const Site& site, Dilu& dilu) {
    MixingCurve& curve = dilu.curve;
    curve.TSRMIN = curveSunrise(site);
    curve.DAYLEN = curveDayLength(site);
    curve.TCEND = static_cast<float>(clockOf(curve.TSRMIN + static_cast<int>(kCurveEnd * curve.DAYLEN)));
    if (dilu.isHourly()) return;

    const float riseStart = dayFraction(curve, exactMinutes(dilu.TIN));
    const float riseEnd = dayFraction(curve, exactMinutes(dilu.TFI));
    const float rise = characteristic(riseEnd).value - characteristic(riseStart).value;
    const bool level = dilu.MHF == dilu.MHI;
    if (!level && (riseStart >= kCurveEnd || riseEnd < 0 || rise == 0)) {
        BADEXIT("DILU has no valid scaling: TIN to TFI misses the mixing curve");
    }
    curve.HSCALE = level ? 0 : (dilu.MHF - dilu.MHI) / rise;
    curve.HOFSET = dilu.MHI - curve.HSCALE * characteristic(riseStart).value;
    dilu.HREF = dilu.heightAtHour(site, 0);
}

}  // namespace merox
