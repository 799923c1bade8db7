/*
 * Carries a column of air through one day and gathers the result. SIM binds the species, checks
 * the water, writes the listings that are due, and then builds a Column and a DayWatch for this
 * run alone. Both the quiet and the printed run go through runDay, which alternates between the
 * integrator and the stop points. The rate constants and the iteration matrix are built at first
 * use and shared by later runs.
 */
#include "sim/simulator.h"

#include <utility>

#include "common/fatal.h"
#include "common/physics.h"
#include "mech/mechanism_listing.h"
#include "sim/run_listing.h"

namespace merox {
namespace {

// The lambdas hold references, so column and watch must outlive the returned system; in runDay
// they belong to the caller, SIM.
StiffSystem asSystem(Column& column, DayWatch& watch) {
    const auto derivatives = [&column](double t, SpeciesVector& y, SpeciesVector& ydot) {
        column.DIFFUN(static_cast<float>(t), y, ydot);
    };
    const auto lossRates = [&column] { return column.lossRates(); };
    const auto afterStep = [&watch](const History& past) { watch.afterStep(past); };
    return {derivatives, column.RK(), lossRates, afterStep};
}

}  // namespace

RunResult Simulator::SIM(const Scenario& day, const InitialAmounts& amounts, std::string_view heading) {
    Exchange exchange = bindSpecies(day, amounts, mech_, in_);
    checkWater(day.weather);
    if (!heading.empty()) out_.both(heading);
    // This fills the shared rate constants for its reference conditions, so it comes before the
    // column takes them up for the day.
    listMechanismIfAsked(day.weather.PRES);

    RateConstants& rates = rateConstants();
    const bool printed = kind_ != RunKind::Series;
    // The order of the test matters: in a Series the flag is not touched, so the request stays
    // open for a printed run.
    if (printed && std::exchange(records_.KREFPR, false)) {
        listReferencePhotolysis(mech_, day.tables.PHTAB, rates, options_.WID, out_.listing);
    }

    Column column(day, mech_, kinetics_, rates, std::move(exchange));
    DayWatch watch(kind_, day, mech_, options_, column, records_, in_, out_.listing);
    // The run is an argument of finish, so it is complete, and the watch has seen all its steps,
    // before finish starts.
    return watch.finish(amounts, printed ? runPrinted(day, column, watch) : runQuietly(day, column, watch));
}

SpeciesVector Simulator::runQuietly(const Scenario& day, Column& column, DayWatch& watch) {
    // The schedule holds the end of the run as its sole print time, and the empty Print makes
    // runDay show nothing there.
    return runDay(day, column, watch, PrintSchedule(day.site.TEND), {});
}

SpeciesVector Simulator::runPrinted(const Scenario& day, Column& column, DayWatch& watch) {
    RunListing listing(mech_, options_, day.site.ISTART, in_, out_);
    const Print print = [&](float t, float H, const SpeciesVector& y) { listing.PRCONC(t, H, y, column); };
    listing.PRHEAD(column);
    // PrintSchedule passes over time 0, so the initial state is printed here.
    print(0, kFirstStep, column.exchange().initial);

    const PrintSchedule prints(options_.print.TINPRT, options_.print.TSTPRT, day.site.TEND);
    const SpeciesVector end = runDay(day, column, watch, prints, print);
    listing.finish();
    return end;
}

/// Integrates from stop point to stop point. Returns the concentrations at the end.
SpeciesVector Simulator::runDay(const Scenario& day, Column& column, DayWatch& watch, PrintSchedule prints,
                                const Print& print) {
    if (!matrix_) matrix_.emplace(mech_, out_.listing);
    const StiffSystem system = asSystem(column, watch);
    Driver driver(system, *matrix_, column.exchange().initial, options_.EPS, out_.listing);
    const StopPoints stops(day);

    for (double TLAST = 0;;) {  // the time reached, min
        TLAST = driver.DRIVES(stops.next(TLAST, prints));

        const SpeciesVector y = driver.stateAt(TLAST);
        watch.atStopPoint(TLAST, y);
        // One stop may serve several print times, all with the same state. With prints at 60 and
        // 120 and a dilution change at 75, the stop at 75 also serves the print of 60: the state
        // of minute 75 appears under the time 60.
        for (; prints.TNEXT() <= TLAST; prints.advance()) {
            if (print) print(static_cast<float>(prints.TNEXT()), driver.HUSED(), y);
            // The schedule caps its times at TEND, so this equality is met exactly. It is tested
            // before advance(), since this is the sole way out of the outer loop.
            if (prints.TNEXT() == day.site.TEND) return y;
        }
    }
}

RunResult Simulator::skipRun() {
    Pacom& pacom = records_.pacom;
    records_.dmpctl.TLAST5 = 0;
    if (pacom.LPA && !pacom.LPAHR) {
        IrrRecorder(pacom.irr, records_.stamper, options_.TITLE, mech_, {}).IRRWRT(0, {}, {});
    }
    // One default Peak for each tracked species, so that callers can still index the peaks by
    // species.
    return {std::vector<Peak>(options_.tracking.AVNAM.size())};
}

void Simulator::echo(const Scenario& day, const EchoExtras& extras) const {
    HDWRIT(day, options_.TITLE, extras, mech_, in_, out_);
}

void Simulator::listMechanismIfAsked(float PRES) {
    // The exchange clears the request, so a study may call this ahead of SIM without getting the
    // listing twice.
    if (!std::exchange(records_.LMECPR, false)) return;
    RateConstants& rates = rateConstants();
    // A photolysis is listed at a light of 1 in its table as given: tables per minute under rates per second
    // are held in seconds.
    LightVector light = unitLight();
    if (mech_.LCONV) light.fill(1.0F / kSecondsPerMinute);
    rates.KCALC(kReferenceTemperature, PRES, light);
    MECLIST(mech_, rates.RK(), PRES, options_.WID, out_.listing);
}

void Simulator::checkWater(const Weather& weather) {
    const bool inMechanism = mech_.IH2O != kNone;
    // The flag comes last in the condition, so it is used up only when the warning is really due:
    // once per simulator, however many runs follow.
    if (inMechanism && weather.WATER.empty() && std::exchange(LH2OWN, false)) {
        out_.both("\n Warning *** H2O is a species but no concentration given.");
        out_.both("         H2O level set to 20000 ppm\n");
    }
    if (!inMechanism && !weather.WATER.empty()) {
        out_.listing.line("\n NOTE: WATER (H2O) IS NOT IN THE MECHANISM");
        out_.listing.line(" THE SYMBOL \"H2O\" MUST BE USED FOR WATER. ");
        out_.listing.line(" INCLUDE H2O IN MECH OR ELIMINATE TABLE IN MET\n");
        STOP(" H2O not a species in MECH but table used in MET");
    }
}

RateConstants& Simulator::rateConstants() {
    // Built once and never replaced, so the returned reference holds as long as the simulator
    // does.
    if (!rates_) rates_.emplace(mech_, out_.console);
    return *rates_;
}

}  // namespace merox
