#include "studies/ekma_search.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/fatal.h"
#include "studies/parabola_peak.h"

namespace merox {
namespace {

constexpr float kOzoneStandard = 0.12F;  ///< ppm
constexpr float kTolerance = 0.002F;     ///< relative

bool hits(float O3, float target) {
    return std::abs(O3 - target) / target <= kTolerance;
}

void reportNotFound(float target, int tries, const Report& out) {
    out.both(" \n\n COULD NOT FIND ", F(8, 4, target), " OZONE IN ", I(3, tries), " TRYS \n\n",
             " CHECK INPUT CONDITIONS, INCREASE TRYS, OR GENERATE AN ISOPLETH DIAGRAM.");
}

/// The secant step, or one in proportion to the miss where the secant is of no use.
float nextVoc(const std::optional<Try>& previous, const Try& latest, float target) {
    float VOC = latest.VOC * target / latest.O3;
    if (previous && latest.O3 != previous->O3) {
        const bool beyondThePeak =
            latest.O3 > previous->O3 && latest.VOC < previous->VOC && latest.O3 > target;
        if (!beyondThePeak) {
            VOC = previous->VOC +
                  (latest.VOC - previous->VOC) * (target - previous->O3) / (latest.O3 - previous->O3);
        }
    }
    if (VOC < 0) return latest.VOC / 2;
    if (std::isfinite(VOC)) return VOC;
    return std::isfinite(2 * latest.VOC) ? 2 * latest.VOC : latest.VOC;  // there was next to no ozone
}

/// The tries of one search; the last is the hit, if there is one.
std::vector<Try> search(float VOC, std::optional<Try> previous, const EkmaRequest& request,
                        const OzoneOf& ozoneOf) {
    std::vector<Try> tries;
    while (count(tries) < request.TRYS) {
        const Try latest = tries.emplace_back(Try{VOC, ozoneOf(VOC)});
        if (hits(latest.O3, request.designOzone)) break;
        VOC = nextVoc(previous, latest, request.designOzone);
        previous = latest;
    }
    return tries;
}

/// The peak of ozone against VOC, which must lie among the tries and reach the design value.
CurvePeak peakOf(const std::vector<Point>& curve, float designOzone, const Report& out) {
    const CurvePeak peak = PARPEAK(curve);
    if (peak.IPK + 1 >= count(curve)) {
        out.both("\n", I(3, count(curve)), " Tries could not reach ozone maximum.\n",
                 " Suggest you draw isopleth and check inputs.\n");
        STOP("Program Terminated");
    }
    if (peak.top.y < designOzone) {
        out.both("\n THE BASE YEAR OZONE OF ", F(8, 3, designOzone),
                 " PPM DOES NOT OCCUR WITH THE GIVEN INPUTS.\n", " THE MAXIMUM CALCULATED OZONE IS ",
                 F(8, 3, peak.top.y), " PPM.\n\n");
        STOP("Program Terminated");
    }
    return peak;
}

/// Where one side of the curve, given from its foot up to the `top`, has the design ozone. The spline of VOC
/// against ozone is tightened until it no longer overshoots.
Location locationOn(std::vector<Point> side, const Point& top, const EkmaRequest& request) {
    side.push_back(top);
    for (Point& point : side) std::swap(point.x, point.y);

    const auto inner = static_cast<float>(count(side) - 2);
    float SIGMA = inner == 0 ? 3 * request.TEN : 60 * request.TEN / (inner * inner);
    for (;;) {
        const TensionValue VOC = TENVAL(TENFIT(side, SIGMA), request.designOzone);
        if (!VOC.overshoots) return {VOC.y, VOC.y / request.ratio};
        SIGMA = std::min(10 * SIGMA, kHighestTension);
    }
}

void reportLocations(const Location& low, const Location& high, const Location& measured,
                     std::string_view species, const Report& out) {
    const auto row = [](const Location& at) {
        return cat(X(8), F(8, 4, at.VOC), X(8), F(8, 4, at.NOX), "\n");
    };
    out.both("\n THE BASE YEAR OZONE OCCURS AT TWO LOCATIONS ALONG THE VOC/NOX RATIO:\n",  //
             X(10), " VOC", X(10), "NOX\n", row(low), row(high),                           //
             "\n THE LOCATION CLOSEST TO THE USER-SUPPLIED, MEASURED VOC OF ", F(8, 3, measured.VOC),
             " PPMC \n", " AND NOX OF ", F(8, 3, measured.NOX), " PPM WILL BE USED.\n\n",  //
             X(2), "THE FOLLOWING SIMULATIONS WERE DONE AT THIS POINT.\n\n",               //
             X(11), "  VOC", X(11), " NOX", X(12), padded(4, species), X(10), "TIME");
}

/// The VOC from which to search again.
float secondStart(const std::vector<Try>& tries, const EkmaRequest& request, std::string_view species,
                  const Report& out) {
    std::vector<Point> curve;
    curve.reserve(tries.size());
    for (const Try& each : tries) curve.push_back({each.VOC, each.O3});
    std::stable_sort(curve.begin(), curve.end(), [](const Point& a, const Point& b) { return a.x < b.x; });

    const CurvePeak peak = peakOf(curve, request.designOzone, out);
    const Location high = locationOn({curve.rbegin(), curve.rend() - peak.IPK}, peak.top, request);
    const bool onlyFalls = peak.top.x == curve.front().x;  // then there is no rising side to find it on
    const Location low =
        onlyFalls ? high : locationOn({curve.begin(), curve.begin() + peak.IPK}, peak.top, request);
    reportLocations(low, high, request.measured, species, out);

    const auto wasTried = [&](const Location& at) {
        return at.VOC >= curve.front().x && at.VOC <= curve.back().x;
    };
    const auto distance = [&](const Location& at) {
        return std::hypot(at.VOC - request.measured.VOC, at.NOX - request.measured.NOX);
    };
    if (wasTried(high) && (!wasTried(low) || distance(high) < distance(low))) return high.VOC;
    if (wasTried(low)) return low.VOC;
    out.both(" BOTH CALCULATED VOC AND NOX LOCATIONS ARE  ,\n",
             " OUTSIDE RANGE OF INTERPOLATION.  CHECK INPUTS OR GENERATE\n AN ISOPLETH DIAGRAM.");
    STOP(" Program Terminated");
}

}  // namespace

Try findBaseYear(const EkmaRequest& request, const OzoneOf& ozoneOf, std::string_view species,
                 const Report& out) {
    const std::vector<Try> first = search(1, std::nullopt, request, ozoneOf);
    if (hits(first.back().O3, request.designOzone)) return first.back();
    reportNotFound(request.designOzone, request.TRYS, out);

    const std::vector<Try> second =
        search(secondStart(first, request, species, out), first.back(), request, ozoneOf);
    if (hits(second.back().O3, request.designOzone)) return second.back();
    out.both("\n CANNOT FIND OZONE OF ", F(5, 2, request.designOzone), " AFTER SECOND SET OF  ITERATIONS.\n",
             " CHECK INPUTS OR GENERATE AN ISOPLETH DIAGRAM.");
    STOP(" Program Terminated");
}

// A secant search through the latest try and the best one before it, which at first is the origin.
float findFutureYear(float baseVoc, int TRYS, const OzoneOf& ozoneOf, const Report& out) {
    const auto miss = [](const Try& run) { return kOzoneStandard - run.O3; };
    Try kept{0, 0};
    float EKVOC = baseVoc / 2;
    int tries = 0;
    while (tries < TRYS) {
        const Try latest{EKVOC, ozoneOf(EKVOC)};
        ++tries;
        if (hits(latest.O3, kOzoneStandard)) return EKVOC;
        if (latest.O3 > kOzoneStandard && EKVOC <= 0) break;  // not even all the VOC is enough

        const float slope = latest.O3 == kept.O3 ? 1 : (latest.VOC - kept.VOC) / (latest.O3 - kept.O3);
        if (tries == 1 || std::abs(miss(latest)) <= std::abs(miss(kept))) kept = latest;
        EKVOC = std::max(kept.VOC + slope * miss(kept), 0.0F);
        if (!std::isfinite(EKVOC)) break;
    }
    reportNotFound(kOzoneStandard, tries, out);
    STOP(" Program Terminated");
}

}  // namespace merox
