/*
 * Computes incremental reactivities at one mix of initial VOC and NOx, after an optional search
 * for the mix at which the last entry of `INCAVG` peaks. `runIrea` wraps `REACT1` in a closure
 * that writes into `lasting`; the searches read that same object through a const reference, so
 * `state.INCAVG` changes with each evaluation. `lasting.point` holds the base amounts until a
 * search is over, then takes the chosen point for the final evaluation. The reactivity file has to
 * be opened with `openReactivityFile` beforehand, and `runIrea` closes it.
 */
#include <functional>
#include <optional>

#include "common/fatal.h"
#include "common/text.h"
#include "studies/irea.h"
#include "studies/mir_search.h"
#include "studies/reactivity.h"

namespace merox {
namespace {

constexpr const char* kReactivityFile = ".rty";
constexpr const char* kGridFile = ".iso";
constexpr std::string_view kMirMark = "   ***  M I R  ***";
constexpr int kGridNodes = 11;
constexpr Wrap kGridWrap{20, 20, 1};
constexpr int kGridField = 12;

/// Evaluates the reactivities at a point; the incremental ones are then in `Mirst::INCAVG`.
using Evaluate = std::function<PointResult(const InitialAmounts&)>;

// Every axis other than `AlongVoc` counts as NOx, so `None` and `Grid` must be handled before this
// is called.
std::string_view nameOf(MirSearch axis) {
    return axis == MirSearch::AlongVoc ? kVoc : kNox;
}

/// The point with a fraction of the base amount on the varied axis, which is announced.
InitialAmounts MIRSET(InitialAmounts point, MirSearch axis, float FRAC, const Report& out) {
    const std::string_view name = nameOf(axis);
    // Refers into the by-value copy, so the caller's base stays as it was and the fractions of
    // successive trials do not multiply up: a base VOC of 2.0 with `FRAC` 0.1 gives 0.2, announced
    // as 10.0 %.
    float& amount = axis == MirSearch::AlongVoc ? point.VOC : point.NOX;
    amount *= FRAC;
    out.both("\n\n\n  Initial ", name, " = ", F(9, 4, amount), X(5), F(6, 1, 100 * FRAC), "% of Base ", name);
    return point;
}

/// `out` leads to the console and the reactivity file. Without a maximum there is no point to choose.
std::optional<InitialAmounts> searchAlong(MirSearch axis, const Mirst& state, const Evaluate& evaluate,
                                          const Report& out) {
    const MirResult found = findMaximum([&](float fraction) {
        evaluate(MIRSET(state.point, axis, fraction, out));
        // Read after `evaluate` has refilled the list. `back()` requires that `SEL`, which sets
        // its length, is not empty.
        return state.INCAVG.back().value_or(0.0F);  // a search always changes the mix
    });
    if (count(found.trials) == kMostTrials) {
        out.both("  Reached Max Number of Trials in MIR Search:", I(3, kMostTrials));
    }

    TextFile& table = out.listing;
    table.line("\n\n ", inQuotes("Percent Init"), X(8), inQuotes("Mix IR"));
    for (const Trial& trial : found.trials) {
        table.line(" ", F(8, 1, 100 * trial.FRTRY), X(12), F(10, 4, trial.IRTRY));
    }
    // Without an answer the trials ran 0.1, 1, 2 and so on up to 19, so the last one is also the
    // largest, shown as 1900.0 %.
    if (!found.answer) {
        out.both("  No Maximum in MIR Search: Mix IR still rising at",
                 F(7, 1, 100 * found.trials.back().FRTRY), "% of Base ", nameOf(axis));
        return std::nullopt;
    }
    table.list(kMirMark);
    return MIRSET(state.point, axis, *found.answer, out);
}

/// The labels run over lines as the rows do, each at the right of its value's twelve columns.
void writeGridHeader(const Mechanism& mech, const InitialAmounts& base, TextFile& file) {
    std::vector<std::string> results{"O3"};
    for (const VocClass& voc : mech.classes) results.push_back(padded(4, voc.HCNAME));
    results.insert(results.end(), {"Mix", "NOx IR"});
    std::vector<std::string> labels{inQuotes("VOC"), inQuotes("NOx")};
    for (const std::string& result : results) labels.push_back(inQuotes(A(4, result)));

    // The count covers the results but not the VOC and NOx columns: three classes give 1 + 3 + 2 =
    // 6.
    file.line(F(10, 5, static_cast<float>(count(results))), F(10, 5, base.VOC), F(10, 5, base.NOX));
    file.line(" ", wrapped(kGridWrap, count(labels), [&](int i) { return A(kGridField, labels[i]); }));
}

/// Evaluates the points at 5, 15, ..., 105 % of the base VOC and NOx, and returns the best.
InitialAmounts searchGrid(const Mirst& state, const Evaluate& evaluate, TextFile& file, TextFile& listing) {
    const InitialAmounts& base = state.point;
    const auto atNode = [](int node, float amount) {
        return (static_cast<float>(node) / 10 + 0.05F) * amount;
    };
    InitialAmounts best;
    float highest = 0;
    // One counter walks both axes, NOx fastest: node 25 splits into 25 / 11 = 2 and 25 % 11 = 3,
    // hence 25 % of the base VOC and 35 % of the base NOx.
    for (int node = 0; node < kGridNodes * kGridNodes; ++node) {
        const InitialAmounts point{atNode(node / kGridNodes, base.VOC), atNode(node % kGridNodes, base.NOX),
                                   base.CO};
        const PointResult result = evaluate(point);

        // The order follows the labels of `writeGridHeader`; a change to one needs the same change
        // to the other.
        std::vector<std::optional<float>> row{point.VOC, point.NOX, result.BASEO3};
        row.insert(row.end(), state.INCAVG.begin(), state.INCAVG.end());
        row.push_back(state.NOXIR);
        file.line(" ", wrapped(kGridWrap, count(row),
                               [&](int i) { return reactivityField(kGridField, 4, row[i]); }));

        const float mix = state.INCAVG.back().value_or(0.0F);  // a search always changes the mix
        // The first node is taken unconditionally, so `best` is set even if no mix reactivity is
        // above zero. On a tie the earlier point stays.
        if (node == 0 || mix > highest) {
            highest = mix;
            best = point;
        }
    }
    listing.line("\n Max IR of mix = ", F(9, 3, highest), " at (VOC,NOx) = ", F(9, 3, best.VOC),
                 F(9, 3, best.NOX));
    return best;
}

InitialAmounts mapGrid(const Mirst& state, const Mechanism& mech, const Evaluate& evaluate, TextFile& IURTY,
                       OutputFiles& files, const Report& out) {
    Report{out.console, IURTY}.both(freeFormat(" Doing IR Isopleths"));
    TextFile* file = files.tryCreate(kGridFile);
    if (file == nullptr) {
        STOP(cat("Error Opening ISOPLETH File ", files.MKFNAME(kGridFile), " ", files.creationFailure()));
    }
    writeGridHeader(mech, state.point, *file);
    const InitialAmounts best = searchGrid(state, evaluate, *file, out.listing);
    files.close(kGridFile);

    IURTY.list(kMirMark);
    IURTY.line(" VOC at MIR = ", F(10, 5, best.VOC));
    IURTY.line(" NOx at MIR = ", F(10, 5, best.NOX));
    IURTY.list(" Initial CO =", best.CO);
    return best;
}

}  // namespace

TextFile& openReactivityFile(OutputFiles& files, std::string_view title, std::string_view stamp) {
    TextFile& file = files.create(kReactivityFile);
    file.line(" ", inQuotes(trimmed(title)));
    file.line(inQuotes(stamp), "\n\n");
    return file;
}

void runIrea(const IreaRequest& request, Mirst& lasting, const Scenario& day, Simulator& simulator,
             TextFile& IURTY, OutputFiles& files, const Report& out) {
    const std::string increment = cat(" Fractional Change in Carbon: ", X(2), F(9, 4, request.INCR));
    IURTY.line(increment);
    out.listing.line(increment);

    lasting.INCAVG.resize(request.SEL.size());
    const Evaluate evaluate = [&](const InitialAmounts& point) {
        const PointResult result = REACT1(point, request, day, simulator, lasting.INCAVG, IURTY, out);
        if (request.LNOXIR) lasting.NOXIR = result.NOXIR;
        return result;
    };
    // With no search the point stays as it is and gets the one evaluation below.
    std::optional<InitialAmounts> chosen = lasting.point;
    if (request.search == MirSearch::Grid) {
        chosen = mapGrid(lasting, simulator.mechanism(), evaluate, IURTY, files, out);
    } else if (request.search != MirSearch::None) {
        // The braces pair the console with the reactivity file, so the trial table goes there and
        // not to the listing.
        chosen = searchAlong(request.search, lasting, evaluate, {out.console, IURTY});
    }
    // An axis search without a maximum leaves `lasting.point` at the base amounts and skips the
    // final evaluation; the file is closed all the same.
    if (chosen) {
        lasting.point = *chosen;
        evaluate(lasting.point);
    }
    files.close(kReactivityFile);
}

}  // namespace merox
