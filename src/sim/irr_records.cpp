/*
 * Writes, for one interval of a run, the integrated rate of each reaction and then a budget of
 * each species. `IRRWRT` drives both parts and afterwards keeps the final amounts as the initial
 * ones of the next record.
 */
#include "sim/irr_records.h"

#include <utility>

#include "common/text.h"

namespace merox {

void IrrRecorder::IRRWRT(float t, const ProcessTerms& sums, const SpeciesVector& CFIN) {
    if (file_.IUIRR == nullptr) return;
    writeRates(t, sums.IRRA);
    writeBudget(sums, CFIN);
    // Must follow `writeBudget`, which still prints the old amounts as the initial concentrations.
    C0PA = CFIN;
}

void IrrRecorder::writeRates(float t, const ReactionVector& IRRA) {
    TextFile& out = *file_.IUIRR;
    // The flag belongs to the file and not to the recorder, so the title and the stamp are written
    // once, even if several runs share the file.
    if (!std::exchange(file_.hasRecords, true)) {
        out.line(inQuotes(trimmed(title_)));
        out.line(inQuotes(stamper_.TSTAMP()));
    }
    out.line("Time = ", F(6, 0, t));
    out.line("!", inQuotes("Rxn No      Int Rate"));
    for (int r = 0; r < mech_.NRXN(); ++r) out.line("{", I(3, r + 1), "}", X(4), PE(13, 6, IRRA[r]));
    out.line(";");
}

void IrrRecorder::writeBudget(const ProcessTerms& sums, const SpeciesVector& CFIN) const {
    TextFile& out = *file_.IUIRR;
    out.line("!", inQuotes("Species"), X(7), inQuotes("Net Entrain"), X(14), inQuotes("Emis"), X(16),
             inQuotes("Tot Emis"), X(13), inQuotes("Deposition"), X(13), inQuotes("Final Conc"), X(16),
             inQuotes("InitConc"), X(16), inQuotes("ChemProd"), X(12), inQuotes("ChemLoss"));

    const auto [CPROD, CLOSS] = chemicalBudget(mech_, sums);
    for (int s = 0; s < mech_.thirdBody(); ++s) {
        // The order must match the headings above. Deposition and chemical loss are printed with
        // their signs reversed. M, at `thirdBody()`, gets no row.
        const std::array row{sums.TRNA[s], sums.EMIA[s], sums.EMTA[s], -sums.DEPA[s],
                             CFIN[s],      C0PA[s],      CPROD[s],     -CLOSS[s]};
        out.line(inQuotes(padded(kWordLength, mech_.SPNAM[s])), " ",
                 repeated(count(row), [&](int i) { return PE(24, 6, row[i]); }));
    }
    out.line(";");
}

}  // namespace merox
