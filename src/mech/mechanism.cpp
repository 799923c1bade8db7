/*
 * Looks up species by name, adds them while the reactions are read, and follows the ties between
 * rate constants. `SPNAM` and `spellings` grow in step, so one index serves both. `SPLOOK` may add
 * a species and therefore belongs before M is appended, which has to stay last; `SPFIND` adds
 * nothing and turns a bad name into an input error.
 */
#include "mech/mechanism.h"

#include <algorithm>
#include <array>

#include "common/fatal.h"
#include "common/fields.h"
#include "reader/items.h"

namespace merox {
namespace {

struct KeySpecies {
    std::string_view name;
    int Mechanism::*index;
};

constexpr std::array<KeySpecies, 9> keynam{{
    {"H2O", &Mechanism::IH2O},
    {"N2", &Mechanism::IN2},
    {"O2", &Mechanism::IO2},
    {"CO", &Mechanism::ICO},
    {"O3", &Mechanism::IO3},
    {"NO", &Mechanism::INO},
    {"NO2", &Mechanism::INO2},
    {"OH", &Mechanism::IOH},
    {"OX", &Mechanism::IOX},
}};

/// What the model holds the species of this name at, as a message says it; empty if it holds no such species.
std::string heldLevel(std::string_view name) {
    const auto ppm = [](float level) { return cat(std::to_string(static_cast<long>(level)), " ppm"); };
    if (name == "H2O") return "the water of MET";
    if (name == "O2") return ppm(kOxygen);
    if (name == "N2") return ppm(kNitrogen);
    if (name == kThirdBody) return ppm(kAir);
    return "";
}

}  // namespace

bool Mechanism::isBulk(int species) const {
    // `thirdBody()` is simply the last species, so until M is appended the newest species would
    // pass for bulk. `kNone` must not be asked about: it would match a key species that the
    // mechanism lacks.
    return species == IH2O || species == IO2 || species == IN2 || species == thirdBody();
}

int Mechanism::distanceToRoot(const RateTie& tie) const {
    int reaction = tie.LREFRX;
    // A chain without a circle passes each of the n ties at most once, so it ends by distance n;
    // running on past that proves a circle. A tie straight to an untied reaction gives 1. Every
    // `LREFIX` must be resolved beforehand, since it is used as an index.
    for (int distance = 0; distance <= count(ties); ++distance) {
        if (reactions[reaction].tie == kNone) return distance;
        reaction = ties[reactions[reaction].tie].LREFIX;
    }
    return kNone;
}

std::string_view Mechanism::nameOf(int species) const {
    return species == kNone ? std::string_view() : SPNAM[species];
}

int Mechanism::find(std::string_view name) const {
    const auto found = std::find(SPNAM.begin(), SPNAM.end(), counted(name));
    return found == SPNAM.end() ? kNone : static_cast<int>(found - SPNAM.begin());
}

bool Mechanism::spells(int species, std::string_view name) const {
    // A short name passes without a comparison, so the caller must already have found `species` by
    // that name.
    return count(name) <= kWordLength || spellings[species] == name;
}

int SPLOOK(Mechanism& mech, std::string_view written) {
    const std::string_view name = counted(written);
    // M is caught before the lookup, so `kNone` from here means the third body and not a failure.
    if (name == kThirdBody) return kNone;
    if (const int known = mech.find(name); known != kNone) return known;

    const int added = mech.NS();
    // Checked before anything is appended, so a species over the limit never gets an index.
    checkLimit(added + 1, {" MECHanism species  ", maxspecies, "maxspecies"});
    mech.SPNAM.emplace_back(name);
    mech.spellings.emplace_back(written);
    // The first mention of a key species fixes its index; one that is never mentioned keeps
    // `kNone`.
    for (const KeySpecies& key : keynam) {
        if (key.name == name) mech.*key.index = added;
    }
    return added;
}

int SPFIND(const Mechanism& mech, std::string_view name, const FreeForm& in) {
    const int species = mech.find(name);
    // `unknownSpecies` does not return, so the index is valid from here on.
    if (species == kNone) unknownSpecies(name, in);
    checkSpelling(mech, species, name, in);
    return species;
}

void checkSpelling(const Mechanism& mech, int species, std::string_view name, const FreeForm& in) {
    if (mech.spells(species, name)) return;
    const std::string counted = std::to_string(kWordLength);
    in.INERR(cat("Species ", name, " is spelled ", mech.spellings[species],
                 " in the reactions; only the first ", counted,
                 " characters of a name count, so write it as they do, or by its first ", counted));
}

void oneSpecies(std::string_view first, std::string_view second, const FreeForm& in) {
    in.INERR(cat("Species ", first, " and ", second, " are one species, since only the first ",
                 std::to_string(kWordLength), " characters of a name count"));
}

void unknownSpecies(std::string_view name, const FreeForm& in) {
    in.INERR(cat("Tried to read unknown species: ", shown(name)));
}

void refuseHeld(std::string_view list, std::string_view name) {
    // An empty level means that the model does not hold the species, and the call then has no
    // effect.
    if (const std::string level = heldLevel(name); !level.empty()) {
        STOP(cat(" ERR:  Cannot ", list, " ", name, " - The model holds it at ", level));
    }
}

}  // namespace merox
