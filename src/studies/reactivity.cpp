#include "studies/reactivity.h"

#include <algorithm>

#include "common/fatal.h"
#include "common/physics.h"
#include "reader/items.h"
#include "studies/study_text.h"

namespace merox {
namespace {

constexpr std::string_view kMix = "MIX";
constexpr std::string_view kOzone = "O3";  ///< what the measures other than the peak are called

/// The day as the echo shows it: emission fractions have no amount of their own, so their masses are shown
/// at the VOC and NOx of the run.
Scenario withEmittedAmounts(Scenario day, const InitialAmounts& amounts) {
    if (day.emis.EMODE == EmissionForm::Fractions) {
        for (EmissionGroup& group : day.emis.groups) {
            if (group.GRPNAM == kVoc) group.GRPC0 = amounts.VOC;
            if (group.GRPNAM == kNox) group.GRPC0 = amounts.NOX;
        }
    }
    return day;
}

/// The carbon of a component in a run, ppmC.
struct Carbon {
    float initial = 0;
    float emitted = 0;
    float reacted = 0;

    [[nodiscard]] float source() const { return initial + emitted; }
};

struct Reactivity {
    float mechanistic = 0;
    float kinetic = 0;
    float incremental = 0;
};

/// The carbon of each class, then that of the mix: the classes and `unnamed`, the VOC carbon that their
/// shares leave out.
std::vector<Carbon> carbonOf(const RunResult& run, const Mechanism& mech, const Carbon& unnamed) {
    std::vector<Carbon> carbon;
    Carbon mix = unnamed;
    for (const VocClass& voc : mech.classes) {
        const int s = voc.IHCSP;
        carbon.push_back({run.C0PA[s] * voc.CARBON, run.EMIA[s] * voc.CARBON,
                          isUnreactive(voc) ? 0 : run.CLOSS[s] * voc.CARBON});
        mix.initial += carbon.back().initial;
        mix.emitted += carbon.back().emitted;
        mix.reacted += carbon.back().reacted;
    }
    carbon.push_back(mix);
    return carbon;
}

/// What a column of shares leaves out of the VOC carbon: 0 when they add up to 1 or more.
float deficitOf(const std::vector<VocShare>& shares, float VocShare::*share) {
    float total = 0;
    for (const VocShare& each : shares) total += each.*share;
    return std::max(1 - total, 0.0F);
}

/// The NOx put into a run, ppm.
float noxOf(const RunResult& run, const Mechanism& mech) {
    return valueOf(run.C0PA, mech.INO) + valueOf(run.EMIA, mech.INO) + run.C0PA[mech.INO2] +
           run.EMIA[mech.INO2];
}

float quotient(float part, float whole) {
    return whole == 0 ? 0 : part / whole;
}

std::string rowLabel(std::string_view name) {
    return cat(X(2), inQuotes(padded(4, name)));
}

std::string carbonRow(std::string_view name, const Carbon& carbon, const Carbon& whole) {
    const bool isWhole = &carbon == &whole;
    const auto field = [&](float ppmC, float total) {
        return cat(F(10, 3, kPpbPerPpm * ppmC), " ", F(5, 3, isWhole ? 1 : quotient(ppmC, total)));
    };
    return cat(rowLabel(name), X(2), field(carbon.initial, whole.initial),
               field(carbon.emitted, whole.emitted), field(carbon.source(), whole.source()),
               field(carbon.reacted, whole.reacted));
}

class Evaluation {
public:
    Evaluation(const InitialAmounts& point, const IreaRequest& request, const Scenario& day,
               Simulator& simulator, TextFile& IURTY, const Report& out)
        : point_(point),
          request_(request),
          day_(day),
          simulator_(simulator),
          mech_(simulator.mechanism()),
          mix_(mech_.NHC()),
          table_(IURTY),
          out_(out),
          reactivities_(mix_ + 1) {}

