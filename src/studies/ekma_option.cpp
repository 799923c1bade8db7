#include <algorithm>

#include "common/fatal.h"
#include "reader/items.h"
#include "studies/ekma.h"
#include "studies/study_text.h"

namespace merox {
namespace {

constexpr std::string_view kUnknownKey = "Unrecognized command read in EKMA: ";

/// A change in percent, which cannot take away more than there is.
float readChange(FreeForm& in, std::string_view item) {
    const float percent = nextNumber(in);
    if (percent < -100) in.INERR(cat("EKMA change ", item, " must not be below -100"));
    return percent;
}

/// The base year is searched for along a ratio or given as a location, and the one excludes the other:
/// whichever came last would otherwise decide, unseen, whether there is a search.
void readBaseItem(FreeForm& in, EkmaRequest& request, bool& ratioIsGiven) {
    constexpr std::string_view kEitherOr = "EKMA BASE takes a RATIO or a VOC and NOX location, not both";
    const auto locate = [&](float& coordinate, std::string_view item) {
        if (ratioIsGiven) in.INERR(kEitherOr);
        coordinate = positive(in, item, nextNumber(in));
        request.ratio = request.base.VOC / request.base.NOX;
        request.baseIsGiven = true;
    };
    const auto ratio = [&] {
        if (request.baseIsGiven) in.INERR(kEitherOr);
        request.ratio = positive(in, "EKMA VOC/NOx ratio", nextNumber(in));
        ratioIsGiven = true;
    };
    dispatch(
        in, in.GETWORD(), "Unrecognized command read in EKMA option: ",
        {
            {"O3", 2, [&] { request.designOzone = positive(in, "EKMA design ozone O3", nextNumber(in)); }},
            {"RATIO", 4, ratio},
            {"VOC", 3, [&] { locate(request.base.VOC, "EKMA base VOC location"); }},
            {"NOX", 3, [&] { locate(request.base.NOX, "EKMA base NOX location"); }},
            {"CO", 2, [&] { request.CO = readAmount(in, kCo); }},
        });
}

/// BOUN ALOF gives its species that amount aloft in every run, the future ones too, so a future amount aloft
/// that would change one of them would go unused: it is refused, and the species is to come from TRAN.
void refuseHeldAloft(const FreeForm& in, const Mechanism& mech, const Boundary& boundary,
                     std::string_view key, const std::vector<int>& reached) {
    for (const NamedAmount& held : boundary.aloft) {
        const int species = mech.find(held.name);
        if (species != kNone && std::find(reached.begin(), reached.end(), species) != reached.end()) {
            in.INERR(cat("EKMA FUTURE ", key, " cannot change ", held.name,
                         " aloft, which BOUN ALOF holds: give it through BOUN TRAN"));
        }
    }
}

/// The species that a future amount aloft goes to: VOC to each class with a share of the VOC aloft.
std::vector<int> reachedAloft(const Mechanism& mech, const Boundary& boundary,
                              float TransportedAir::*amount) {
    if (amount == &TransportedAir::COALOF) return {mech.ICO};
    if (amount == &TransportedAir::NOXALF) return {mech.INO2};
    std::vector<int> classes;
    for (int k = 0; k < mech.NHC(); ++k) {
        if (boundary.shares[k].FRALOF > 0) classes.push_back(mech.classes[k].IHCSP);
    }
    return classes;
}

void readFutureItem(FreeForm& in, const Mechanism& mech, const Scenario& day, EkmaRequest& request,
                    TextFile& console) {
    TransportedAir& air = request.futureAir;
    const std::string key = in.GETWORD();
    const auto into = [&in](float& value) { return [&in, &value] { value = nextNumber(in); }; };
    const auto aloft = [&](float TransportedAir::*amount) {
        return [&, amount] {
            air.*amount = nextNumber(in);
            if (air.*amount > kUnchanged) {
                refuseHeldAloft(in, mech, day.boundary, key, reachedAloft(mech, day.boundary, amount));
            }
        };
    };
    const auto coChange = [&] {
        request.DELC = readChange(in, "DELC");
        if (day.emis.find(kCo) == kNone) console.line(" CO Credits requested but no CO emissions");
    };
    // A negative amount stays as it is; more than air holds is ozone in ppb.
    const auto futureSurfaceOzone = [&] {
        air.O3SURF = surfaceOzone(in, "EKMA FUTURE surface ozone O3S", nextNumber(in));
    };
    // A negative level stays as it is; more than air aloft holds is ozone in ppb.
    const auto ozoneAloft = [&] {
        for (OzoneLevel& level : air.profile) {
            level.O3AL = nextNumber(in);
            if (level.O3AL > kImplausibleOzone) in.INERR("EKMA O3ALOFT too large: ozone aloft is in ppm");
        }
        if (air.profile.front().O3AL > kUnchanged) refuseHeldAloft(in, mech, day.boundary, key, {mech.IO3});
    };
    dispatch(in, key, kUnknownKey,
             {
                 {"DELNOX", 4, [&] { request.DELN = readChange(in, "DELN"); }},
                 {"DELCO", 4, coChange},
                 {"COSURFACE", 3, into(air.COSURF)},
                 {"COALOFT", 3, aloft(&TransportedAir::COALOF)},
                 {"O3SURFACE", 3, futureSurfaceOzone},
                 {"O3ALOFT", 3, ozoneAloft},
                 {"VOCSURFACE", 4, into(air.VOCSRF)},
                 {"VOCALOFT", 4, aloft(&TransportedAir::VOCALF)},
                 {"NOXSURFACE", 4, into(air.NOXSRF)},
                 {"NOXALOFT", 4, aloft(&TransportedAir::NOXALF)},
             });
}

void readExtraItem(FreeForm& in, EkmaRequest& request) {
    const auto tries = [&] {
        constexpr std::string_view kTries = "EKMA TRYS";
        request.TRYS = within(in, kTries, wholeNumber(in, kTries, nextNumber(in)), 1, kMostTries);
    };
    dispatch(
        in, in.GETWORD(), kUnknownKey,
        {
            {"VOCMEASURED", 4, [&] { request.measured.VOC = notNegative(in, "EKMA VOCM", nextNumber(in)); }},
            {"NOXMEASURED", 4, [&] { request.measured.NOX = notNegative(in, "EKMA NOXM", nextNumber(in)); }},
            {"VOCLEVEL", 4, [&] { request.PCTVOC = readChange(in, "VOCL"); }},
            {"VOCTABLE", 4, [&] { request.vocTable = true; }},
            {"COTABLE", 4, [&] { request.coTable = true; }},
            {"NOXTABLE", 4, [&] { request.noxTable = true; }},
            {"TRYS", 4, tries},
        });
}

void checkRequest(const EkmaRequest& request, const Emissions& emis, const Report& out) {
    if (request.designOzone == 0) {
        out.listing.line("\n EKMA input has no BASE design O3\n Please include this value in EKMA/BASE/O3=");
        out.listing.line(" PROGRAM TERMINATING.\n");
        STOP("Error: Must Enter Design O3 Value.");
    }
    const int ICOGRP = emis.find(kCo);
    const float GRPC0 = ICOGRP == kNone ? 0 : emis.groups[ICOGRP].GRPC0;  // only MASS gives an amount
    if (GRPC0 != 0 && GRPC0 != request.CO) {
        out.console.list("EMIS CO conc is: ", GRPC0);
        out.console.list("but EKMA CO conc is: ", request.CO);
        STOP(" Error: CO conc in EMIS and CALC differ");
    }
}

}  // namespace

EkmaRequest EKMAOPT(FreeForm& in, const Mechanism& mech, const Scenario& day, Ekmatb& lasting,
                    const Report& out) {
    EkmaRequest request;
    request.CO = lasting.COEKMA;
    request.TEN = lasting.TEN;
    request.futureAir = day.boundary.air;

    bool ratioIsGiven = false;
    const auto entries = [&in](auto readEntry) { return [&in, readEntry] { readEntries(in, readEntry); }; };
    readItems(in, [&] {
        dispatch(in, in.GETWORD(), "Unrecognized command in EKMA option: ",
                 {
                     {"BASE", 4, entries([&] { readBaseItem(in, request, ratioIsGiven); })},
                     {"FUTURE", 4, entries([&] { readFutureItem(in, mech, day, request, out.console); })},
                     {"EXTRA", 3, entries([&] { readExtraItem(in, request); })},
                 });
    });
    lasting.COEKMA = request.CO;
    checkRequest(request, day.emis, out);
    return request;
}

}  // namespace merox
