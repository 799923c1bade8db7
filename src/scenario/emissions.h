// The commands EMIS, MASS and BIOG: what enters the column from the ground.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/output.h"
#include "mech/mechanism.h"
#include "scenario/hourly_curves.h"

namespace merox {

/// A lumped biogenic species: a weighted mixture of species of the mechanism.
struct Biogenic {
    std::string BNAME;           ///< its name
    std::vector<Product> parts;  ///< each species with its weight
};

/// BIOG=TERP=0.6*OLI+0.4*OLT; <
std::vector<Biogenic> BIOGOPT(FreeForm& in, const Mechanism& mech, TextFile& listing);

enum class EmissionForm {
    Fractions,  ///< EMIS: fractions of the initial concentration per hour
    Masses,     ///< MASS: kg/km2 per hour
};

struct EmissionGroup {
    std::string GRPNAM;       ///< its name as written
    bool GRPBIO = false;      ///< a biogenic species of this name was known when the group was read
    float EMMW = 0;           ///< molecular weight, g/mol
    float GRPC0 = 0;          ///< initial concentration, ppm
    std::vector<float> EMHR;  ///< each hour's emission as a fraction of the initial concentration
    HourlyCurve EMCOEF;       ///< the same as a curve, fitted to the run
    std::vector<float> EMKG;  ///< MASS only: each hour's emission as given, kg/km2

    /// The mass in kg/km2 that doubles the concentration `ppm` in a layer `height` metres deep, at
    /// `pressure` atm and 298.15 K.
    [[nodiscard]] float initialMass(float ppm, float height, float pressure) const;
};

struct Emissions {
    EmissionForm EMODE = EmissionForm::Fractions;
    int NEMHR = 0;  ///< the hours for which they last
    std::vector<EmissionGroup> groups;
    float HREF = 0;  ///< the initial mixing height, m, for which masses became fractions
    float PRES = 1;  ///< and the pressure, atm

    [[nodiscard]] bool HAVEMIS() const { return !groups.empty(); }

    /// Turns masses into fractions for this initial mixing height and pressure: a mass makes fewer ppm in a
    /// deeper or denser layer. Fractions given as such stay.
    void referTo(float height, float pressure);

    /// The last group of this name, or `kNone`.
    [[nodiscard]] int find(std::string_view name) const;
};

/// EMIS[n]=VOC,fractions; NOX,fractions; CO,fractions; <
/// MASS[n]=name[weight],initial ppm,masses; ... <
///
/// Masses become fractions for a layer `HREF` metres deep at 1 atm, until `referTo` says otherwise.
Emissions EMISOPT(FreeForm& in, EmissionForm form, float HREF, const std::vector<Biogenic>& biog);

/// What a group's name stands for in the current mechanism.
struct GroupCode {
    enum class Kind { Voc, Nox, Species };

    Kind kind;
    std::vector<Product>
        parts;  ///< for `Species`: one species of weight 1, or the parts of a biogenic mixture
};

/// A name that is not known in full is matched on its first four characters. One that stands for nothing is
/// an input error, as is one that is longer than the characters that count and is not the name of the species
/// whose name begins with them. One that stands for a species that the model holds ends the run.
GroupCode EMSPEC(const EmissionGroup& group, const std::vector<Biogenic>& biog, const Mechanism& mech,
                 const FreeForm& in);

}  // namespace merox