    PointResult run(std::vector<std::optional<float>>& INCAVG) {
        runBase();
        for (int k = 0; k < mech_.NHC(); ++k) changeClass(k);
        changeMix();
        for (int q = 0; q <= mix_; ++q) {
            if (request_.SEL[q]) INCAVG[q] = reactivities_[q].incremental;
        }
        writeSummary();
        if (INCAVG[mix_]) {
            out_.console.list(" Mix IR = ", *INCAVG[mix_]);
        } else {
            out_.console.list(" Mix IR = ", kNotComputed);
        }
        return {BASEO3, request_.LNOXIR ? changeNox() : std::nullopt};
    }

private:
    [[nodiscard]] std::string_view nameOf(int component) const {
        return component == mix_ ? kMix : std::string_view(mech_.classes[component].HCNAME);
    }

    /// A class's share of the VOC carbon in the base run.
    [[nodiscard]] float FRSAV(int k) const { return day_.boundary.shares[k].FRINIT; }

    [[nodiscard]] float ozoneOf(const RunResult& run) const {
        if (request_.metric == OzoneMetric::O3MinusNo) {
            return run.CONC[mech_.IO3] - valueOf(run.CONC, mech_.INO);
        }
        return request_.metric == OzoneMetric::TotalOx ? run.CONC[mech_.IOX] : run.O3OUT();
    }

    static std::string levels(const InitialAmounts& amounts) {
        return cat("\nInitial levels of species:\n", amountLines(amounts), "\n\n");
    }

    RunResult simulate(const Scenario& day, const InitialAmounts& amounts) {
        RunResult run = simulator_.SIM(day, amounts);
        reportPeaks(run, simulator_.options().tracking, day.site, kPeaksInPpm, out_);
        return run;
    }

    RunResult echoAndSimulate(const Scenario& day) {
        out_.listing.line(levels(point_));
        simulator_.echo(withEmittedAmounts(day, point_), {.masses = true});
        return simulate(day, point_);
    }

    void runBase() {
        out_.console.list(" Base Case Simulation");
        const RunResult run = echoAndSimulate(day_);
        BASEO3 = ozoneOf(run);
        baseNox_ = noxOf(run, mech_);
        findUnnamedCarbon(carbonOf(run, mech_, {})[mix_]);
        baseCarbon_ = carbonOf(run, mech_, unnamedCarbon(1));
        writeBaseAmounts(run);
        writeBaseCarbon();
    }

    /// The species whose peak the runs compare: the first tracked one, or ozone for the other measures.
    [[nodiscard]] std::string_view measured() const {
        return request_.metric == OzoneMetric::Peak ? counted(simulator_.options().tracking.AVNAM.front())
                                                    : kOzone;
    }

    /// Shares that add up to less than 1 leave the rest of the VOC out of the runs, as if unreactive. It is
    /// carbon of the mix all the same, and the mix's pair changes it with the rest.
    void findUnnamedCarbon(const Carbon& named) {
        const std::vector<VocShare>& shares = day_.boundary.shares;
        const float deficit = deficitOf(shares, &VocShare::FRINIT);
        unnamed_ = {deficit * point_.VOC, quotient(deficit, 1 - deficit) * named.emitted};
        surfaceUnnamed_ = deficitOf(shares, &VocShare::FRSURF) * std::max(day_.boundary.air.VOCSRF, 0.0F);
    }

    /// The carbon that the shares leave out, in a run whose mix is scaled by `factor`.
    [[nodiscard]] Carbon unnamedCarbon(float factor) const {
        return {factor * unnamed_.initial + surfaceUnnamed_, factor * unnamed_.emitted};
    }

    void writeBaseAmounts(const RunResult& run) const {
        if (request_.metric == OzoneMetric::O3MinusNo) {
            table_.list(run.CONC[mech_.IO3], valueOf(run.CONC, mech_.INO));
        }
        table_.list();
        table_.list(" Init NO   =", valueOf(run.C0PA, mech_.INO));
        table_.list(" Emis NO   =", valueOf(run.EMIA, mech_.INO));
        table_.list(" Init NO2  =", run.C0PA[mech_.INO2]);
        table_.list(" Emis NO2  =", run.EMIA[mech_.INO2]);
        table_.list();
        table_.list(cat("\"Base ", measured(), " Max =\" "), kPpbPerPpm * BASEO3, " ppb");
        table_.list(R"("Initial CO  =" )", kPpbPerPpm * point_.CO, " ppb");
    }

