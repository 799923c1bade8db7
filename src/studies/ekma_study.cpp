/*
 * Locates the base-year point, then works out how far VOC has to fall in the future year for the
 * peak to meet the ozone standard, with an optional extra run and tables of changes. Everything
 * after the base year is computed relative to the located point and its peak, so that step comes
 * first. The day object starts with the base year's air and is switched to the future air in
 * between. A heading is stored ahead of time and handed to the next simulation, which uses it up.
 */
#include <cmath>
#include <utility>

#include "common/fatal.h"
#include "sim/run_table.h"
#include "studies/ekma.h"
#include "studies/ekma_search.h"
#include "studies/study_text.h"

namespace merox {
namespace {

constexpr float kRealisticControl = 90;  ///< %

// Adds a signed percentage: 1.2 changed by -25 gives 0.9, and -100 gives 0.
float changedBy(float percent, float amount) {
    return (1 + percent / 100) * amount;
}

/// The future air, with the base year's amount wherever the future one is `kUnchanged`.
TransportedAir futureAir(const TransportedAir& base, TransportedAir future) {
    using Air = TransportedAir;
    // The single amounts are visited through member pointers, so an amount added to the air needs
    // its own entry here to be taken over from the base year.
    for (float Air::*amount :
         {&Air::O3SURF, &Air::VOCSRF, &Air::NOXSRF, &Air::COSURF, &Air::VOCALF, &Air::NOXALF, &Air::COALOF}) {
        if (future.*amount <= kUnchanged) future.*amount = base.*amount;
    }
    // The first level decides for the whole profile: if it is unchanged, the base profile is taken
    // with all its levels. Otherwise later levels are filled in one by one, which is why the loop
    // starts at 1.
    if (future.profile.front().O3AL <= kUnchanged) future.profile = base.profile;
    for (int level = 1; level < count(future.profile); ++level) {
        if (future.profile[level].O3AL <= kUnchanged) future.profile[level] = base.profile[level];
    }
    return future;
}

/// Shows the future air as the future runs have it: the base year's amount where the future one is unchanged,
/// and 0 at the surface where that is below it.
void writeRequest(const EkmaRequest& request, const TransportedAir& base, TextFile& out) {
    const auto item = [&](std::string_view label, float value, std::string_view unit) {
        out.line(" ", padded(32, label), F(10, 3, value), unit);
    };
    // Label and number take 42 columns here (30 + 12) as in `item` (32 + 10), so the units line
    // up.
    const auto surface = [&](std::string_view label, float value, std::string_view unit) {
        out.line(" ", padded(30, label), F(12, 3, value), unit);
    };
    // Uses the same merge as the study itself, on a local copy. Merging comes first so that the
    // raising also acts on amounts taken over from the base year.
    TransportedAir air = futureAir(base, request.futureAir);
    air.raiseToBackground();

    out.line("\n\n EKMA Calculations are Performed to Estimate\n Site-Specific VOC Control Requirements");
    out.line("\n    Base Year\n");
    item("Ozone", request.designOzone, " ppm");
    item("VOC/NOX", request.ratio, "");
    item("CO from Emissions (6 to 9 a.m.)", request.CO, " ppm");
    out.line("\n    Future Year\n");
    item("Anticipated Change in NOx", request.DELN, " Percent");
    item("Anticipated Change in CO", request.DELC, " Percent");
    // Matches what the future runs use, because the base point's CO is the request's CO whether
    // the point is given or searched for.
    item("CO from Emissions (6 to 9 a.m.)", changedBy(request.DELC, request.CO), " ppm");
    item("VOC   Transported ALOFT", air.VOCALF, " ppmC");
    item("NOX   Transported ALOFT", air.NOXALF, " ppm ");
    item("CO    Transported ALOFT", air.COALOF, " ppm ");
    echoOzoneProfile(air.profile, out);
    surface("OZONE in the Surface Layer", air.O3SURF, " ppm");
    surface("VOC   in the Surface Layer", air.VOCSRF, " ppmC");
    surface("NOX   in the Surface Layer", air.NOXSRF, " ppm");
    surface("CO    in the Surface Layer", air.COSURF, " ppm");
    if (request.baseIsGiven) {
        out.line("\n Base Year VOC and NOx Locations are Already Determined\n");
        surface("Initial VOC Location", request.base.VOC, " ppmC");
        surface("Initial NOx Location", request.base.NOX, " ppm");
    }
    out.line("\n\n");
}

// Exactly 90 % still gets the plain message. So does a negative percentage, which arises when the
// future year tolerates more VOC than the base year had.
void reportRequirement(float percent, const Report& out) {
    if (percent <= kRealisticControl) {
        out.both(" \n\n VOC Control Requirement is ", F(5, 1, percent), " Percent");
    } else {
        out.both("\n\n NOTE THE CALCULATED REDUCTION OF ", F(6, 2, percent), " PERCENT\n",
                 " MAY BE UNREALISTIC WITH THE GIVEN INPUTS.  AN ISOPLETH DIAGRAM IS RECOMMENDED.");
    }
}

/// Changes against the base year, %.
struct Changes {
    float VOC;
    float NOX;
    float CO;
};

// Keeps its own copy of the day because it changes the air, but only references to the request and
// the simulator, which have to outlive it.
class EkmaStudy {
public:
    // The name of the first tracked species is padded to four characters to keep the column
    // headings aligned; at least one species must be tracked.
    EkmaStudy(const EkmaRequest& request, Scenario day, Simulator& simulator, const Report& out)
        : request_(request),
          day_(std::move(day)),
          simulator_(simulator),
          out_(out),
          species_(padded(4, simulator.options().tracking.AVNAM.front())) {}

