/*
 * Holds the time curves of a scenario to values that can be worked out by hand. The first tests
 * call the fits themselves: quartics through hourly means, tables of hourly values and a cubic
 * spline. The later ones check the sun's position, the light, the mixing height and the ozone
 * aloft. Tests of a whole Scenario set its inputs, call refresh() to derive the curves and then
 * read them by minutes from the start of the run, whereas the sun functions take clock times such
 * as 1200. After a first refresh, changed inputs are flagged with LNEWPH or LNEWMT before the next
 * one.
 */
#include <cmath>

#include "scenario/scenario.h"
#include "support/program.h"

namespace merox::test {
namespace {

/// A run of a day, which reaches the end of every curve of 24 hours or less.
constexpr int kDay = kMinutesPerDay;

TEST(HourlyCurves, KeepEachHoursMean) {
    const std::vector<std::vector<float>> series{
        {7},   {2, 0, 3}, {0, 0, 1, 6, 40, 2, 1, 0, 0}, {26, 22, 18, 16, 16, 17, 21, 9}, {1, -2, 1, -1},
        {0, 0}};
    for (const std::vector<float>& means : series) {
        // The second run stops one minute short of the end of the series, so both ways of fitting
        // the last hour have to keep its mean.
        for (const int run : {kDay, 60 * count(means) - 1}) {
            const HourlyCurve curve = HRFIT(means, run);
            for (int hour = 0; hour < count(means); ++hour) {
                const auto& c = curve.hours[hour];
                // Within its hour a quartic runs over x from 0 to 1, so this sum is its integral,
                // the hour's mean. For {1, 0, 12, -28, 15} it is 1 + 0 + 4 - 7 + 3 = 1. Negative
                // means are fitted as 0.
                EXPECT_NEAR(c[0] + c[1] / 2 + c[2] / 3 + c[3] / 4 + c[4] / 5, std::max(means[hour], 0.0F),
                            1E-4);
            }
            EXPECT_EQ(curve.at(60.0F * count(means)), 0);
        }
    }
}

TEST(HourlyCurves, JoinSmoothlyAtTheirNodes) {
    // A single hour starts level at 1 and ends level at 0: at x = 1 the value is 1 + 12 - 28 + 15
    // = 0 and the slope 24 - 84 + 60 = 0.
    EXPECT_EQ(HRFIT(std::vector{1.0F}, kDay).hours[0], (HourlyCurve::Quartic{1, 0, 12, -28, 15}));
    EXPECT_FLOAT_EQ(HRFIT(std::vector{1.0F, 4.0F}, kDay).at(60), 2);
    // Falling from 4 to 1 the curve passes the node at about 2.2, above the 2 of the rise from 1
    // to 4, so the order of two hours matters.
    EXPECT_FLOAT_EQ(HRFIT(std::vector{4.0F, 1.0F}, kDay).at(60), std::pow(4.0F, 0.57F));
    // A negative hour counts as 0, also for the hours beside it: the emissions fade out alike.
    EXPECT_FLOAT_EQ(HRFIT(std::vector{4.0F, 1.0F, 0.0F}, kDay).at(60), std::pow(4.0F, 0.57F));
    EXPECT_FLOAT_EQ(HRFIT(std::vector{4.0F, 1.0F, -0.5F}, kDay).at(60), std::pow(4.0F, 0.57F));
    EXPECT_THAT(HRFIT(std::vector{1.0F, 6.0F}, kDay).hours[1],
                testing::ElementsAre(2.5F, 13.125F, testing::_, testing::_, testing::_));

    const HourlyCurve curve = HRFIT(std::vector<float>{3, 5, 4, 8, 2}, kDay);
    for (int hour = 0; hour < 4; ++hour) {
        const auto& c = curve.hours[hour];
        const auto& next = curve.hours[hour + 1];
        EXPECT_NEAR(c[0] + c[1] + c[2] + c[3] + c[4], next[0], 1E-4);
        EXPECT_NEAR(c[1] + 2 * c[2] + 3 * c[3] + 4 * c[4], next[1], 1E-4);
        // This is half the second derivative at x = 1, and the next quartic's third coefficient is
        // the same half at its x = 0.
        EXPECT_NEAR(c[2] + 3 * c[3] + 6 * c[4], next[2], 1E-4);
    }
}

TEST(HourlyCurves, OfEqualHoursAreExactlyConstantWhereTheRunEndsBeforeThem) {
    // A day-long run does not reach the end of 25 or 26 hours, nor a 12-hour run that of 13.
    for (const auto& [hours, run] : {std::pair{25, kDay}, {26, kDay}, {13, 720}, {1, 59}}) {
        for (const float value : {72.0F, 0.3F, 1.2345E-3F}) {
            const HourlyCurve curve = HRFIT(std::vector<float>(hours, value), run);
            for (int minute = 0; minute <= run; ++minute) {
                // Equality is exact, even for 0.3, which has no exact binary form: a constant
                // input may not pick up rounding from the polynomial.
                ASSERT_EQ(curve.at(static_cast<float>(minute)), value)
                    << hours << " " << run << " " << minute;
            }
        }
    }
    // One that the run sees to its end still ends at 0, with each hour's mean.
    const HourlyCurve ending = HRFIT(std::vector<float>(24, 2), kDay);
    // 24 hours are 1440 minutes, just the length of the run, and that already counts as reaching
    // the end.
    EXPECT_EQ(ending.at(0), 2);
    EXPECT_NEAR(ending.at(kDay - 1), 0, 0.01);
}

TEST(HourlyTables, FollowAParabolaAndThenHoldTheLastValue) {
    const HourlyTable squares({0, 1, 4, 9, 16});
    for (const float hours : {0.25F, 1.0F, 1.5F, 2.75F}) {
        EXPECT_NEAR(squares.at(60 * hours), hours * hours, 1E-5);
    }
    EXPECT_EQ(squares.at(241), 16);
    // Two entries give a straight line, 10 + 10 x 15 / 60 = 12.5, and one entry a constant.
    EXPECT_FLOAT_EQ(HourlyTable({10, 20}).at(15), 12.5);
    EXPECT_EQ(HourlyTable({10}).at(15), 10);
}

TEST(CubicSpline, ReproducesACubicFromItsEndDerivatives) {
    const std::vector<float> x{0, 1, 3, 4};
    const std::vector<float> cubes{0, 1, 27, 64};
    // The end conditions are those of x cubed at 0 and 4: first derivatives 0 and 3 x 16 = 48,
    // second derivatives 0 and 6 x 4 = 24.
    for (const SplineEnds ends : {SplineEnds{SplineEnds::Derivative::First, 0, 48},
                                  SplineEnds{SplineEnds::Derivative::Second, 0, 24}}) {
        const std::vector<Cubic> spline = CSPFIT(x, cubes, ends);
        // -1 and 5 lie outside the knots, where the end cubics go on and only the place tells of
        // it. 3 is a knot, and counts as within.
        for (const float at : {-1.0F, 0.5F, 3.0F, 5.0F}) {
            const SplinePoint point = CSPVAL(x, spline, at);
            EXPECT_NEAR(point.value, at * at * at, 1E-3);
            EXPECT_NEAR(point.slope, 3 * at * at, 1E-3);
            EXPECT_NEAR(point.curvature, 6 * at, 1E-3);
            EXPECT_EQ(point.place == SplinePoint::Place::Within, at >= 0 && at <= 4);
        }
    }
}

Site siteAt(float latitude, float longitude, float zone, int month) {
    Site site;
    site.LAT = latitude;
    site.LON = longitude;
    site.TZ = zone;
    site.IMONTH = month;
    return site;
}

TEST(Sun, StandsWhereItShouldOverLosAngelesAtMidsummer) {
    const SunPosition noon = SUNPOS({}, 1200);
    EXPECT_NEAR(noon.declination, 23.44, 0.01);
    EXPECT_NEAR(noon.equationOfTime, 0.028, 0.002);
    EXPECT_NEAR(noon.solarTime, 11.09, 0.01);
    // The sun turns 15 degrees an hour, and the angle is positive before solar noon: (12 - 11.09)
    // x 15 is about 13.67.
    EXPECT_NEAR(noon.hourAngle, 13.67, 0.02);
    EXPECT_NEAR(noon.elevation, 74.0, 0.1);
    EXPECT_NEAR(noon.airMass, 1.04, 0.005);
    EXPECT_EQ(SUNPOS({}, 0).airMass, kNoAirMass);
    EXPECT_EQ(SUNRSET({}).TSUNRS, 547);
    EXPECT_EQ(SUNRSET({}).TSUNST, 2003);
}

TEST(Sun, TheMinutesOfSunriseAndOfSunsetAreBothLit) {
    // Sunset is the first minute with the sun down, on the same day or after midnight.
    for (const Daylight day : {Daylight{547, 2003}, Daylight{300, 2410}}) {
        const int sunrise = minutesOf(day.TSUNRS);
        // A sunset of 2410 is minute 1450, which wraps to minute 10 of the day, the form that
        // isLit() is asked in.
        const int sunset = minutesOf(day.TSUNST) % kMinutesPerDay;
        EXPECT_FALSE(day.isLit(sunrise - 1)) << day.TSUNST;
        EXPECT_TRUE(day.isLit(sunrise)) << day.TSUNST;
        EXPECT_TRUE(day.isLit(sunset)) << day.TSUNST;
        EXPECT_FALSE(day.isLit(sunset + 1)) << day.TSUNST;
    }
}

TEST(Sun, TheDayIsAsLongAsGeometrySaysEverywhere) {
    constexpr double kRadian = 3.14159265 / 180;
    struct Place {
        float longitude;
        float zone;
    };
    for (const int month : {6, 12}) {
        for (const float latitude : {-90.0F, -70.0F, -34.0F, 0.0F, 52.0F, 65.0F, 70.0F, 90.0F}) {
            for (const auto [longitude, zone] :
                 {Place{0, 0}, Place{-139.7F, 9}, Place{-77.2F, 5.5F}, Place{25, 0}, Place{118, 8}}) {
                Scenario day;
                day.site = siteAt(latitude, longitude, zone, month);
                // A level layer needs no growth curve, so the refresh also works in the polar
                // night.
                day.dilu.MHF = day.dilu.MHI;
                day.refresh();

                int lit = 0;
                for (int minute = 0; minute < kMinutesPerDay; ++minute) {
                    lit += day.daylight.isLit(minute) ? 1 : 0;
                }
                const double declination = (month == 6 ? 23.44 : -23.44) * kRadian;
                // The factor 0.9999 keeps the tangent finite at the poles. Beyond the polar
                // circles the cosine leaves -1 to 1, and the clamp makes that a day of 1440 or 0
                // minutes.
                const double cosine = -std::tan(0.9999 * latitude * kRadian) * std::tan(declination);
                // A degree of hour angle takes 4 minutes and counts on both sides of noon, hence
                // the 8: at the equator 8 x 90 = 720 minutes.
                EXPECT_NEAR(lit, 8 * std::acos(std::clamp(cosine, -1.0, 1.0)) / kRadian, 4)
                    << latitude << " " << longitude << " " << month;
            }
        }
    }
}

TEST(Sun, NoonIsFoundWhateverTheStart) {
    for (const int start : {0, 800, 1230, 1300, 1320, 2400}) {
        Site site;
        site.ISTART = start;
        EXPECT_EQ(PHOTHR(site, {}).TNOON, 1255) << start;
    }
    for (const float latitude : {-90.0F, 90.0F}) {
        for (const int month : {3, 6, 12}) {
            // At a pole the sun circles at an almost even height, so noon hardly stands out, yet
            // it has to be found near 720.
            EXPECT_NEAR(minutesOf(PHOTHR(siteAt(latitude, 0, 0, month), {}).TNOON), 720, 10)
                << latitude << month;
        }
    }
}

/// A light table that is the cosine of the zenith angle.
LightTable cosines() {
    LightTable table{};
    for (int i = 0; i < count(table); ++i) table[i] = std::cos(ZENGRD[i] / 57.29578F);
    return table;
}

TEST(Light, FollowsTheTableThroughTheDayAndKeepsNothingOfAnEarlierOne) {
    Scenario day;
    day.tables.PHTAB = {cosines()};
    day.refresh();
    for (const int minute : {0, 25, 290, 610}) {
        // The default run starts at 0800, minute 480, so minute 610 of the run is 1810 on the
        // clock.
        const float zenith = SUNPOS(day.site, clockOf(480 + minute)).zenithAngle();
        EXPECT_NEAR(day.light.ratesAt(minute)[0], std::cos(zenith / 57.29578F), 3E-3);
        EXPECT_NEAR(day.light.zenithAt(minute), zenith, 0.3);
    }
    EXPECT_NEAR(day.light.zenithAt(1440), day.light.ZENHR[0], 1E-4);

    day.site.LAT = -80;
    // Without the flag the refresh could keep the curves of the sunny day. At 80 degrees south in
    // June the sun stays down, so a rate left over from before would show.
    day.LNEWPH = true;
    day.refresh();
    for (int minute = 0; minute <= 1440; minute += 10) EXPECT_EQ(day.light.ratesAt(minute)[0], 0);
}

TEST(Light, ATableThatIsDarkOverheadStillShinesAtTheAnglesItGives) {
    // The sun over the default site stands between 64 and 52 degrees from the zenith in the first hour, far
    // from the 0 that the table gives straight overhead.
    Scenario day;
    LightTable table = cosines();
    table.front() = 0;
    day.tables.PHTAB = {table};
    day.refresh();
    for (const int minute : {0, 30, 60}) {
        const float zenith = SUNPOS(day.site, clockOf(480 + minute)).zenithAngle();
        EXPECT_NEAR(day.light.ratesAt(minute)[0], std::cos(zenith / 57.29578F), 0.01) << minute;
    }
}

TEST(Light, ComesBackOnTheSecondMorningAndEndsWhereItBegan) {
    Scenario day;
    day.tables.PHTAB = {cosines()};
    for (const int start : {730, 800, 1000, 1300, 1730}) {
        day.site.ISTART = start;
        day.LNEWPH = true;
        day.refresh();
        for (int minute = 1350; minute <= 1440; minute += 15) {
            // The clock wraps past midnight: from a start at 0730, minute 1350 is 0600 of the next
            // morning, soon after the sunrise at 0547.
            const float zenith =
                SUNPOS(day.site, clockOf((minutesOf(start) + minute) % kMinutesPerDay)).zenithAngle();
            EXPECT_NEAR(day.light.ratesAt(minute)[0], std::cos(zenith / 57.29578F), 0.02)
                << start << " " << minute;
        }
        EXPECT_EQ(day.light.ratesAt(1440)[0], day.light.ratesAt(0)[0]);
    }
}

TEST(MixingHeight, RisesFromTheInitialToTheFinalHeightAtItsOwnRate) {
    Scenario day;
    day.refresh();
    EXPECT_EQ(day.dilu.curve.TSRMIN, 360);
    EXPECT_NEAR(day.dilu.curve.DAYLEN, 882, 1);

    double growth = 0;
    // DIL is the relative growth per minute, so its sum, taken at the middle of each minute, is
    // the logarithm of the ratio of the heights. The rise is over by minute 420, at 1500.
    for (int minute = 0; minute < 420; ++minute) growth += day.dilu.at(day.site, minute + 0.5F).DIL;
    EXPECT_NEAR(growth, std::log(630.0 / 510), 5E-4);
    EXPECT_FLOAT_EQ(day.dilu.at(day.site, 0).HCUR, 510);
    EXPECT_FLOAT_EQ(day.dilu.at(day.site, 700).HCUR, 630);
    EXPECT_EQ(day.dilu.at(day.site, 700).DIL, 0);
}

TEST(MixingHeight, StartsAt0600UnderTheMidnightSunAndNeedsNoneInThePolarNightIfLevel) {
    // At 80 degrees north at midsummer the sun stands 13 to 33 degrees high, and is up all day.
    Scenario day;
    day.site.LAT = 80;
    day.refresh();
    EXPECT_EQ(day.daylight.TSUNRS, 0);
    EXPECT_EQ(day.daylight.TSUNST, 2400);
    EXPECT_EQ(day.dilu.curve.TSRMIN, 360);
    EXPECT_FLOAT_EQ(day.dilu.at(day.site, 700).HCUR, 630);

    // At midwinter the sun never rises, and a layer that does not grow needs no curve.
    day.site.IMONTH = 12;
    day.dilu.MHF = day.dilu.MHI;
    // Both the sun and the layer have changed since the last refresh, so both flags are set.
    day.LNEWPH = day.LNEWMT = true;
    day.refresh();
    EXPECT_EQ(day.daylight.TSUNRS, 2400);
    for (const int minute : {0, 300, 700}) {
        EXPECT_FLOAT_EQ(day.dilu.at(day.site, static_cast<float>(minute)).HCUR, 510);
        EXPECT_EQ(day.dilu.at(day.site, static_cast<float>(minute)).DIL, 0);
    }
}

TEST(OzoneAloft, IsInterpolatedInHeight) {
    TransportedAir air;
    air.profile = {{500, 0.04F}, {1500, 0.08F}};
    // Halfway rules: 750 is a quarter of the way from 500 to 1500, so 0.04 + 0.25 x 0.04 = 0.05.
    // Above the top height the last value holds.
    EXPECT_FLOAT_EQ(air.OZALOFT(750), 0.05F);
    EXPECT_FLOAT_EQ(air.OZALOFT(3000), 0.08F);
    air.profile.pop_back();
    // A single entry applies only above its own height; at that height there is still no ozone.
    EXPECT_EQ(air.OZALOFT(500), 0);
    EXPECT_EQ(air.OZALOFT(501), 0.04F);
}

}  // namespace
}  // namespace merox::test
