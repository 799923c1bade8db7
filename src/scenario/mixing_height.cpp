#include "scenario/mixing_height.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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
    if (x < 0) return {0, 0};
    const auto& piece = *std::find_if(kPieces.rbegin(), kPieces.rend(),
                                      [&](const CurvePiece& each) { return each.CRVX <= x; });
    const float d = x - piece.CRVX;
    return {((piece.CRVA * d + piece.CRVB) * d + piece.CRVC) * d + piece.CRVY,
            (3 * piece.CRVA * d + 2 * piece.CRVB) * d + piece.CRVC};
}

float dayFraction(const MixingCurve& curve, float minute) {
    return (minute - static_cast<float>(curve.TSRMIN)) / curve.DAYLEN;
}

/// The first whole minute since midnight at which the curve has reached 1.
int curveEnd(const MixingCurve& curve) {
    return curve.TSRMIN + static_cast<int>(std::ceil(kCurveEnd * curve.DAYLEN));
}

/// A whole hour counts to the hour that it ends.
MixedLayer betweenHeights(const std::vector<float>& MIXH, float t) {
    const int hour = std::max(static_cast<int>(std::ceil(t / kMinutesPerHour)) - 1, 0);
    if (hour + 1 >= count(MIXH)) return {MIXH.back(), 0};
    const float hours = t / kMinutesPerHour - static_cast<float>(hour);
    const float height = std::lerp(MIXH[hour], MIXH[hour + 1], hours);
    return {height, std::max(MIXH[hour + 1] - MIXH[hour], 0.0F) / kMinutesPerHour / height};
}

constexpr int kEarliestSunrise = minutesOf(600);  ///< of the curve, minutes since midnight

/// The first fifth minute from 0400 on with the sun one degree high, but not before 0600; none in the polar
/// night, or where the sun stays lower all day. Under the midnight sun it is 0600, as on any long summer day.
std::optional<int> curveSunrise(const Site& site) {
    for (int minute = minutesOf(400); minute <= kMinutesPerDay; minute += 5) {
        if (SUNPOS(site, clockOf(minute)).elevation >= 1) return std::max(minute, kEarliestSunrise);
    }
    return std::nullopt;
}

/// The length of the day, in minutes, at the latitude for which the curve was drawn.
float curveDayLength(const Site& site) {
    constexpr float kLatitude = 0.67399F;  // radians
    constexpr float kHalfTurn = 3.14159F;  // radians
    const float declination = SUNPOS(site, 1200).declination * kHalfTurn / 180;
    return std::acos(-std::tan(kLatitude) * std::tan(declination)) / kHalfTurn * kMinutesPerDay;
}

void scaleCurve(const Site& site, Dilu& dilu) {
    const bool level = dilu.MHF == dilu.MHI;
    const std::optional<int> sunrise = curveSunrise(site);
    if (!level && !sunrise) {
        BADEXIT(
            "DILU has no valid scaling: the sun does not rise 1 degree high from 0400 to 2400 that day, so "
            "DILU has no curve; use MIXI");
    }
    MixingCurve& curve = dilu.curve;
    curve.TSRMIN = sunrise.value_or(kEarliestSunrise);  // a level layer needs none
    curve.DAYLEN = curveDayLength(site);

    const float riseStart = dayFraction(curve, CLKMIN(dilu.TIN));
    const float riseEnd = dayFraction(curve, CLKMIN(dilu.TFI));
    const float rise = characteristic(riseEnd).value - characteristic(riseStart).value;
    if (!level && (riseStart >= kCurveEnd || riseEnd < 0 || rise <= 0)) {
        BADEXIT("DILU has no valid scaling: TIN to TFI misses the mixing curve");
    }
    curve.HSCALE = level ? 0 : (dilu.MHF - dilu.MHI) / rise;
    curve.HOFSET = dilu.MHI - curve.HSCALE * characteristic(riseStart).value;
}

}  // namespace

float Dilu::HMIX(float minute) const {
    if (minute <= CLKMIN(TIN)) return MHI;
    if (minute >= CLKMIN(TFI)) return MHF;
    const float height = curve.HOFSET + curve.HSCALE * characteristic(dayFraction(curve, minute)).value;
    return std::clamp(height, std::min(MHI, MHF), std::max(MHI, MHF));  // against rounding
}

MixedLayer Dilu::at(const Site& site, float t) const {
    if (isHourly()) return betweenHeights(MIXH, t);

    const float inWindow = std::clamp(t, static_cast<float>(DILDEL), static_cast<float>(windowEnd()));
    const float minute = static_cast<float>(site.startMinute()) + inWindow;
    const float height = HMIX(minute);
    const bool opened = t > static_cast<float>(DILDEL) || DILDEL == 0;
    if (!opened || t != inWindow || DILLEN == 0) return {height, 0};

    const float growth = curve.HSCALE * characteristic(dayFraction(curve, minute)).slope / curve.DAYLEN;
    return {height, std::max(growth, 0.0F) / height};
}

void MIXCURV(const Site& site, Dilu& dilu) {
    if (dilu.isHourly()) {
        dilu.DILDEL = 0;
        dilu.DILLEN = kMinutesPerHour * (count(dilu.MIXH) - 1);
        return;
    }
    scaleCurve(site, dilu);
    // The rise ends at TFI, or where the curve ends if that comes first.
    dilu.riseBegins = std::max(static_cast<int>(CLKMIN(dilu.TIN)), dilu.curve.TSRMIN);
    dilu.riseEnds = std::min(static_cast<int>(CLKMIN(dilu.TFI)), curveEnd(dilu.curve));
    const int opens = std::max(dilu.riseBegins, site.startMinute());
    dilu.DILDEL = opens - site.startMinute();
    dilu.DILLEN = std::max(dilu.riseEnds - opens, 0);
}

}  // namespace merox