    void run() {
        // With extras there is no search for the requirement, and the extra run and the tables set
        // headings of their own.
        if (!request_.hasExtras()) {
            heading_ = cat("\n\n The Following EKMA Simulations were done.\n", X(11), " VOC", X(11), "NOX",
                           X(12), species_, X(10), "Time");
        }
        locateBaseYear();
        // Must follow the base-year search, whose runs need the old air. The merge also reads that
        // old air as its base.
        day_.boundary.air = futureAir(day_.boundary.air, request_.futureAir);

        const float DELN = request_.DELN;
        const float DELC = request_.DELC;
        if (!request_.hasExtras()) findRequirement();
        if (request_.PCTVOC) makeExtraRun(*request_.PCTVOC);
        if (request_.vocTable) writeTable("HC ", &Changes::VOC, {0, DELN, DELC});
        if (request_.noxTable) writeTable("NOx", &Changes::NOX, {0, DELN, DELC});
        if (request_.coTable) writeTable("CO ", &Changes::CO, {0, DELN, DELC});
    }

private:
    RunResult simulate(const InitialAmounts& amounts) {
        // One test covers three amounts, since an infinity or NaN in one of them carries into the
        // sum. A ratio of 0, for instance, makes NOX infinite.
        if (!std::isfinite(amounts.VOC + amounts.NOX + amounts.CO)) {
            BADEXIT("An initial amount overflows; check EKMA's ratio and changes");
        }
        // The exchange leaves the heading empty, so it appears above the first run after it was
        // set and not above later ones.
        return simulator_.SIM(day_, amounts, std::exchange(heading_, {}));
    }

    /// Runs a day and shows its row.
    float tryRun(const InitialAmounts& amounts) {
        const RunResult run = simulate(amounts);
        RUNSUM(day_.site, amounts, run, out_);
        return run.O3OUT();
    }

    // Percentages apply to the base-year point, not to the previous run, so `base_` must have been
    // set.
    [[nodiscard]] InitialAmounts changed(const Changes& by) const {
        return {changedBy(by.VOC, base_.VOC), changedBy(by.NOX, base_.NOX), changedBy(by.CO, base_.CO)};
    }