    void writeBaseCarbon() const {
        const Carbon& mix = baseCarbon_[mix_];
        table_.list(R"x("HC (ppbC)" "Init"  "CF"    "Emiss"  "CF"  "Total"   "CF"   "Reacted"  "CF")x");
        for (int k = 0; k < mech_.NHC(); ++k) table_.line(carbonRow(nameOf(k), baseCarbon_[k], mix));
        table_.list(X(4));
        table_.line(carbonRow(kMix, mix, mix));
        table_.list(X(5));
        const std::string_view name = measured();
        table_.list(cat("\"All HC values are ppbC.  All ", name, " values ppb.\""));
        // The two labels of the measured species end where they do for ozone, with a blank between them.
        const auto rightAligned = [](int width, const std::string& label) {
            return cat(std::string(std::max(width - count(label), 0), ' '), label);
        };
        table_.line(R"( "HCReact" "DelReac")", rightAligned(10, inQuotes(cat(name, "Max"))), " ",
                    rightAligned(8, inQuotes(cat("Del", name))),
                    R"( "MecReac"  "HCsrc"  "DelSrc"  "IncReac")");
    }

    /// The class's share changes by the increment, which is thus a fraction of all the VOC carbon.
    void changeClass(int k) {
        const std::string_view name = nameOf(k);
        float INCAPP = request_.INCR;
        if (request_.SEL[k]) table_.line(rowLabel(name));
        if (name == "FORM" ||
            name == "HCHO") {  // so reactive that the full increment would not be a small one
            INCAPP /= 10;
            table_.line(" Increment for FORM is ", F(6, 4, INCAPP), " of total VOC");
        }
        if (!request_.SEL[k]) return;

        std::vector<Reactivity> runs;
        for (const float share : {std::max(FRSAV(k) - INCAPP, 0.0F), FRSAV(k) + INCAPP}) {
            out_.console.line("\n\n ", padded(4, name), "  Changed from ", F(8, 3, FRSAV(k)), " to ",
                              F(8, 3, share));
            if (FRSAV(k) <= 0 && share <= 0) continue;
            Scenario changed = day_;
            changed.boundary.shares[k].FRINIT = share;
            const RunResult run = echoAndSimulate(changed);
            runs.push_back(compare(k, carbonOf(run, mech_, {})[k], run));
        }
        reactivities_[k] = meanOf(runs);
    }

    void changeMix() {
        if (!request_.SEL[mix_]) return;
        table_.line(rowLabel(A(4, kMix)));

        std::vector<Reactivity> runs;
        for (const float factor : {1 - request_.INCR, 1 + request_.INCR}) {
            out_.console.line("\n\n ", A(4, kMix), "  Changed from", F(8, 3, 1), " to ", F(8, 3, factor));
            Scenario changed = day_;
            for (VocShare& share : changed.boundary.shares) {
                share.FRINIT = std::max(share.FRINIT * factor, 0.0F);
            }
            const RunResult run = echoAndSimulate(changed);
            runs.push_back(compare(mix_, carbonOf(run, mech_, unnamedCarbon(factor))[mix_], run));
        }
        reactivities_[mix_] = meanOf(runs);
    }

    static Reactivity meanOf(const std::vector<Reactivity>& runs) {
        if (runs.empty()) return {};
        const Reactivity& a = runs.front();
        const Reactivity& b = runs.back();
        return {(a.mechanistic + b.mechanistic) / 2, (a.kinetic + b.kinetic) / 2,
                (a.incremental + b.incremental) / 2};
    }

    /// Compares a run in which the component was changed, and had `carbon`, with the base run, and writes its
    /// row.
    [[nodiscard]] Reactivity compare(int component, const Carbon& carbon, const RunResult& run) const {
        const Carbon& base = baseCarbon_[component];
        const float ozone = ozoneOf(run);
        const float dO = ozone - BASEO3;
        const float dR = carbon.reacted - base.reacted;
        const float dS = carbon.source() - base.source();
        if (dS == 0) {
            out_.console.list(" Species = ", shown(nameOf(component)));
            out_.console.list("BaseInit(n) = ", base.initial);
            out_.console.list("BaseEmis(n) = ", base.emitted);
            out_.console.list("delTotHC    = ", dS);
            STOP("Divide by Zero in REAC");
        }

        const Reactivity found{quotient(dO, dR), dR / dS, dO / dS};
        const auto field = [](float value) { return cat(F(9, 3, value), " "); };
        const auto ppb = [&](float ppm) { return field(kPpbPerPpm * ppm); };
        table_.line(ppb(carbon.reacted), ppb(dR), ppb(ozone), ppb(dO), field(found.mechanistic),
                    ppb(carbon.source()), ppb(dS), field(found.incremental));
        return found;
    }

