/*
 * Reads the items of the IREA option into a request, and writes the starting amounts straight into
 * the caller's point. Each item's keyword selects a small handler that updates this shared state,
 * and some handlers also note their choice in the reactivity file. Checks that depend on several
 * items wait until all are read, because items may come in any order.
 */
#include "reader/items.h"
#include "studies/irea.h"
#include "studies/study_text.h"

namespace merox {
namespace {

// Goes through all classes without stopping at a match, so classes that share the name are
// selected together. The error is raised only if none matched.
void selectClass(const FreeForm& in, const Mechanism& mech, const std::string& name, std::vector<bool>& SEL) {
    bool known = false;
    for (int k = 0; k < mech.NHC(); ++k) {
        const VocClass& voc = mech.classes[k];
        if (voc.HCNAME != counted(name)) continue;
        checkSpelling(mech, voc.IHCSP, name, in);
        SEL[k] = known = true;
    }
    if (!known) in.INERR(cat("Bad species ", inQuotes(shown(name)), " in IREAC"));
}

// Naming species replaces the default of everything: all entries are cleared first, and a second
// list starts over. NOX can be switched on again by name, but the prediction of the mix stays off.
// The last entry of `SEL` is the mix. Reading stops at the ';' that the caller then requires.
void readSelection(FreeForm& in, const Mechanism& mech, IreaRequest& request) {
    request.LPRED = request.LNOXIR = false;
    request.SEL.assign(request.SEL.size(), false);
    while (in.CH() != ';') {
        const std::string name = nextName(in);
        const bool isKeyword = dispatch(name, {
                                                  {"MIX", 3, [&] { request.SEL.back() = true; }},
                                                  {"NOX", 2, [&] { request.LNOXIR = true; }},
                                              });
        // Keywords are tried first, so a class whose name reads as one of them cannot be picked
        // here.
        if (!isKeyword) selectClass(in, mech, name, request.SEL);
    }
}

/// The least increment: a change of less than a thousandth of the amount is lost in the error of the
/// integration, which would then be all that a reactivity measured.
constexpr float kLeastIncrement = 0.001F;

/// The change that a reactivity divides by: too small a one would measure the error of the integration,
/// and more than the whole would take away more than there is.
float readIncrement(FreeForm& in) {
    const float INCR = nextNumber(in);
    // Written as a negated range so that NaN is refused too; both limits are accepted.
    if (!(INCR >= kLeastIncrement && INCR <= 1)) {
        in.INERR("IREA increment INC must be from 0.001 to 1; it is a fraction: 2 % is INC=0.02");
    }
    return INCR;
}

/// The searches exclude each other: whichever came first or last would otherwise decide, unseen.
void readSearch(FreeForm& in, MirSearch& search) {
    // Builds the handler for one search. `chosen` is captured by value because the handler runs
    // after this call has returned. Repeating the same search is accepted.
    const auto choose = [&in, &search](MirSearch chosen) {
        return [&in, &search, chosen] {
            if (search != MirSearch::None && search != chosen) in.INERR("IREA takes one MIR search, not two");
            search = chosen;
        };
    };
    dispatch(in, nextWord(in), "Read unknown MIR subcommand: ",
             {
                 {"VOC", 3, choose(MirSearch::AlongVoc)},
                 {"NOX", 3, choose(MirSearch::AlongNox)},
                 {"ISOPLETH", 3, choose(MirSearch::Grid)},
             });
}

}  // namespace

// Tests the first two letters only, in capitals, so longer names that begin this way count as
// well.
bool isUnreactive(const VocClass& voc) {
    return voc.HCNAME.starts_with("NR") || voc.HCNAME.starts_with("XC");
}

IreaRequest REACOPT(FreeForm& in, const Mechanism& mech, InitialAmounts& point, const Emissions& emis,
                    TextFile& IURTY, const Report& out) {
    IreaRequest request;
    // One entry for each class and one more for the mix. The size must be set before items are
    // read, since `readSelection` keeps it.
    request.SEL.assign(mech.NHC() + 1, true);

    const auto voc = [&] { point.VOC = readPrecursor(in, kVoc, emis, out); };
    const auto nox = [&] { point.NOX = readPrecursor(in, kNox, emis, out); };
    const auto co = [&] { point.CO = readPrecursor(in, kCo, emis, out); };
    constexpr std::string_view kOneMetric = "IREA measures ozone by O3NOIR or OX_IR, not both";
    // The result of the lookup of O3 is not used. Only the other explicit metric conflicts; the
    // default peak is simply replaced.
    const auto o3MinusNo = [&] {
        SPFIND(mech, "O3", in);
        if (request.metric == OzoneMetric::TotalOx) in.INERR(kOneMetric);
        request.metric = OzoneMetric::O3MinusNo;
        IURTY.list(" Calculating  IR using (final O3 - final NO).");
    };
    const auto totalOx = [&] {
        if (mech.IOX == kNone) in.INERR("Must add OX to mechansim for this option");
        if (request.metric == OzoneMetric::O3MinusNo) in.INERR(kOneMetric);
        request.metric = OzoneMetric::TotalOx;
        IURTY.list(" Calculating  IR using Total Ox Production.");
    };
    const auto mir = [&] {
        // Pairs the console with the reactivity file, so this line goes there instead of to the
        // listing.
        Report{out.console, IURTY}.both(freeFormat(" Calculating  Maximum Incremental Reactivity"));
        readSearch(in, request.search);
    };
    readItems(in, [&] {
        dispatch(in, in.GETWORD(), "Unrecognized command in IREAC option: ",
                 {
                     {"NMOC", 4, voc},
                     {"VOC", 3, voc},
                     {"NOX", 3, nox},
                     {"NOx", 3, nox},
                     {"SPECIES", 4, [&] { readSelection(in, mech, request); }},
                     {"CO", kWholeWord, co},
                     {"INCREMENT", 3, [&] { request.INCR = readIncrement(in); }},
                     {"O3NOIR", 6, o3MinusNo},
                     {"OX_IR", 5, totalOx},
                     {"MIR", 3, mir},
                 });
        require(in, ';', "Missing ; to end IREAC sub cmd");
    });
    // Checked after the last item, as SPEC may follow MIR. Without SPEC the mix is selected by
    // default.
    if (request.search != MirSearch::None && !request.SEL.back()) {
        in.INERR("A MIR search follows the mix: add MIX to SPEC");
    }

    // Comes last so that it also overrides an unreactive class named in SPEC. The mix's entry, at
    // index NHC, is not touched.
    for (int k = 0; k < mech.NHC(); ++k) {
        if (isUnreactive(mech.classes[k])) request.SEL[k] = false;
    }
    return request;
}

}  // namespace merox
