/*
 * Collects totals, concentrations and rate constants at each print and sets them out as tables
 * when the run ends. The constructor fixes the columns, `store` appends one value to each of them,
 * and `DMPWRT` cuts the columns into blocks that fit the width of the listing. A row number stands
 * for the same print in `rows_` and in every column, so all of them must grow together.
 */
#include "sim/dumps.h"

#include <algorithm>

namespace merox {
namespace {

constexpr float kTraceLevel = 6.0E-6F;  ///< ppm
constexpr float kPptPerPpm = 1.0E6F;
constexpr float kNoNox = 1.0E-6F;  ///< ppm below which the ratio of VOC to NOx is shown as 0
constexpr std::string_view kWater = "H2O";

}  // namespace

// One print at or above the level keeps the whole column in ppm, as 7E-6 does among values of
// 1E-6. With no prints stored the test holds, and the unit reads ppt.
bool Dump::SpeciesColumn::isTrace() const {
    return std::all_of(ppm.begin(), ppm.end(), [](float value) { return value < kTraceLevel; });
}

// The scale is chosen for the column and not for the value, so that each number agrees with the
// unit in the heading: 2.0E-6 ppm in a trace column is written as 2.
std::string Dump::SpeciesColumn::field(int row, int decimals) const {
    return cat(X(3), F(9, decimals, ppm[row] * (isTrace() ? kPptPerPpm : 1)));
}

Dump::Dump(const PrintOptions& options, const Mechanism& mech, const FreeForm& in) {
    for (const std::string& name : options.SDNAM) species_.push_back({name, findVarying(mech, name, in), {}});
    for (const int number : options.IRDMP) reactions_.push_back({findDumpedReaction(mech, number, in), {}});

    const auto water = std::find_if(species_.begin(), species_.end(),
                                    [](const SpeciesColumn& c) { return c.SDNAM == kWater; });
    // Only two places change: O3, NO, H2O becomes H2O, NO, O3. With no species `water` equals
    // `end()`, and nothing is swapped.
    if (water != species_.end() && water != species_.begin()) std::iter_swap(water, species_.begin());
}

void Dump::store(const Totals& totals, const SpeciesVector& y, const ReactionVector& RK, TextFile& listing) {
    // Tested before anything is added, so that a refused print leaves no column longer than the
    // others. The warning is repeated at each further print.
    if (count(rows_) == ndumpsegs) {
        listing.line("\nWARNING - Array overflow in final dump of selected species.");
        listing.line("          Too few time slots in array.");
        listing.line(" Either increase TSTEP or recompile with \"ndumpsegs\" greater than ", I(4, ndumpsegs));
        return;
    }
    rows_.push_back(totals);
    for (SpeciesColumn& column : species_) column.ppm.push_back(y[column.ISDMP]);
    for (ReactionColumn& column : reactions_) column.RK.push_back(RK[column.reaction]);
}

void Dump::DMPWRT(int WID, TextFile& listing) const {
    const bool narrow = WID == kNarrowListing;
    // Each value takes 12 places. The first block spends 43 places on time and totals, so 3
    // species end at place 79 and 7 at place 127. Further blocks spend 7 places and the constants
    // 19, and their counts lead to the same two ends.
    const int inFirstBlock = std::min(narrow ? 3 : 7, count(species_));
    const int speciesPerBlock = narrow ? 6 : 10;
    const int reactionsPerBlock = narrow ? 5 : 9;

    if (inFirstBlock > 0) writeFirstSpecies(inFirstBlock, listing);
    for (int first = inFirstBlock; first < count(species_); first += speciesPerBlock) {
        writeFurtherSpecies(first, std::min(speciesPerBlock, count(species_) - first), listing);
    }
    for (int first = 0; first < count(reactions_); first += reactionsPerBlock) {
        writeConstants(first, std::min(reactionsPerBlock, count(reactions_) - first), listing);
    }
}

void Dump::writeFirstSpecies(int columns, TextFile& out) const {
    out.line("\n\n", X(22), "Time Step Dump of Instant Concentrations\n");
    out.line(X(3), "TIME", X(7), " VOC", X(9), "NOx", X(7), "Ratio",
             repeated(columns, [&](int c) { return cat(X(8), padded(4, species_[c].SDNAM)); }));
    out.line(X(3), "(LDT)", X(5), "(ppm)", X(8), "(ppm)", X(4), "VOC : NOx",
             repeated(columns, [&](int c) { return cat(X(2), species_[c].unit()); }));
    out.line(" ");

    // Nine places with six decimals leave two digits before the point, too few for usual amounts
    // of water in ppm. `front()` exists because `DMPWRT` calls this only with at least one
    // species.
    const int firstDecimals = species_.front().SDNAM == kWater ? 0 : 6;
    for (int row = 0; row < count(rows_); ++row) {
        const auto [CLKT, VOCTOT, NOXTOT] = rows_[row];
        out.line(" ", F(6, 0, CLKT), X(3), F(9, 4, VOCTOT), X(3), F(9, 4, NOXTOT), X(3),
                 F(9, 4, NOXTOT < kNoNox ? 0 : VOCTOT / NOXTOT), repeated(columns, [&](int c) {
                     return species_[c].field(row, c == 0 ? firstDecimals : 6);
                 }));
    }
}

void Dump::writeFurtherSpecies(int first, int columns, TextFile& out) const {
    const auto each = [&](const auto& field) {
        return repeated(columns, [&](int c) { return field(species_[first + c]); });
    };
    out.line("\n\n", X(22), "Instant Concentration Dump Continued . . . . . \n");
    out.line(X(3), "TIME", each([](const SpeciesColumn& c) { return cat(X(7), padded(4, c.SDNAM), " "); }));
    out.line(X(3), "(LDT) ",
             each([](const SpeciesColumn& c) { return cat(X(2), padded(9, c.unit()), " "); }));
    out.line(" ");
    for (int row = 0; row < count(rows_); ++row) {
        out.line(" ", F(6, 0, rows_[row].CLKT),
                 each([&](const SpeciesColumn& c) { return c.field(row, 6); }));
    }
}

void Dump::writeConstants(int first, int columns, TextFile& out) const {
    out.line("\n\n", X(22),
             first == 0 ? "Time Step Dump of Rate Constants (ppm-min units)\n"
                        : "Rate Constant Dump Continued . . . . . \n");
    // `reaction` counts from 0 and the listing from 1. The number and its blanks fill 12 places,
    // as the values below do.
    out.line(X(2), "TIME / RXN. NO. ==>   ",
             repeated(columns, [&](int c) { return cat(I(3, reactions_[first + c].reaction + 1), X(9)); }));
    out.line(X(2), "(LDT)\n");
    for (int row = 0; row < count(rows_); ++row) {
        out.line(" ", F(6, 0, rows_[row].CLKT), X(12), repeated(columns, [&](int c) {
                     return cat(X(2), PE(10, 4, reactions_[first + c].RK[row]));
                 }));
    }
}

}  // namespace merox
