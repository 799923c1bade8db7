/*
 * Writes the headers and the rows of the plotting files as text. Headers and rows are produced by
 * separate calls and agree only because both walk the same list in the same order: the chosen
 * species, all reactions, mech.photo, or the result of ohReactions. A change to the columns of one
 * must therefore be made in the other. Rows take their time and rate constants from the column, so
 * the caller moves it to the time of y first.
 */
#include "sim/data_files.h"

#include "common/fatal.h"
#include "common/physics.h"
#include "common/text.h"
#include "scenario/echo.h"

namespace merox {
namespace {

constexpr double kRowInterval = 5;  ///< min

/// The reactions of OH: those with an organic partner, then the others.
std::vector<int> ohReactions(const Mechanism& mech) {
    std::vector<int> reactions;
    // Two passes put the organic group first and keep the mechanism's order within each group. A
    // reaction whose OHTYPE is neither kind gets no column.
    for (const OhClass kind : {OhClass::Organic, OhClass::Inorganic}) {
        for (int r = 0; r < mech.NRXN(); ++r) {
            if (mech.reactions[r].OHTYPE == kind) reactions.push_back(r);
        }
    }
    return reactions;
}

void writeTitleAndCount(std::string_view title, int reactions, TextFile& file) {
    file.line(padded(kTitleLength, title));
    file.line(" Number Reactn=", I(3, reactions));
}

/// Writes four lines with the first two reactants and the first two products of each column's reaction.
template <class Reactions, class Field>
void writeNameLines(const Mechanism& mech, std::string_view lead, int columns, const Reactions& reactionOf,
                    const Field& field, TextFile& file) {
    if (mech.NS() > maxspecies) STOP("CalcOpt: Must increase MaxSpecie");
    for (int line = 0; line < 4; ++line) {
        file.line(
            lead, repeated(columns, [&](int column) {
                const Reaction& reaction = mech.reactions[reactionOf(column)];
                return field(mech.nameOf(line < 2 ? reaction.reactant(line) : reaction.product(line - 2)));
            }));
    }
}

/// The loss frequency of OH in the reaction, per minute: its constant times the concentration of every other
/// reactant, times the OH that one turn removes. In a steady state the frequencies of all the reactions add
/// up to the production of OH over its concentration.
double ohLossFrequency(const Mechanism& mech, const Reaction& reaction, float RK, const SpeciesVector& y) {
    double frequency = RK;
    int removed = 0;
    for (const int species : reaction.reactants) {
        // Only the first OH is left out of the product, and removed counts them all. For OH + CO
        // the result is RK x [CO]; for OH + OH the second OH is multiplied in and removed reaches
        // 2, giving 2 x RK x [OH]. A reaction without OH gives 0.
        if (species == mech.IOH && removed++ == 0) continue;
        frequency *= y[species];
    }
    return removed * frequency;
}

std::string reactionLabel(int r) {
    return inQuotes(cat("Rxn ", I(4, r + 1)));
}

}  // namespace

// Asking changes the answer, since a true result moves TLAST5, so ask once per step and keep the
// result. With TLAST5 at 0, steps ending at 4, 7, 11 and 12.5 give rows at 7 and 12.5.
bool Dmpctl::rowsAreDue(double t) {
    if (t - TLAST5 < kRowInterval) return false;
    TLAST5 = t;
    return true;
}

void writeSpeciesHeader(const Mechanism& mech, const std::vector<int>& species, std::string_view title,
                        TextFile& file) {
    file.line(X(3), inQuotes(trimmed(title)));
    file.line("Number Species=", I(3, count(species)));
    file.line(" ", inQuotes("Time"), X(7), repeated(count(species), [&](int i) {
                  return cat(inQuotes(padded(8, mech.SPNAM[species[i]])), " ");
              }));
}

void writePhotolysisHeader(const Mechanism& mech, std::string_view title, TextFile& file) {
    writeTitleAndCount(title, mech.NPHOT(), file);
    // The label carries the reaction's number in the whole mechanism, not its place among the
    // photolysis reactions, so it matches the labels in the other files.
    file.line(" ", inQuotes("Time"), X(5),
              repeated(mech.NPHOT(), [&](int j) { return cat(reactionLabel(mech.photo[j].PHRXN), X(2)); }));
}

void RXNHDR(const Mechanism& mech, std::string_view title, TextFile& file) {
    constexpr std::string_view kLead = " Time    ";
    writeTitleAndCount(title, mech.NRXN(), file);
    // Each label takes 4 + 3 + 1 = 8 characters, the same as a name of up to six letters with a
    // space on both sides below, which keeps the five header lines aligned.
    file.line(kLead, repeated(mech.NRXN(), [](int r) { return cat("Rxn ", I(3, r + 1), " "); }));
    writeNameLines(
        mech, kLead, mech.NRXN(), [](int column) { return column; },
        [](std::string_view name) { return cat(" ", padded(6, name), " "); }, file);
}

void LFQHDR(const Mechanism& mech, std::string_view title, TextFile& file) {
    constexpr std::string_view kLead = " \"Time\"   ";
    const std::vector<int> reactions = ohReactions(mech);
    writeTitleAndCount(title, count(reactions), file);
    // A quoted label and a quoted name both take ten characters here, so a change to one width
    // needs the same change to the other.
    file.line(kLead, repeated(count(reactions), [&](int i) { return reactionLabel(reactions[i]); }));
    writeNameLines(
        mech, kLead, count(reactions), [&](int column) { return reactions[column]; },
        [](std::string_view name) { return inQuotes(padded(8, name)); }, file);
}

void writeReactionHeaders(const Dmpctl& files, const Mechanism& mech, std::string_view title) {
    if (files.LRATE != nullptr) RXNHDR(mech, title, *files.LRATE);
    if (files.LOHLOS != nullptr) LFQHDR(mech, title, *files.LOHLOS);
    if (files.LRCON != nullptr) RXNHDR(mech, title, *files.LRCON);
    if (files.LPHOT != nullptr) writePhotolysisHeader(mech, title, *files.LPHOT);
}

void writeDataRows(const Dmpctl& files, const Mechanism& mech, const Column& column, const SpeciesVector& y,
                   float rateFactor) {
    const ReactionVector& RK = column.RK();
    const auto writeRow = [&](TextFile* file, int columns, const auto& value) {
        // A null file is skipped before any value is computed.
        if (file == nullptr) return;
        file->line(PE(8, 1, column.now().t), repeated(columns, [&](int i) { return PE(8, 1, value(i)); }));
    };

    writeRow(files.IUPRN, count(files.IFILSP), [&](int i) { return kPpbPerPpm * y[files.IFILSP[i]]; });
    writeRow(files.LRCON, mech.NRXN(), [&](int r) { return RK[r]; });
    writeRow(files.LPHOT, mech.NPHOT(), [&](int j) { return RK[mech.photo[j].PHRXN]; });
    // Tested here as well as in writeRow, so that the rates of all reactions are not computed when
    // no file wants them.
    if (files.LRATE != nullptr) {
        const ReactionVector rates = column.reactionRates(y);
        writeRow(files.LRATE, mech.NRXN(), [&](int r) { return rates[r] * rateFactor; });
    }
    if (files.LOHLOS != nullptr) {
        // Must be the list that LFQHDR used, or the values would stand under the wrong reactions.
        const std::vector<int> reactions = ohReactions(mech);
        writeRow(files.LOHLOS, count(reactions), [&](int i) {
            return ohLossFrequency(mech, mech.reactions[reactions[i]], RK[reactions[i]], y);
        });
    }
}

}  // namespace merox