    void writeSummary() const {
        table_.list();
        table_.list(R"("Species" "MecReac" "KinReac" "IncReac")");
        float predicted = 0;
        for (int q = 0; q <= mix_; ++q) {
            if (!request_.SEL[q]) continue;
            const Reactivity& mean = reactivities_[q];
            table_.line(rowLabel(nameOf(q)), F(9, 3, mean.mechanistic), F(9, 3, mean.kinetic),
                        F(9, 3, mean.incremental));
            if (q != mix_) predicted += FRSAV(q) * mean.incremental;
        }
        if (!request_.LPRED) return;
        table_.line("\n Predicted Reactivity of HC Mix (per Carbon basis):");
        table_.line(rowLabel("Pred"), X(18), F(9, 3, predicted));
    }

    /// The mean of the directions whose NOx changed.
    std::optional<float> changeNox() {
        const float INCAPP = point_.NOX * request_.INCR;
        std::vector<float> found;
        const auto add = [&found](std::optional<float> reactivity) {
            if (reactivity) found.push_back(*reactivity);
        };
        if (point_.NOX > 0) add(noxReactivity(std::max(point_.NOX - INCAPP, 0.0F)));
        add(noxReactivity(point_.NOX + INCAPP));
        std::optional<float> mean;
        if (!found.empty()) mean = (found.front() + found.back()) / 2;
        table_.list();
        table_.line("  Ave NOx IR =", reactivityField(12, 3, mean));
        return mean;
    }

    std::optional<float> noxReactivity(float NOX) {
        const InitialAmounts amounts{point_.VOC, NOX, point_.CO};
        table_.line(levels(amounts));
        out_.console.list("        Doing NOx IR,    Init NOx = ", NOX);
        const RunResult run = simulate(day_, amounts);

        const float nox = noxOf(run, mech_);
        const float dO = ozoneOf(run) - BASEO3;
        const float dN = nox - baseNox_;
        std::optional<float> reactivity;
        if (dN == 0) {
            out_.console.list("Error in Reac1: delNOx = zero");
            table_.list("Error: DelNOx = zero in REACT1");
        } else {
            reactivity = dO / dN;
        }
        table_.list();
        table_.line("  Base  NOx =", PE(12, 3, baseNox_));
        table_.line("  Total NOx =", PE(12, 3, nox));
        table_.line("  delO3  =", PE(12, 3, dO));
        table_.line("  delNOx =", PE(12, 3, dN));
        table_.line("  NOx IR =", reactivityField(12, 3, reactivity));
        return reactivity;
    }

    const InitialAmounts& point_;
    const IreaRequest& request_;
    const Scenario& day_;
    Simulator& simulator_;
    const Mechanism& mech_;
    int mix_;  ///< the mix's place among the components
    TextFile& table_;
    Report out_;

    float BASEO3 = 0;    ///< the base run's ozone, ppm
    float baseNox_ = 0;  ///< ppm
    std::vector<Carbon> baseCarbon_;
    Carbon unnamed_;            ///< of the initial and the emitted VOC in the base run, which the mix scales
    float surfaceUnnamed_ = 0;  ///< of the transported surface VOC, ppmC
    std::vector<Reactivity> reactivities_;
};

}  // namespace

std::string reactivityField(int width, int decimals, const std::optional<float>& value) {
    return value ? PE(width, decimals, *value) : A(width, kNotComputed);
}

PointResult REACT1(const InitialAmounts& point, const IreaRequest& request, const Scenario& day,
                   Simulator& simulator, std::vector<std::optional<float>>& INCAVG, TextFile& IURTY,
                   const Report& out) {
    return Evaluation(point, request, day, simulator, IURTY, out).run(INCAVG);
}

}  // namespace merox
