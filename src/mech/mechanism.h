// A chemical mechanism: its species and its reactions.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/limits.h"
#include "common/physics.h"
#include "reader/free_form.h"

namespace merox {

/// The name of the third body, the air as a whole.
constexpr std::string_view kThirdBody = "M";

/// k = A (T/300)^B exp(E/T), with only those factors that were written.
struct Arrhenius {
    double A = 0;  ///< may lie far below the range of single precision
    std::optional<double> B;
    std::optional<double> E;  ///< K; the activation temperature with its sign changed
};

enum class RateForm {
    Simple,          ///< #k
    PressureLinear,  ///< %1: k (1 + 0.6 P)
    Saturating,      ///< %2: k0 + k3 [M] / (1 + k3 [M] / k2)
    TwoChannel,      ///< %3: k1 + P k2 [M]
    Falloff,         ///< #ko&kinf: between a low-pressure and a high-pressure limit
};

struct RateExpression {
    RateForm RTYPE = RateForm::Simple;
    std::vector<Arrhenius> RINFO;  ///< the form's constants in the order written
    double broadening = 0.6;       ///< falloff: the factor F
    double width = 1;              ///< falloff: the width N of its exponent
};

struct Product {
    int species;
    float STOICH;  ///< coefficient; negative for a product after "-"
};

/// Whether a reaction takes up OH, and with what.
enum class OhClass { None, Organic, Inorganic };

struct Reaction {
    std::string RXNLAB;          ///< label; may be empty
    std::vector<int> reactants;  ///< without M
    int thirdBodies = 0;         ///< how often M stands among the reactants
    std::vector<Product> products;
    RateExpression rate;
    int photolysis = kNone;          ///< its entry in `Mechanism::photo`
    int tie = kNone;                 ///< its entry in `Mechanism::ties`
    OhClass OHTYPE = OhClass::None;  ///< organic if any of the others that react with OH is

    [[nodiscard]] int order() const { return count(reactants) + thirdBodies; }

    /// The ppm of M that its rate constant carries, once for each M among the reactants.
    [[nodiscard]] double airInConstant() const { return std::pow(double{kAir}, thirdBodies); }

    [[nodiscard]] int reactant(int slot) const { return slot < count(reactants) ? reactants[slot] : kNone; }
    [[nodiscard]] int product(int slot) const {
        return slot < count(products) ? products[slot].species : kNone;
    }
};

enum class LightKind : char {
    Absolute = 'L',  ///< the table holds rates
    Relative = 'R',  ///< the table holds ratios to table L1
};

/// A reaction whose rate follows a light table.
struct Photolysis {
    int PHRXN;         ///< the reaction
    LightKind PHKIND;  ///< the letter of its table
    int PHNUM;         ///< the number of its table
};

enum class TieKind : char {
    Multiple = 'K',     ///< k = A k(other)
    Equilibrium = 'E',  ///< k = k(other) / Keq
};

/// A rate constant that follows from another reaction's.
struct RateTie {
    int LREFRX;  ///< the tied reaction
    TieKind LRKIND;
    std::string LREFLB;  ///< the other reaction's label; empty if it was given by number
    int LREFIX = kNone;  ///< the other reaction
};

struct VocClass {
    std::string HCNAME;  ///< name: that of its species
    float CARBON;        ///< carbon atoms per molecule
    int IHCSP = kNone;   ///< the species
};

enum class RateUnits { PpmMinutes, MoleculesSeconds };

struct Mechanism {
    std::string MECHNM;  ///< the file it came from
    RateUnits IUNITS = RateUnits::PpmMinutes;
    bool LCONV = false;  ///< its light tables are per minute though its rates are per second

    std::vector<std::string> SPNAM;      ///< species names in order of first mention, then M
    std::vector<std::string> spellings;  ///< the same as the reactions first wrote them, in full
    std::vector<VocClass> classes;
    std::vector<Reaction> reactions;
    std::vector<Photolysis> photo;
    std::vector<RateTie> ties;

    /// The species that the model knows by name: NO, NO2, O3, CO, OH, OX, N2, O2 and H2O.
    int INO = kNone, INO2 = kNone, IO3 = kNone, ICO = kNone, IOH = kNone, IOX = kNone, IN2 = kNone,
        IO2 = kNone, IH2O = kNone;
    int k1rxn = kNone;  ///< the photolysis of NO2

    [[nodiscard]] int NS() const { return count(SPNAM); }        ///< species, M included
    [[nodiscard]] int NRXN() const { return count(reactions); }  ///< reactions
    [[nodiscard]] int NPHOT() const { return count(photo); }     ///< photolysis reactions
    [[nodiscard]] int NHC() const { return count(classes); }     ///< VOC classes

    /// The index of M, which is also the number of species that are integrated.
    [[nodiscard]] int thirdBody() const { return NS() - 1; }

    /// Whether the species is so plentiful that chemistry does not change it: H2O, O2, N2 and M.
    [[nodiscard]] bool isBulk(int species) const;

    /// How many ties lead from this one to a reaction that has none; `kNone` if they run in a circle.
    [[nodiscard]] int distanceToRoot(const RateTie& tie) const;

    /// The species' name; empty for `kNone`.
    [[nodiscard]] std::string_view nameOf(int species) const;

    /// The species whose name begins with the characters of `name` that count, or `kNone`.
    [[nodiscard]] int find(std::string_view name) const;

    /// Whether `name` stands for the species. Only the first `kWordLength` characters of a name count, so a
    /// name no longer than that is taken as it stands; a longer one must be the mechanism's own spelling,
    /// since any other would be another species that the mechanism lacks.
    [[nodiscard]] bool spells(int species, std::string_view name) const;
};

/// The species of this name as written, which is added if it is new. M is not added and gives `kNone`.
int SPLOOK(Mechanism& mech, std::string_view written);

/// The species of this name as written; an input error if there is none, or if the name is longer than the
/// characters that count and is not the mechanism's spelling.
int SPFIND(const Mechanism& mech, std::string_view name, const FreeForm& in);

/// An input error unless the name stands for the species: one that the reactions spell otherwise.
void checkSpelling(const Mechanism& mech, int species, std::string_view name, const FreeForm& in);

/// The input error for two names that would be one species although they are spelled apart.
[[noreturn]] void oneSpecies(std::string_view first, std::string_view second, const FreeForm& in);

/// The input error for a name that the mechanism lacks.
[[noreturn]] void unknownSpecies(std::string_view name, const FreeForm& in);

/// Ends the run if the species of this name is one that the model holds, H2O, O2, N2 or M: whatever `list`
/// gave it would be shown and ignored.
void refuseHeld(std::string_view list, std::string_view name);

/// The species' value, or 0 for `kNone`.
inline float valueOf(const SpeciesVector& values, int species) {
    return species == kNone ? 0 : values[species];
}

}  // namespace merox
