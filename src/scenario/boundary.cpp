#include "scenario/boundary.h"

#include <algorithm>
#include <array>

#include "common/fatal.h"
#include "reader/items.h"

namespace merox {
namespace {

constexpr int kConstantHours = 25;  ///< how long CDEP lasts: longer than any run

/// The report of a list whose name is shown in twelve columns.
void checkRoom(int entries, std::string_view list, int size, std::string_view limitName) {
    checkLimit(entries + 1, {A(12, list), size, limitName, Limit::Layout::TwoLines});
}

/// A species named again takes the place of its earlier entry: a gas has one amount aloft, one velocity. Only
/// the first characters of a name count, so two names that begin alike name one species, and two that
/// differ beyond those characters cannot both be its name.
template <typename Entry>
void enter(const FreeForm& in, std::vector<Entry>& entries, Entry entry, std::string Entry::*name,
           std::string_view list, int size, std::string_view limitName) {
    const std::string& given = entry.*name;
    const auto same = std::find_if(entries.begin(), entries.end(),
                                   [&](const Entry& each) { return counted(each.*name) == counted(given); });
    if (same != entries.end()) {
        const std::string& earlier = (*same).*name;
        if (count(earlier) > kWordLength && count(given) > kWordLength && earlier != given) {
            oneSpecies(earlier, given, in);
        }
        *same = std::move(entry);
        return;
    }
    checkRoom(count(entries), list, size, limitName);
    entries.push_back(std::move(entry));
}

auto findShare(std::vector<VocShare>& shares, std::string_view name) {
    return std::find_if(shares.begin(), shares.end(),
                        [&](const VocShare& each) { return counted(each.HCNAME) == counted(name); });
}

/// A column that adds up to more than 1 would put more carbon in the air than the VOC given: an error, which
/// shares written as percentages make. One that adds up to less leaves the rest unreactive, with a warning.
/// The limits are those of the decimals as written: a sum of single-precision shares may miss them by the
/// rounding of each share and addition, so shares that add up to exactly 1.01 or 0.99 pass.
void checkTotals(const VocShare& total, const Report& out) {
    constexpr float kRounding = 1E-5F;  // far above that of 20 shares, far below a share that anyone writes
    constexpr float kLow = 0.99F - kRounding;
    constexpr float kHigh = 1.01F + kRounding;
    struct Column {
        std::string_view air;     // as the error names it
        std::string_view warned;  // and the warning
        float sum;
    };
    const std::array<Column, 3> columns{{{"INITIAL", "INITIAL", total.FRINIT},
                                         {"ALOFT", " ALOFT ", total.FRALOF},
                                         {"SURFACE", "SURFACE", total.FRSURF}}};
    for (const Column& column : columns) {
        if (column.sum > kHigh) {
            STOP(cat(" ERROR - ", column.air, " reactivities total over 1.00:", F(10, 3, column.sum)));
        }
    }
    for (const Column& column : columns) {
        if (column.sum < kLow) {
            out.listing.line(" WARNING!  Reactivity fractions for ", column.warned,
                             " total to less than 1.00.\n", X(5),
                             "This program will partition the missing mass into nonreactive VOC");
        }
    }
}

/// Classes that are not named keep their shares, so the totals are those of all the shares that a run would
/// use.
void readShares(FreeForm& in, const Mechanism& mech, Boundary& boundary, const Report& out) {
    constexpr std::array kinds{&VocShare::FRINIT, &VocShare::FRALOF, &VocShare::FRSURF};
    readEntries(in, [&] {
        const std::string name = readName(in);
        const auto share = findShare(boundary.shares, name);
        if (share == boundary.shares.end()) {
            in.INERR(cat("This species is not defined as VOC: ", shown(name)));
        }
        checkSpelling(mech, mech.classes[share - boundary.shares.begin()].IHCSP, name, in);
        share->HCNAME = name;
        for (float VocShare::*kind : kinds) {
            (*share).*kind = notNegative(in, cat("REAC share of ", name), nextNumber(in));
        }
    });
    VocShare total;
    for (const VocShare& share : boundary.shares) {
        for (float VocShare::*kind : kinds) total.*kind += share.*kind;
    }
    checkTotals(total, out);
    boundary.orphans.clear();
    boundary.HAVREAC = true;
}

float readNo2Share(FreeForm& in, std::string_view item) {
    const float share = within(in, cat("BOUN NO2 share ", item), nextNumber(in), 0, 1);
    require(in, ';', cat("Missing ; after ", item, " in BOUN"));
    return share;
}

/// Pairs of height and ozone, set apart by blanks and ended by a comma, from the lowest level up. The first
/// height has been read. Ozone too high for air at any level is a pair written the wrong way round.
std::vector<OzoneLevel> readProfile(FreeForm& in, float firstHeight) {
    const auto ozone = [&] {
        const float ppm = notNegative(in, "TRAN ozone aloft O3AL", nextNumber(in));
        if (ppm > kImplausibleOzone) in.INERR("O3 aloft too large, format is Ht, O3value");
        return ppm;
    };
    std::vector<OzoneLevel> profile{{firstHeight, ozone()}};
    while (in.CH() != ',') {
        if (count(profile) == MaxLevel) STOP("Must increase MaxLevel in comm1.");
        const float height = in.GETNUM();
        if (!(height > profile.back().HTAL)) {
            in.INERR("TRAN ozone aloft O3AL heights must rise from level to level");
        }
        profile.push_back({height, ozone()});
    }
    return profile;
}

void readTransported(FreeForm& in, TransportedAir& air) {
    const std::string key = in.GETWORD();
    const float value = nextNumber(in);
    // The least that the air can bring is none: a negative amount cannot be meant.
    const auto surface = [&] { return notNegative(in, cat("TRAN amount at the surface ", key), value); };
    const auto into = [&surface](float& amount) { return [&surface, &amount] { amount = surface(); }; };
    const auto ozone = [&] { air.O3SURF = surfaceOzone(in, "TRAN surface ozone O3SU", surface()); };
    const auto aloft = [&](float& amount) {
        return [&] { amount = notNegative(in, cat("TRAN amount aloft ", key), value); };
    };
    dispatch(in, key, "Bad command in BOUN/TRAN option: ",
             {
                 {"O3SURFACE", 4, ozone},
                 {"O3ALOFT", 4, [&] { air.profile = readProfile(in, value); }},
                 {"VOCSURFACE", 4, into(air.VOCSRF)},
                 {"HCSURFACE", 4, into(air.VOCSRF)},
                 {"VOCALOFT", 4, aloft(air.VOCALF)},
                 {"HCALOFT", 4, aloft(air.VOCALF)},
                 {"NOXSURFACE", 4, into(air.NOXSRF)},
                 {"NOXALOFT", 4, aloft(air.NOXALF)},
                 {"COSURFACE", 4, into(air.COSURF)},
                 {"COALOFT", 4, aloft(air.COALOF)},
             });
}

void readAloft(FreeForm& in, const Mechanism& mech, std::vector<NamedAmount>& aloft) {
    readOptionalEntries(in, [&] {
        const std::string name = readName(in);
        SPFIND(mech, name, in);
        refuseHeld("ALOF", name);
        enter(in, aloft, {name, notNegative(in, cat("ALOF amount of ", name), nextNumber(in))},
              &NamedAmount::name, "ALOF names ", maxaloft, "maxaloft");
    });
}

std::vector<NamedAmount> readInitial(FreeForm& in) {
    std::vector<NamedAmount> initial;
    readOptionalEntries(in, [&] {
        const std::string name = readName(in);
        if (name == "H2O") STOP(" ERR:  Cannot INIT H2O - Use either BACK or MET");
        if (name == kNox || name == kVoc || name == "O3" || name == kCo) {
            STOP(cat(" ERR:  Cannot INIT ", name == kNox ? "NOx" : name, " - Use BOUN/TRAN"));
        }
        refuseHeld("INIT", name);
        enter(in, initial, {name, notNegative(in, cat("INIT amount of ", name), nextNumber(in))},
              &NamedAmount::name, "INIT names ", maxinit, "maxinit");
    });
    return initial;
}

/// Reads deposition entries of the `list` up to the ";". `readVelocities` gives one entry's velocities in
/// cm/s, one for each hour in which it deposits.
void readDeposited(FreeForm& in, std::string_view list, const Mechanism& mech, Boundary& boundary,
                   const std::function<std::vector<float>()>& readVelocities) {
    do {
        const std::string name = readName(in);
        if (name != kVoc) SPFIND(mech, name, in);
        refuseHeld(list, name);
        in.skipSeparator();

        std::vector<float> DEPV = readVelocities();
        for (float& velocity : DEPV) velocity *= kMetresPerHour;
        const int NDEPHR = count(DEPV);
        DEPV.resize(maxhours);
        enter(in, boundary.deposition, {name, DEPV, NDEPHR, {}}, &Deposition::DEPNAM, "DEPO + CDEP",
              maxdeposspecie, "maxdeposspecie");
    } while (in.accept(',') || in.CH() != ';');
}

void readHourlyDeposition(FreeForm& in, const Mechanism& mech, Boundary& boundary) {
    const int NDEPHR = hourCount(in, "DEPO", {" DEPO hours ", maxhours, "maxhours", Limit::Layout::TwoLines});
    skipToEntries(in);
    readDeposited(in, "DEPO", mech, boundary, [&] {
        std::vector<float> velocities{in.GETNUM()};
        while (count(velocities) < NDEPHR) {
            if (in.CH() == ';') in.INERR("Need \";\" before last hour in DEPO");
            in.accept(',');
            velocities.push_back(in.GETNUM());
        }
        return velocities;
    });
}

void readConstantDeposition(FreeForm& in, const Mechanism& mech, Boundary& boundary) {
    in.skipSeparator();
    readDeposited(in, "CDEP", mech, boundary,
                  [&] { return std::vector<float>(kConstantHours, in.GETNUM()); });
}

}  // namespace

float TransportedAir::OZALOFT(float height) const {
    const OzoneLevel& top = profile.back();
    if (count(profile) == 1) return top.HTAL < height ? top.O3AL : 0;

    for (int k = 0; k + 1 < count(profile); ++k) {
        const OzoneLevel& below = profile[k];
        const OzoneLevel& above = profile[k + 1];
        if (below.HTAL <= height && height < above.HTAL) {
            const float w = (height - below.HTAL) / (above.HTAL - below.HTAL);
            return below.O3AL * (1 - w) + above.O3AL * w;
        }
    }
    if (height >= top.HTAL) return top.O3AL;
    STOP(cat(freeFormat(" Current Height = ", height), "\n",
             freeFormat(" Verify that O3 profile covers range of mixed height."), "\n",
             "Error setting OZALOFT in Diffun."));
}

void TransportedAir::raiseToBackground() {
    for (float* amount : {&O3SURF, &VOCSRF, &NOXSRF, &COSURF}) *amount = std::max(*amount, 0.0F);
}

void Boundary::adopt(const Mechanism& mech) {
    orphans.insert(orphans.end(), shares.begin(), shares.end());
    std::erase_if(orphans, [](const VocShare& s) { return s.FRINIT == 0 && s.FRALOF == 0 && s.FRSURF == 0; });
    shares.clear();
    for (const VocClass& voc : mech.classes) {
        shares.push_back({voc.HCNAME});
        const auto known = std::find_if(orphans.begin(), orphans.end(), [&](const VocShare& orphan) {
            return counted(orphan.HCNAME) == voc.HCNAME && mech.spells(voc.IHCSP, orphan.HCNAME);
        });
        if (known != orphans.end()) {
            shares.back() = *known;
            orphans.erase(known);
        }
    }
}

float surfaceOzone(const FreeForm& in, std::string_view item, float ppm) {
    const std::string shown = PE(10, 3, ppm);
    if (shownValue(shown, ppm) > kImplausibleOzone) {
        in.INERR(cat(item, " of", shown, " ppm is more than air holds, 0.5 ppm; ozone is in ppm, not ppb"));
    }
    return ppm;
}

void Bndry(FreeForm& in, const Mechanism& mech, Boundary& boundary, const Report& out) {
    const auto constantDeposition = [&] { readConstantDeposition(in, mech, boundary); };
    readItems(in, [&] {
        dispatch(in, in.GETWORD(), "Bad command in BOUNDARY, word was: ",
                 {
                     {"REACTIVITY", 4, [&] { readShares(in, mech, boundary, out); }},
                     {"IFRAC", 3, [&] { boundary.IFRAC = readNo2Share(in, "IFRAC"); }},
                     {"EFRAC", 3, [&] { boundary.EFRAC = readNo2Share(in, "EFRAC"); }},
                     {"TRANSPORT", 4, [&] { readEntries(in, [&] { readTransported(in, boundary.air); }); }},
                     {"ALOFT", 4, [&] { readAloft(in, mech, boundary.aloft); }},
                     {"INITIAL", 4, [&] { boundary.initial = readInitial(in); }},
                     {"DEPOSITION", 3, [&] { readHourlyDeposition(in, mech, boundary); }},
                     {"CDEP", 3, constantDeposition},
                     {"CONSTANT", 3, constantDeposition},
                 });
    });
}

}  // namespace merox