    void locateBaseYear() {
        // No day is run for a given point; the design ozone stands in as the peak that the tables
        // compare with.
        if (request_.baseIsGiven) {
            base_ = {request_.base.VOC, request_.base.NOX, request_.CO};
            O3BASE = request_.designOzone;
            return;
        }
        // NOX follows VOC at the fixed ratio while CO stays put: VOC 1 at a ratio of 8 gives NOX
        // 0.125.
        const auto onLine = [&](float VOC) { return InitialAmounts{VOC, VOC / request_.ratio, request_.CO}; };
        const Try hit = findBaseYear(
            request_, [&](float VOC) { return tryRun(onLine(VOC)); }, species_, out_);
        base_ = onLine(hit.VOC);
        // The peak actually computed, which may differ from the design ozone by the search's
        // tolerance.
        O3BASE = hit.O3;
    }

    // Holds NOX and CO at their future amounts and lets the search vary VOC alone. With a base VOC
    // of 1.0 and a result of 0.4, the requirement is 60 %.
    void findRequirement() {
        const InitialAmounts future = changed({0, request_.DELN, request_.DELC});
        const auto ozoneOf = [&](float VOC) { return tryRun({VOC, future.NOX, future.CO}); };
        const float futureVoc = findFutureYear(base_.VOC, request_.TRYS, ozoneOf, out_);
        reportRequirement(100 * (base_.VOC - futureVoc) / base_.VOC, out_);
    }

    void makeExtraRun(float PCTVOC) {
        heading_ =
            cat(" \n\n", X(4), "The Following Simulation was done with a \n", X(5), F(7, 2, PCTVOC),
                " Percent Change in VOC. \n\n", X(11), " VOC", X(12), "NOx", X(11), species_, X(10), "Time");
        tryRun(changed({PCTVOC, request_.DELN, request_.DELC}));
    }

    /// Eleven runs in which one precursor goes down to nothing.
    void writeTable(std::string_view name, float Changes::*varied, Changes by) {
        // Rows are printed here, so the runs go through `simulate` rather than `tryRun`, which
        // would add a summary row of its own.
        heading_ = cat(" \n\n  Predicted Changes in Ozone for Future Changes in ", name, "\n\n",
                       "  VOC     NOX     CO      O3    %-CHG VOC  %-CHG NOX  %-CHG CO   %-CHG O3\n");
        // The varied entry of `by` is overwritten on each pass, so the table for NOx ignores DELN.
        // The row at 0 % is not the base year: the other changes and the future air still apply.
        for (int percent = 0; percent >= -100; percent -= 10) {
            by.*varied = static_cast<float>(percent);
            const InitialAmounts amounts = changed(by);
            const float O3 = simulate(amounts).O3OUT();
            out_.both(F(6, 3, amounts.VOC), X(2), F(5, 3, amounts.NOX), X(3), F(5, 3, amounts.CO), X(3),
                      F(5, 4, O3), X(4), F(6, 1, by.VOC), X(5), F(6, 1, by.NOX), X(4), F(6, 1, by.CO), X(5),
                      F(6, 1, 100 * (O3 - O3BASE) / O3BASE));
        }
    }

    const EkmaRequest& request_;
    Scenario day_;  ///< the base year, and once that is located, the future year
    Simulator& simulator_;
    Report out_;
    std::string species_;  ///< the name of what peaks
    std::string heading_;  ///< goes above the next run's row
    // Set by `locateBaseYear`; the later steps scale it and leave it unaltered.
    InitialAmounts base_;
    float O3BASE = 0;  ///< the base year's peak, ppm
};

}  // namespace

void announceEkma(const Scenario& day, const Simulator& simulator, TextFile& listing) {
    listing.line("\nEKMA Calculations Performed\n\n", mechanismLine(simulator.mechanism()));
    simulator.echo(day, {.sunTimes = true});
}

void runEkma(const EkmaRequest& request, const Scenario& day, Simulator& simulator, const Report& out) {
    simulator.listMechanismIfAsked(day.weather.PRES);
    // Written before the study starts, so the listing shows the request even when a search fails
    // and ends the run.
    writeRequest(request, day.boundary.air, out.listing);
    EkmaStudy(request, day, simulator, out).run();
}

}  // namespace merox
