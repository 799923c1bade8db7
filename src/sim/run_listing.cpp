/*
 * Lays out a run as fixed-width text: a short row for the console, and for the listing a row or a
 * box, then the blocks that the print switches ask for. The constructor turns species names into
 * indices once, and headings, rows and blocks all work from those indices, so names and values
 * stay in the same order. PRHEAD shows the column as it stands and belongs before the first
 * PRCONC, which moves the column. When dumping is on, PRCONC stores each printed state and finish
 * writes them out, so it comes last. The reference photolysis table is independent of any run.
 */
#include "sim/run_listing.h"

#include <algorithm>
#include <numeric>

#include "common/physics.h"
#include "integ/bdf_step.h"

namespace merox {
namespace {

constexpr int kSpeciesOnNarrowLine = 5;
constexpr int kSpeciesOnWideLine = 10;

/// How the tracked species of a printed row run over lines, after its time, VOC, NO and NO2; their names in
/// the heading run over lines with them.
constexpr Wrap kSpeciesWrap{9};

/// Reaction numbers, placed above their values.
template <class Reactions>
std::string reactionNumbers(int perLine, int reactions, const Reactions& reactionOf) {
    // The first number on a line is three columns narrower than the rest, so with values 13 wide
    // the numbers end at columns 10, 23 and 36, over values that end at 13, 26 and 39. `perLine`
    // must not be 0, as it is the divisor here.
    return wrapped({perLine}, reactions,
                   [&](int i) { return I(i % perLine == 0 ? 10 : 13, reactionOf(i) + 1); });
}

std::string stars(int length) {
    return std::string(length, '*');
}

}  // namespace

void listReferencePhotolysis(const Mechanism& mech, const std::vector<LightTable>& PHTAB,
                             RateConstants& rates, int WID, TextFile& listing) {
    const bool wide = WID == kWideListing;
    const int perLine = wide ? 10 : 5;
    const std::string rule(wide ? 131 : 79, '=');
    listing.line("\n\n\n", rule, "\n   REFERENCE PHOTOLYSIS RATES");
    listing.line("        Temperature is:  298.15 K\n        Pressure is:       1.00 atm.\n", rule, "\n");
    listing.line("RXN", X(2), "NAME", X(33), "Zenith Angle (deg.)");
    listing.line(
        "No.", X(11),
        wrapped({perLine, perLine, 14}, count(ZENGRD),
                [&](int angle) { return I(angle % perLine == 0 ? 2 : 9, static_cast<int>(ZENGRD[angle])); }),
        "\n\n");

    // The factors depend on temperature and pressure but not on the angle, so one call serves the
    // whole table. `j` counts photolysis reactions in the light tables and the factors alike,
    // while `r` is the place in the whole mechanism, printed from 1.
    const LightVector factors = rates.photolysisFactors(kReferenceTemperature, 1);
    for (int j = 0; j < mech.NPHOT(); ++j) {
        const int r = mech.photo[j].PHRXN;
        const auto constant = [&](int angle) { return PE(9, 2, PHTAB[j][angle] * factors[j]); };
        listing.line(I(3, r + 1), X(2), padded(4, mech.nameOf(mech.reactions[r].reactant(0))), " ",
                     wrapped({perLine, perLine, 10}, count(ZENGRD), constant), wide ? "" : "\n");
    }
}

RunListing::RunListing(const Mechanism& mech, const RunOptions& options, int start, const FreeForm& in,
                       const Report& out)
    : mech_(mech),
      options_(options),
      show_(options.print.show),
      TSTART(start),
      out_(out),
      tracked_(findVarying(mech, options.tracking.AVNAM, in)) {
    // Names are looked up only when a block will show them, so with both switches off an unknown
    // name raises no error.
    if (show_.LPRCON || show_.LPRNET) {
        for (const std::string& name : options.print.PRSP) listed_.push_back(SPFIND(mech, name, in));
    }
    // No names, or at least `thirdBody()` of them, means every species in mechanism order. If
    // `thirdBody()` is 40, a list of 40 names is replaced by the indices 0 to `NS()` - 1.
    if (listed_.empty() || count(listed_) >= mech.thirdBody()) {
        listed_.resize(mech.NS());
        std::iota(listed_.begin(), listed_.end(), 0);
    }
    if (options.print.LDUMP) dump_.emplace(options.print, mech, in);
}

void RunListing::PRHEAD(const Column& column) const {
    TextFile& listing = out_.listing;
    out_.console.line(heading(kSpeciesOnNarrowLine));
    listing.line("\n The Initial TEMPERATURE is: ", X(5), F(6, 1, column.now().TEMP), "    Degrees Kelvin");
    listing.line(" The PRESSURE is: ", X(16), F(6, 1, column.PRES()), "    Atmospheres");
    listing.line(" The Initial MIXING HEIGHT is: ", X(3), F(6, 1, column.now().HCUR));
    listing.line(" The ERROR TOLERANCE is: ", X(9), PE(10, 1, options_.EPS), "\n");
    // With the detailed print each time gets its own box instead of a table row, so the listing
    // needs no table heading.
    if (!show_.LPRDET) listing.line(heading(speciesInListing()));
    if (show_.LPRRAT) writeRateConstants(column.RK());
    if (show_.LPRHV) writePhotolysis("The PHOTOLYSIS REACTIONS are: ", column.RK());
}

void RunListing::PRCONC(float t, float H, SpeciesVector y, Column& column) {
    SpeciesVector ydot;
    // This call moves the column to `t`, so it must come before anything below that reads rate
    // constants, reaction rates or the weather from the column.
    column.DIFFUN(t, y, ydot);
    for (int s = 0; s < mech_.thirdBody(); ++s) {
        // A species held at 0 does not really fall, so a computed rate of -0.002 is listed as 0
        // among the net rates.
        if (isHeld(y[s], ydot[s])) ydot[s] = 0;
    }
    const Totals totals = totalsOf(t, y);

    out_.console.line(concentrationLine(totals, y, kSpeciesOnNarrowLine));
    if (show_.LPRDET) {
        writeBox(totals, y, H);
    } else {
        out_.listing.line(concentrationLine(totals, y, speciesInListing()));
    }
    if (dump_) dump_->store(totals, y, column.RK(), out_.listing);
    if (show_.LPRCON || show_.LPRNET) writeSpeciesBlocks(y, ydot);
    if (show_.LPRRAT) writeReactionRates(column.reactionRates(y));
    if (show_.LPRHV) writePhotolysis("For the following REACTIONS:", column.RK());
    if (show_.LPRDET) writeWeather(column);
}

void RunListing::finish() const {
    if (dump_) dump_->DMPWRT(options_.WID, out_.listing);
}

// Callers must return early on 0, since `reactionNumbers` divides by this count.
int RunListing::perLine() const {
    if (options_.WID == kWideListing) return 10;
    return options_.WID == kNarrowListing ? 6 : 0;
}

int RunListing::speciesInListing() const {
    // Unlike `perLine`, this has a layout for every width: any that is not the narrow one gets the
    // wide row.
    return options_.WID == kNarrowListing ? kSpeciesOnNarrowLine : kSpeciesOnWideLine;
}

/// The units go under the first line of names; the names of a row's further lines follow, each line of them
/// over the values of its line.
std::string RunListing::heading(int mostSpecies) const {
    const int names = std::min(mostSpecies, count(tracked_));
    const int onFirstLine = std::min(names, kSpeciesWrap.first);
    // Six blanks and a four-letter name take 10 columns, the same as a value in
    // `concentrationLine`; change both together.
    const auto name = [&](int i) { return cat(X(6), padded(4, mech_.SPNAM[tracked_[i]])); };
    std::string text =
        cat("\n\n", X(22), "Instant Concentrations (ppb)\n", X(2), "TIME", X(6), " VOC", X(7), "NO", X(7),
            "NO2", repeated(onFirstLine, name), "\n (LDT)", X(6), "Total", X(5), "Total");
    if (names > onFirstLine) {
        // With 12 tracked species in a wide listing, 10 are shown: nine on the first line and one
        // here. The indent is written by hand because `wrapped` indents only the lines after its
        // first.
        text += cat("\n", X(kSpeciesWrap.indent),
                    wrapped({kSpeciesWrap.further, kSpeciesWrap.further, kSpeciesWrap.indent},
                            names - onFirstLine, [&](int i) { return name(onFirstLine + i); }));
    }
    return text;
}

std::string RunListing::concentrationLine(const Totals& totals, const SpeciesVector& y,
                                          int mostSpecies) const {
    const auto ppb = [](float ppm) { return cat(X(2), F(8, 1, kPpbPerPpm * ppm)); };
    return cat(" ", F(6, 0, totals.CLKT), ppb(totals.VOCTOT), ppb(valueOf(y, mech_.INO)), ppb(y[mech_.INO2]),
               wrapped(kSpeciesWrap, std::min(mostSpecies, count(tracked_)),
                       [&](int i) { return ppb(y[tracked_[i]]); }));
}

Totals RunListing::totalsOf(float t, const SpeciesVector& y) const {
    Totals totals{wallClock(TSTART, t), 0, y[mech_.INO2] + valueOf(y, mech_.INO)};
    // Each class counts by its carbon, so 0.01 ppm with `CARBON` 4 adds 0.04 ppmC, which a row
    // shows as 40.0 and the box in ppmC.
    for (const VocClass& voc : mech_.classes) totals.VOCTOT += y[voc.IHCSP] * voc.CARBON;
    return totals;
}

/// The constants are shown without the concentration of M, which they carry.
void RunListing::writeRateConstants(const ReactionVector& RK) const {
    if (perLine() == 0) return;
    out_.listing.line("\nFor the following REACTIONS:\n",
                      reactionNumbers(perLine(), mech_.NRXN(), [](int r) { return r; }));
    out_.listing.line("\nThe RATE CONSTANTS (in ppm-min units at initial T and P) are:\n",
                      wrapped({perLine()}, mech_.NRXN(),
                              [&](int r) { return PE(13, 3, RK[r] / mech_.reactions[r].airInConstant()); }));
}

void RunListing::writePhotolysis(std::string_view title, const ReactionVector& RK) const {
    if (perLine() == 0) return;
    // `RK` is indexed by reaction, not by photolysis number, so both the numbers and the values go
    // through `PHRXN`. The values are printed as `RK` holds them, without the division made in
    // `writeRateConstants`.
    const auto reactionOf = [&](int j) { return mech_.photo[j].PHRXN; };
    out_.listing.line("\n", title, "\n", reactionNumbers(perLine(), mech_.NPHOT(), reactionOf));
    out_.listing.line("The PHOTOLYTIC RATE CONSTANTS are: \n ",
                      wrapped({perLine(), perLine(), 1}, mech_.NPHOT(),
                              [&](int j) { return PE(13, 3, RK[reactionOf(j)]); }));
}

void RunListing::writeBox(const Totals& totals, const SpeciesVector& y, float H) const {
    TextFile& listing = out_.listing;
    const bool narrow = options_.WID == kNarrowListing;
    const std::string edge = stars(narrow ? 79 : 131);
    const int side = narrow ? 7 : 33;
    listing.line(" \n", edge);
    // The parts add up to the edge's length: 8 + 22 + 6 + 2 + 12 + 22 + 7 = 79 when narrow, and 34
    // and 33 stars in place of 8 and 7 give 131. A change to the text needs a matching change in
    // the blanks or stars.
    listing.line(stars(side + 1), X(22), F(6, 0, totals.CLKT), X(2), " HOURS (LDT)", X(22), stars(side));
    listing.line(edge, "\n");
    listing.line("Total VOC (ppmC)     = ", PE(13, 3, totals.VOCTOT));
    listing.line("Total NOx  (ppm)     = ", PE(13, 3, totals.NOXTOT));
    listing.line("Ozone (ppm)          = ", PE(13, 3, valueOf(y, mech_.IO3)));
    listing.line("Last Time Step (min) = ", PE(13, 3, H), "\n");
}

void RunListing::writeSpeciesBlocks(const SpeciesVector& y, const SpeciesVector& ydot) const {
    if (perLine() == 0) return;
    const auto block = [&](const SpeciesVector& values) {
        return wrapped({perLine()}, count(listed_), [&](int i) { return PE(12, 3, values[listed_[i]]); });
    };
    // A padded name and its eight blanks fill the 12 columns of a value, which keeps names and
    // values in step along the line.
    out_.listing.line("\nThe SPECIES are:\n", X(5),
                      wrapped({perLine(), perLine(), 5}, count(listed_),
                              [&](int i) { return cat(padded(4, mech_.SPNAM[listed_[i]]), X(8)); }));
    if (show_.LPRCON) out_.listing.line("\nThe CONCENTRATIONS (ppmV) at this Time are:\n", block(y));
    if (show_.LPRNET) out_.listing.line("\nNET SPECIES RATES:\n", block(ydot));
}

void RunListing::writeReactionRates(const ReactionVector& rates) const {
    // Does not use `perLine`, so the rates are printed at any width, six to a line unless the
    // listing is wide.
    const int onLine = options_.WID == kWideListing ? 10 : 6;
    out_.listing.line("\nThe REACTION RATES are:\n ",
                      wrapped({onLine, onLine, 1}, mech_.NRXN(), [&](int r) { return PE(13, 2, rates[r]); }));
}

void RunListing::writeWeather(const Column& column) const {
    const float ZEN = column.ZEN();
    out_.listing.line("\n The CURRENT MIXING HEIGHT is ", F(10, 1, column.now().HCUR));
    // From 90 degrees on, words replace the number.
    out_.listing.line(" The CURRENT ZENITH ANGLE is ", ZEN < 90 ? cat(" ", F(10, 1, ZEN)) : "beyond 90.0");
    out_.listing.line(" The CURRENT TEMPERATURE is   ", F(10, 1, column.now().TEMP), "   Degrees Kelvin");
}

}  // namespace merox
