/*
 * Follows one run and gathers its results: peaks, time integrals of OH and ozone, process sums,
 * records and data rows. The constructor decides which trackers exist, afterStep feeds them after
 * a step, atStopPoint may add a record, and finish closes the sums and hands over the result. The
 * column is shared, so each method that reads its conditions moves it to its own time first.
 */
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
    // Without this, a run that follows one ending at minute 600 would get no rows before minute
    // 605.
    if (kind != RunKind::Series) records.dmpctl.TLAST5 = 0;

    // The rates of the data files stay in the units of IRR, MASS, even while EKMA has the sums off.
    Pacom& pacom = records.pacom;
    units_ = pacom.LMASS && kind != RunKind::Reactivity ? SumUnits::ColumnMass : SumUnits::Ppm;
    // Leaves sums_ and recorder_ empty, which is why the later methods test them before use.
    if (!pacom.LPA) return;
    sums_.emplace(mech, units_, column);
    recorder_.emplace(pacom.irr, records.stamper, options.TITLE, mech, sums_->amounts(column, initial));
    if (!pacom.LIREA) writeRecord(0, initial);
}

void DayWatch::afterStep(const History& past) {
    // The last step goes beyond the end of the run, but what it finds there does not count.
    const double t = std::min(past.T, TEND);
    if (averages_) averages_->AVGTRK(past, t);
    if (ozonePeak_) ozonePeak_->O3PEAK(past, t);
    integrate(past, t);

    const bool due = records_.dmpctl.rowsAreDue(past.T);
    if (due) writeRows(past.T, past.YH[0]);
    // The comparison with TEND is exact because std::min returns TEND itself once a step reaches
    // or passes it. The last, shorter interval thus gets its row even when none is due.
    if (kind_ != RunKind::Series && (due || t == TEND)) {
        PA_Write(records_.pacom.analysis, {static_cast<float>(t)}, takeRow());
    }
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
    // Without records at the stop points, each CALC and ISOP run closes with one for its whole day.
    if (kind_ != RunKind::Reactivity && !pacom.LPAHR) writeRecord(TEND, y);
    if (kind_ == RunKind::Series) PA_Write(pacom.analysis, {amounts.VOC, 10 * amounts.NOX}, takeRow());
    // Without sums, EMIA and CLOSS are left as they were.
    if (kind_ == RunKind::Reactivity && sums_) {
        const ProcessTerms& totals = sums_->upTo(TEND);
        result_.EMIA = totals.EMIA;
        result_.CLOSS = chemicalBudget(mech_, totals).CLOSS;
    }
    return result_;
}

void DayWatch::integrate(const History& past, double t) {
    // A step that ran past TEND is interpolated back to it; otherwise the newest values already
    // belong to t.
    const SpeciesVector y = t < past.T ? past.HISTVAL(t) : past.YH[0];
    const double TOLD = std::exchange(TPA, t);
    const float oh = valueOf(y, mech_.IOH);
    // Trapezoid rule: OH going from 2E-7 to 4E-7 ppm over 10 minutes adds 3E-6 ppm min. The
    // exchange leaves this end value as the start of the next interval.
    result_.OHINT += (std::exchange(OHPREV, oh) + oh) * static_cast<float>(t - TOLD) / 2;
    // Midpoint rule, clipped at the start of the sum: a step from minute 170 to 190 adds the ozone
    // at 185 times 10 / 480. A step that ends by minute 180 adds nothing.
    if (const double from = std::max(TOLD, kOzoneSumStart); t > from && mech_.IO3 != kNone) {
        result_.O3AV8 += past.valueAt(mech_.IO3, (from + t) / 2) * static_cast<float>(t - from) / kEightHours;
    }

    if (!sums_) return;
    // The sums read the column's conditions, so it must stand at t before the step is added.
    column_.moveTo(static_cast<float>(t));
    sums_->addStep(column_, y, t);
}

void DayWatch::writeRows(double t, const SpeciesVector& y) {
    column_.moveTo(static_cast<float>(t));
    writeDataRows(records_.dmpctl, mech_, column_, y, unitFactor(units_, column_));
}

void DayWatch::writeRecord(double t, const SpeciesVector& y) {
    if (!sums_ || !recorder_) return;
    column_.moveTo(static_cast<float>(t));
    // The record has to be written before PAROLL acts on the sums it reports.
    recorder_->IRRWRT(static_cast<float>(t), sums_->upTo(t), sums_->amounts(column_, y));
    sums_->PAROLL();
}

ReactionVector DayWatch::takeRow() {
    // With the sums off, callers still get a row, a value-initialised one.
    return sums_ ? sums_->takeRow() : ReactionVector{};
}

}  // namespace merox
