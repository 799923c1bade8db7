/*
 * Writes the scenario to the listing as fixed-width text, section after section. HDWRIT sets the
 * order and leaves out what the scenario or the caller's extras do not call for; the helpers
 * append to the same listing, so the order of calls is the order on the page. Headings and rows
 * are built separately and line up only because their field widths add up alike. The emission
 * groups are also checked here, and a bad one ends the run before the emission tables.
 */
#include "scenario/echo.h"

#include <algorithm>
#include <cmath>

#include "common/fatal.h"

namespace merox {
namespace {

/// A row of an hourly weather table: nine values to a line.
std::string hourlyRow(std::span<const float> values, int decimals) {
    return wrapped({9, 9, 7, 1}, count(values), [&](int hour) { return F(8, decimals, values[hour]); });
}

/// The hours 0, 1, ... above such a row. The 0 stands in column `zeroColumn`.
std::string hourLabels(int hours, int zeroColumn, const Wrap& wrap) {
    // The padding fills the columns before `zeroColumn`, so the 0 lands in it. The callback counts
    // the other `hours` - 1 labels from 0, hence the + 1: for three hours they are 1 and 2.
    return cat(padded(zeroColumn - 1, " Hour"), "0",
               wrapped(wrap, hours - 1, [](int i) { return I(8, i + 1); }));
}

// The labels passed in are seven characters long, so with fields of eight the first value ends in
// column 15. A label of another length would shift the values away from their hours.
void echoHourlyTable(std::string_view heading, int zeroColumn, std::string_view label,
                     std::span<const float> values, int decimals, TextFile& out) {
    out.line("\n\n", heading, " (at the Beginning of each Hour)\n");
    out.line(hourLabels(count(values), zeroColumn, {8, 9, 5, 2}));
    out.line(label, hourlyRow(values, decimals));
}

/// An hourly emission or velocity as the run uses it: a negative one counts as 0.
float asRun(float mean) {
    return mean > 0 ? mean : 0;
}

/// A row of an emission or deposition table: ten values to a line.
template <class Field>
std::string tenPerLine(int hours, const Field& field) {
    return wrapped({10, 10, 14, 1}, hours, field);
}

std::string hourNumbers(int hours) {
    // The first number is one column narrower because "Hour " already takes five: behind the ten
    // columns that the callers print first, hour 1 ends in column 20. The table rows put 14
    // columns before their first field of six, which ends in column 20 too.
    return cat("Hour ", tenPerLine(hours, [](int hour) { return I(hour == 0 ? 5 : 6, hour + 1); }));
}

void echoSite(const Site& site, TextFile& out) {
    out.line("\n\nPHOTOLYTIC Rate Constants Calculated for\n\n", X(9), padded(24, site.CITY), "\n");
    out.line(" Latitude  ", F(10, 3, site.LAT));
    out.line(" Longitude ", F(10, 3, site.LON));
    // The cast cuts towards zero, so the zone is first moved 0.001 away from zero: -4.9999 is
    // shown as -5, not -4.
    out.line(" Time Zone", I(6, static_cast<int>(site.TZ + std::copysign(0.001F, site.TZ))), "\n");
    out.line(" Date ", X(5), I(4, site.IMONTH), X(3), I(4, site.IDAY), X(3), I(4, site.IYEAR), X(3));
    out.line(" Time ", X(7), I(4, site.ISTART), X(3), "TO", X(3), I(4, site.endClock()), X(5),
             "Local Daylight Time");
}

void echoSunTimes(const Scenario& day, TextFile& out) {
    out.line(" Solar Noon", I(7, day.light.TNOON));
    out.line(" Sunrise   ", I(7, day.daylight.TSUNRS));
    out.line(" Sunset    ", I(7, day.daylight.TSUNST));
}

void echoHourlyHeights(const std::vector<float>& MIXH, TextFile& out) {
    out.line("\n\nDILUTION Determined from the Following \n");
    out.line("Inversion Heights (at the Beginning of each Hour)\n");
    out.line(hourLabels(count(MIXH), 14, {8, 9, 6, 1}));
    out.line(" Height", hourlyRow(MIXH, 1));
}

/// The curve rises from `MHI` at its start to `MHF` at its stop, which the timing shows also where they come
/// before the start of the run; the heights below are those of the hours that the run has.
void echoMixingCurve(const Site& site, const Dilu& dilu, TextFile& out) {
    // The first argument decides how the time is found: a minute before the run's start is
    // converted directly, a later one is reached by adding `sinceStart` to the starting clock
    // time.
    const auto clock = [&](int minute, int sinceStart) {
        return minute < site.startMinute() ? static_cast<float>(clockOf(minute))
                                           : CLKADD(static_cast<float>(site.ISTART), sinceStart);
    };
    const float start = CLKADD(static_cast<float>(site.ISTART), dilu.DILDEL);
    out.line("\n\nDILUTION Determined from the Following\n");
    out.line(" Inversion Heights", X(5), "Initial", F(7, 0, dilu.MHI), X(5), "Final", X(4),
             F(7, 0, dilu.MHF));
    out.line(" Timing", X(16), "Start", F(9, 0, clock(dilu.riseBegins, dilu.DILDEL)), X(5), "Stop", X(4),
             F(8, 0, clock(dilu.riseEnds, dilu.windowEnd())));

    // Rounds the length to whole hours and adds one, so that both ends get a column: 400 minutes
    // give 430 / 60 = 7, hence 8 heights.
    const int hours = (dilu.DILLEN + kMinutesPerHour / 2) / kMinutesPerHour + 1;
    // The division drops the minutes of the start, so each label is a whole hour: where
    // `kClockHour` is 100, 830 gives 800, 900 and so on. Hours past midnight count on instead of
    // starting again at 0.
    const auto hourly = [&](int hour) { return (static_cast<int>(start) / kClockHour + hour) * kClockHour; };
    std::vector<float> heights(hours);
    for (int hour = 0; hour < hours; ++hour) {
        heights[hour] = dilu.HMIX(static_cast<float>(minutesOf(hourly(hour))));
    }
    out.line("\n\nMIXING Heights (at the Beginning of each Hour)\n");
    out.line(" Hour ", wrapped({9, 9, 6, 1}, hours, [&](int hour) { return I(8, hourly(hour)); }));
    out.line(" Height", hourlyRow(heights, 1));
}

void echoWeather(const Weather& weather, TextFile& out) {
    if (!weather.TEMPK.empty()) echoHourlyTable("TEMPERATURE", 13, " TEMP  ", weather.TEMPK.given(), 1, out);
    out.line("\n\nPRESSURE", X(2), F(6, 2, weather.PRES), "  Atmosphere");
    // Only the first hour's value decides. `empty` has to be tested before `front`, which needs an
    // element. Returning here leaves out the humidity as well.
    if (weather.WATER.empty() || weather.WATER.given().front() <= 0) return;
    echoHourlyTable("WATER Concentrations", 14, " ppm   ", weather.WATER.given(), 0, out);
    if (weather.RHPCT.empty()) return;
    std::vector<float> humidity = weather.RHPCT;  // converted as given, but shown as at most saturated
    for (float& percent : humidity) percent = std::min(percent, 100.0F);
    echoHourlyTable("RELATIVE HUMIDITY", 14, " RH (%)", humidity, 1, out);
}

void echoShares(const Boundary& boundary, TextFile& out) {
    out.line("\n\nVOC REACTIVITY Fractions\n");
    out.line("             Initial", X(2), "   Transport     ");
    out.line("     VOC     Emitted", X(2), " Aloft", X(2), "Surface");
    if (!boundary.shares.empty()) out.line("");
    for (const VocShare& share : boundary.shares) {
        out.line(X(5), padded(4, share.HCNAME), X(4), F(5, 3, share.FRINIT), X(4), F(5, 3, share.FRALOF),
                 X(4), F(5, 3, share.FRSURF));
    }

    out.line("\n    NO2/NOx Ratios:\n");
    out.line(X(4), "Initial emitted surface mix =", F(5, 2, boundary.IFRAC));
    out.line(X(4), "Transported surface mixture = 1.00");
    out.line(X(4), "Transported aloft mixture   = 1.00");
    out.line(X(4), "Hourly emissions            =", F(5, 2, boundary.EFRAC), "\n");
    if (boundary.shares.empty()) out.line("THERE ARE NO HYDROCARBONS IN THE MECHANISM");
}

void echoTransportedAir(const Boundary& boundary, TextFile& out) {
    constexpr std::string_view kSurface = "\n SURFACE      ";
    constexpr std::string_view kAloft = "\n ALOFT        ";
    const auto precursors = [](float voc, float nox, float co) {
        return cat("VOC =", F(6, 3, voc), "    NOX =", F(6, 3, nox), "    CO  =", F(6, 3, co), "  PPM");
    };
    const auto others = [&](std::string_view where, const std::vector<NamedAmount>& amounts) {
        for (const auto& [name, ppm] : amounts) out.line(where, padded(4, name), "=", F(8, 5, ppm), " PPM");
    };

    const TransportedAir& air = boundary.air;
    out.line("\n\nTRANSPORTED CONCENTRATIONS");
    out.line(kSurface, "O3  =", F(6, 3, air.O3SURF), X(4), precursors(air.VOCSRF, air.NOXSRF, air.COSURF));
    others(kSurface, boundary.initial);
    // Without precursors aloft just this line is dropped; the ozone profile and the named species
    // aloft are still shown.
    if (air.VOCALF + air.NOXALF + air.COALOF > 0) {
        out.line(kAloft, precursors(air.VOCALF, air.NOXALF, air.COALOF));
    }
    echoOzoneProfile(air.profile, out);
    others(kAloft, boundary.aloft);
}

void checkGroupNames(const Scenario& day, const Mechanism& mech, const FreeForm& in, const Report& out) {
    const std::vector<EmissionGroup>& groups = day.emis.groups;
    for (auto group = groups.begin(); group != groups.end(); ++group) {
        const auto sameName = [&](const EmissionGroup& other) {
            return counted(other.GRPNAM) == counted(group->GRPNAM);
        };
        // Looks only at the groups before this one, so no group meets itself and a pair is found
        // at its second member. Names that differ only beyond the characters that count are
        // duplicates.
        if (std::any_of(groups.begin(), group, sameName)) {
            out.console.list("Duplicate emission species names:", padded(4, group->GRPNAM));
            out.listing.list("Duplicate emission species names", padded(4, group->GRPNAM));
            STOP("ERROR in Emissions listing");
        }
        // The returned code is dropped: the call is made for its checks, so that a name which
        // stands for nothing ends the run before the emission tables are printed.
        EMSPEC(*group, day.biog, mech, in);
    }
}

void echoEmissionFractions(const Emissions& emis, TextFile& out) {
    const bool withWeights = emis.EMODE == EmissionForm::Masses;
    out.line("\n\n\nEMISSIONS Fractions");
    out.line("   (Ratioed to initial concentrations for INITIAL MIXING HEIGHT and 298.15 K)\n");
    out.line(X(10), hourNumbers(emis.NEMHR));
    out.line(withWeights ? "Species   M.W.\n" : "Species\n");
    for (const EmissionGroup& group : emis.groups) {
        out.line(X(2), padded(4, group.GRPNAM), X(2), withWeights ? F(6, 2, group.EMMW) : X(6),
                 tenPerLine(emis.NEMHR, [&](int hour) { return F(6, 3, asRun(group.EMHR[hour])); }));
    }
}

void echoEmittedMasses(const Emissions& emis, TextFile& out) {
    out.line("\n\nMASS EMISSIONS\n   (kg/km**2 at 298.15 K)\n");
    out.line(X(10), hourNumbers(emis.NEMHR));
    out.line("Species\n");
    for (const EmissionGroup& group : emis.groups) {
        // The mass that equals a fraction of 1: with a unit of 40, a fraction of 0.25 is shown as
        // 10. `readGroup` sets `GRPC0` for masses only; for fractions it must have been set by
        // now, as 0 would make every mass 0.
        const float unit = group.initialMass(group.GRPC0, emis.HREF, emis.PRES);
        const auto mass = [&](int hour) {
            return asRun(group.EMKG.empty() ? group.EMHR[hour] * unit : group.EMKG[hour]);
        };
        out.line(X(2), padded(4, group.GRPNAM), X(8),
                 tenPerLine(emis.NEMHR, [&](int hour) { return F(6, 1, mass(hour)); }));
    }
}

void echoDeposition(const Site& site, const std::vector<Deposition>& entries, TextFile& out) {
    // Clock times are subtracted directly, so a run past midnight needs a day added: where
    // `kClockDay` is 2400, 2200 to 200 gives 200 - 2200 + 2400 = 400.
    const int span = site.IEND - site.ISTART + (site.passesMidnight() ? kClockDay : 0);
    // The + 1 adds the hour in which the run ends, so four hours' span gives 5 columns. Every
    // `DEPV` must hold at least this many values, as it is indexed by these hours.
    const int hours = std::min(span / kClockHour + 1, maxhours);
    out.line("\n\nSURFACE DEPOSITION Rates (cm/sec)\n");
    out.line(" Species  ", hourNumbers(hours));
    for (const Deposition& entry : entries) {
        out.line(X(2), padded(4, entry.DEPNAM), X(4), "Rate", tenPerLine(hours, [&](int hour) {
                     return F(6, 3, asRun(entry.DEPV[hour]) / kMetresPerHour);
                 }));
    }
}

}  // namespace

void echoOzoneProfile(const std::vector<OzoneLevel>& profile, TextFile& listing) {
    listing.list(" Height   O3 Aloft");
    for (const OzoneLevel& level : profile) listing.line(F(8, 0, level.HTAL), X(2), F(8, 4, level.O3AL));
}

void HDWRIT(const Scenario& day, std::string_view title, const EchoExtras& extras, const Mechanism& mech,
            const FreeForm& in, const Report& out) {
    TextFile& listing = out.listing;
    listing.line("\n\n", padded(kTitleLength, title));
    echoSite(day.site, listing);
    if (extras.sunTimes) echoSunTimes(day, listing);
    if (day.dilu.isHourly()) {
        echoHourlyHeights(day.dilu.MIXH, listing);
    } else {
        echoMixingCurve(day.site, day.dilu, listing);
    }
    echoWeather(day.weather, listing);
    echoShares(day.boundary, listing);
    echoTransportedAir(day.boundary, listing);

    if (day.emis.HAVEMIS()) {
        checkGroupNames(day, mech, in, out);
        echoEmissionFractions(day.emis, listing);
        // Masses that were given are shown even if the caller did not ask for them; fractions are
        // turned into masses only on request.
        if (extras.masses || day.emis.EMODE == EmissionForm::Masses) {
            echoEmittedMasses(day.emis, listing);
        }
    }
    if (!day.boundary.deposition.empty()) echoDeposition(day.site, day.boundary.deposition, listing);
}

}  // namespace merox
