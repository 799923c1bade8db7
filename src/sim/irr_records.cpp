#include "sim/irr_records.h"

#include <utility>

#include "common/text.h"

namespace merox {

IrrRecorder::IrrRecorder(IrrFile& file, Stamper& stamper, std::string_view title, const Mechanism& mech,
                         const Scenario& day, SumUnits units, const SpeciesVector& initial)
    : file_(file),
      stamper_(stamper),
      title_(title),
      mech_(mech),
      day_(day),
      units_(units),
      C0PA(initial),
      HMIX0(heightAt(0)) {
    if (units_ != SumUnits::ColumnMass) return;
    for (float& amount : C0PA) amount *= molesAt(0, HMIX0);
}

void IrrRecorder::IRRWRT(float t, ProcessTerms sums, SpeciesVector CFIN,
                         const std::vector<SpeciesAmount>& aloft) {
    if (file_.IUIRR == nullptr) return;
    if (units_ == SumUnits::ColumnMass) {
        const float height = heightAt(t);
        for (float& amount : CFIN) amount *= molesAt(t, height);
        entrainMass(molesAt(t, height - std::exchange(HMIX0, height)), aloft, sums.TRNA);
    }
    writeRates(t, sums.IRRA);
    writeBudget(sums, CFIN);
    C0PA = CFIN;
}

/// Masses count with the height at the last whole hour, or at one less than a minute ahead.
float IrrRecorder::heightAt(float t) const {
    return day_.dilu.heightAtHour(day_.site, static_cast<int>(t + 1) / kMinutesPerHour);
}

float IrrRecorder::molesAt(float t, float height) const {
    return molesOfAir(height, day_.weather.temperatureAt(t), day_.weather.PRES);
}

/// What so many moles of air from aloft hold. The ozone is that of the profile's first level.
void IrrRecorder::entrainMass(float moles, const std::vector<SpeciesAmount>& aloft,
                              SpeciesVector& TRNA) const {
    const TransportedAir& air = day_.boundary.air;
    if (mech_.ICO != kNone) TRNA[mech_.ICO] = air.COALOF * moles;
    if (mech_.IO3 != kNone) TRNA[mech_.IO3] = air.profile.front().O3AL * moles;
    for (const auto& [species, ppm] : aloft) TRNA[species] = ppm * moles;
}

void IrrRecorder::writeRates(float t, const ReactionVector& IRRA) {
    TextFile& out = *file_.IUIRR;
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

    const auto [CPROD, CLOSS] = chemicalBudget(mech_, sums.IRRA);
    for (int s = 0; s < mech_.thirdBody(); ++s) {
        const std::array row{sums.TRNA[s], sums.EMIA[s], sums.EMTA[s], -sums.DEPA[s],
                             CFIN[s],      C0PA[s],      CPROD[s],     -CLOSS[s]};
        out.line(inQuotes(padded(kWordLength, mech_.SPNAM[s])), " ",
                 repeated(count(row), [&](int i) { return PE(24, 6, row[i]); }));
    }
    out.line(";");
}

}  // namespace merox
