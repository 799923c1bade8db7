#include "sim/day_watch.h"

#include <algorithm>
#include <utility>

namespace merox {
namespace {

constexpr double kOzoneSumStart = 180;  ///< min
constexpr float kEightHours = 480;      ///< min

}  // namespace

DayWatch::DayWatch(RunKind kind, const Scenario& day, const Mechanism& mech, const RunOptions& options,
                   Column& column, Records& records, const FreeForm& in, TextFile& listing)
    : kind_(kind), mech_(mech), column_(column), records_(records), TEND(day.site.TEND) {
    const SpeciesVector& initial = result_.C0PA = column.exchange().initial;
    const Tracking& tracking = options.tracking;
    std::vector<int> tracked = findVarying(mech, tracking.AVNAM, in);
    if (tracking.RUNAVG) {
        averages_.emplace(std::move(tracked), tracking.NAVG, initial);
    } else {
        ozonePeak_.emplace(std::move(tracked), SPFIND(mech, "O3", in), listing);
    }
    if (kind != RunKind::Series) records.dmpctl.TLAST5 = 0;

    Pacom& pacom = records.pacom;
    if (!pacom.LPA) return;
    const SumUnits units = pacom.LMASS && kind != RunKind::Reactivity ? SumUnits::ColumnMass : SumUnits::Ppm;
    sums_.emplace(mech, units, column);
    recorder_.emplace(pacom.irr, records.stamper, options.TITLE, mech, sums_->amounts(column, initial));
    if (!pacom.LIREA) writeRecord(0, initial);
}

void DayWatch::afterStep(const History& past) {
    // The last step goes beyond the end of the run, but what it finds there does not count.
    const double t = std::min(past.T, TEND);
    const SpeciesVector y = t < past.T ? past.HISTVAL(t) : past.YH[0];
    if (averages_) averages_->AVGTRK(past, t);
    if (ozonePeak_) ozonePeak_->O3PEAK(past, t);
    integrate(t, y);
    if (records_.dmpctl.rowsAreDue(past.T)) writeRows(past);
}

void DayWatch::atStopPoint(double t, const SpeciesVector& y) {
    if (records_.pacom.LPAHR) writeRecord(t, y);
}

RunResult DayWatch::finish(const InitialAmounts& amounts, const SpeciesVector& y) {
    if (averages_) result_.peaks = averages_->peaks();
    if (ozonePeak_) result_.peaks = ozonePeak_->peaks();
    result_.CONC = y;
    records_.OHINT = result_.OHINT;

    const Pacom& pacom = records_.pacom;
    if (kind_ == RunKind::Single && !pacom.LPAHR) writeRecord(TEND, y);
    if (kind_ == RunKind::Series) PA_Write(pacom.analysis, {amounts.VOC, 10 * amounts.NOX}, takeRow());
    if (kind_ == RunKind::Reactivity && sums_) {
        const ProcessTerms& totals = sums_->upTo(TEND);
        result_.EMIA = totals.EMIA;
        result_.CLOSS = chemicalBudget(mech_, totals).CLOSS;
    }
    return result_;
}

void DayWatch::integrate(double t, const SpeciesVector& y) {
    const auto DT = static_cast<float>(t - std::exchange(TPA, t));
    const float oh = valueOf(y, mech_.IOH);
    result_.OHINT += (std::exchange(OHPREV, oh) + oh) * DT / 2;
    if (t > kOzoneSumStart) result_.O3AV8 += valueOf(y, mech_.IO3) * (DT / kEightHours);

    if (!sums_) return;
    column_.moveTo(static_cast<float>(t));
    sums_->addStep(column_, y, t);
}

void DayWatch::writeRows(const History& past) {
    column_.moveTo(static_cast<float>(past.T));
    writeDataRows(records_.dmpctl, mech_, column_, past.YH[0], sums_ ? sums_->PAFAC(column_) : 1);
    if (kind_ != RunKind::Series) PA_Write(records_.pacom.analysis, {static_cast<float>(TPA)}, takeRow());
}

void DayWatch::writeRecord(double t, const SpeciesVector& y) {
    if (!sums_ || !recorder_) return;
    column_.moveTo(static_cast<float>(t));
    recorder_->IRRWRT(static_cast<float>(t), sums_->upTo(t), sums_->amounts(column_, y));
    sums_->PAROLL();
}

ReactionVector DayWatch::takeRow() {
    return sums_ ? sums_->takeRow() : ReactionVector{};
}

}  // namespace merox
