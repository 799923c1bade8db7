/*
 * Reads the biogenic mixtures and the emission groups, and later finds what a group stands for.
 * The mixtures have to be read first, because EMISOPT marks in each group whether one fits its
 * name. The name itself is settled only in EMSPEC, against the mechanism passed to it. Emissions
 * are held as hourly fractions of the initial concentration; given masses are kept beside them, so
 * that the fractions can be worked out anew for another height or pressure.
 */
#include "scenario/emissions.h"

#include <algorithm>

#include "common/fatal.h"
#include "common/physics.h"
#include "reader/items.h"
#include "scenario/boundary.h"

namespace merox {
namespace {

constexpr int kGroupNameLength = 4;

/// The molecular weight of the three standard groups (for VOC, per carbon atom); 0 for any other.
float standardWeight(std::string_view name) {
    // A result of 0 means an unknown weight, which the readers test for. NOx is weighed as NO2.
    if (name == kVoc) return 14.5F;
    if (name == kNox) return 46;
    if (name == kCo) return 28;
    return 0;
}

std::string_view shortName(std::string_view name) {
    return name.substr(0, kGroupNameLength);
}

/// The last mixture of this name, or else the last with its short form.
const Biogenic* findBiogenic(const std::vector<Biogenic>& biog, std::string_view name) {
    const Biogenic* same = nullptr;
    const Biogenic* alike = nullptr;
    for (const Biogenic& each : biog) {
        if (each.BNAME == counted(name)) {
            // The search does not stop at a match, so a later mixture replaces an earlier one, yet
            // a full match wins over any short one. With TERP1 and TERP2 defined, TERPX finds
            // TERP2 but TERP1 finds itself.
            same = &each;
        } else if (shortName(each.BNAME) == shortName(name)) {
            alike = &each;
        }
    }
    return same != nullptr ? same : alike;
}

Biogenic readBiogenic(FreeForm& in, const Mechanism& mech) {
    const std::string name = readName(in);
    // EMSPEC looks for a species before a mixture, so a mixture with a species' name would never
    // be reached.
    if (const int species = mech.find(name); species != kNone) {
        checkSpelling(mech, species, name, in);
        in.INERR(cat("Biogenic species: ", shown(name), " is already in Mec"));
    }
    // A group of either name is the standard one, which never looks for a mixture.
    if (name == kVoc || name == kNox) {
        in.INERR(cat("Biogenic species: ", shown(name), " is the name of the ", name == kNox ? "NOx" : name,
                     " group of EMIS and MASS; give the mixture a name of its own"));
    }

    Biogenic mixture{std::string(counted(name)), {}};
    while (!in.accept(';') && !in.accept(',')) {
        checkLimit(count(mixture.parts) + 1, {"BIOGENIC  parts", maxbioparts, "maxbioparts"});
        // In TERP=0.6*OLI+0.4*OLT; the first pass finds no "+" and skips the "=", the second takes
        // the "+", and the ";" ends the loop. The weights are kept as written and need not add up
        // to 1.
        if (!in.accept('+')) in.skipSeparator();  // the parts are joined by "+"
        const float weight = in.GETNUM();
        require(in, '*', "Missing \"*\" after coeff in BIOG");
        const int part = SPFIND(mech, nextName(in), in);
        refuseHeld("BIOG", mech.SPNAM[part]);
        mixture.parts.push_back({part, weight});
    }
    return mixture;
}

/// Reads what the MASS form has between a group's name and its hourly values.
void readWeightAndConcentration(FreeForm& in, EmissionGroup& group) {
    if (in.CH() == '[') {
        const float weight =
            notNegative(in, cat("MASS molecular weight of ", group.GRPNAM), numberInBrackets(in));
        // A weight in brackets replaces the standard one, but 0 does not: VOC[0] keeps 14.5, while
        // a name without a standard weight is then reported as missing one.
        if (weight > 0) group.EMMW = weight;
        in.skipSeparator();
    }
    in.skipSeparator();
    if (group.EMMW == 0) {
        in.INERR(
            cat("Molecular Weight missing for: ", group.GRPNAM, X(kGroupNameLength - count(group.GRPNAM))));
    }
    // Must be above 0, because the masses are later divided by a mass proportional to it.
    group.GRPC0 = positive(in, cat("MASS initial concentration of ", group.GRPNAM), in.GETNUM());
    require(in, ',', "Missing \",\" after concentration");
}

EmissionGroup readGroup(FreeForm& in, EmissionForm form, int hours, float HREF) {
    EmissionGroup group;
    group.GRPNAM = readName(in);
    group.EMMW = standardWeight(group.GRPNAM);
    if (form == EmissionForm::Masses) {
        readWeightAndConcentration(in, group);
    } else if (group.EMMW == 0) {
        in.INERR("Only VOC, NOx & CO are allowed in EMIS option");
    }
    in.skipSeparator();

    for (int hour = 0; hour < hours; ++hour) {
        group.EMHR.push_back(in.GETNUM());
        if (!in.accept(',') && !in.accept(';')) in.INERR("Illegal character or delimiter in emissions");
    }
    if (form == EmissionForm::Masses) {
        group.EMKG = group.EMHR;
        // `EMKG` was copied first and keeps the masses. The 1 is the pressure in atm. With an
        // initial mass of 50, hourly masses of 100 and 25 become 2 and 0.5.
        for (float& fraction : group.EMHR) fraction /= group.initialMass(group.GRPC0, HREF, 1);
    }
    return group;
}

}  // namespace

std::vector<Biogenic> BIOGOPT(FreeForm& in, const Mechanism& mech, TextFile& listing) {
    std::vector<Biogenic> biog;
    in.skipSeparator();
    while (in.CH() != '<') {
        checkLimit(count(biog) + 1, {"BIOGENIC groups", maxbiogenic, "maxbiogenic"});
        biog.push_back(readBiogenic(in, mech));
    }

    listing.list(" User Defined the Following Biogenic Species:");
    for (const Biogenic& mixture : biog) {
        listing.line(" ", padded(kGroupNameLength, mixture.BNAME), " = ",
                     repeated(count(mixture.parts), [&](int p) {
                         const Product& part = mixture.parts[p];
                         return cat(F(5, 2, part.STOICH), "*", padded(4, mech.SPNAM[part.species]), " + ");
                     }));
    }
    return biog;
}

float EmissionGroup::initialMass(float ppm, float height, float pressure) const {
    // The powers of ten cancel: ppm brings 1e-6 and a km2 has 1e6 m2, while 1000 litres per m3
    // offset 1000 g per kg. So the molar volume enters in litres per mole. For VOC at 0.5 ppm,
    // 1000 m and 1 atm this is 7250 / 24.5, or about 296 kg/km2.
    return EMMW * height * pressure * ppm / kMolarVolume;
}

void Emissions::referTo(float height, float pressure) {
    // Starts from `EMKG` each time, so repeated calls pile up no rounding; doubling the height
    // halves the fractions. `EMCOEF` is not touched, so a curve has to be fitted after this call.
    if (EMODE == EmissionForm::Masses && (height != HREF || pressure != PRES)) {
        for (EmissionGroup& group : groups) {
            const float unit = group.initialMass(group.GRPC0, height, pressure);
            std::transform(group.EMKG.begin(), group.EMKG.end(), group.EMHR.begin(),
                           [unit](float mass) { return mass / unit; });
        }
    }
    // Recorded for fractions too, since the listing works out their masses from these two values.
    HREF = height;
    PRES = pressure;
}

int Emissions::find(std::string_view name) const {
    for (int g = count(groups) - 1; g >= 0; --g) {
        if (groups[g].GRPNAM == name) return g;
    }
    return kNone;
}

Emissions EMISOPT(FreeForm& in, EmissionForm form, float HREF, const std::vector<Biogenic>& biog) {
    constexpr std::string_view kCount = "Emissions hour count";
    const int hours =
        wholeNumber(in, kCount, hourCountOf(in, form == EmissionForm::Masses ? "MASS" : "EMIS"));
    if (hours > maxhours) STOP(" ERROR: To many emissions hours requested.");
    Emissions emis{form, within(in, kCount, hours, 1, maxhours), {}, HREF, 1};
    skipToEntries(in);
    do {
        checkLimit(count(emis.groups) + 1, {"EMISSION groups", maxemiss, "maxemiss"});
        EmissionGroup& group = emis.groups.emplace_back(readGroup(in, form, hours, HREF));
        // Settled while reading: EMSPEC looks for a mixture only if this is set.
        group.GRPBIO = findBiogenic(biog, group.GRPNAM) != nullptr;
    } while (in.CH() != '<');
    return emis;
}

GroupCode EMSPEC(const EmissionGroup& group, const std::vector<Biogenic>& biog, const Mechanism& mech,
                 const FreeForm& in) {
    if (group.GRPNAM == kVoc) return {GroupCode::Kind::Voc, {}};
    if (group.GRPNAM == kNox) return {GroupCode::Kind::Nox, {}};
    const auto emitted = [&](int species) {
        refuseHeld("MASS", mech.SPNAM[species]);
        return GroupCode{GroupCode::Kind::Species, {{species, 1}}};
    };
    if (const int species = mech.find(group.GRPNAM); species != kNone) {
        checkSpelling(mech, species, group.GRPNAM, in);
        return emitted(species);
    }
    // Comes after the full species name and before the short one: with a species TERP and a
    // mixture TERP1, the group TERP1 gets the mixture, not the species.
    const Biogenic* mixture = group.GRPBIO ? findBiogenic(biog, group.GRPNAM) : nullptr;
    if (mixture != nullptr) return {GroupCode::Kind::Species, mixture->parts};
    // The group stands for the species of its first four characters, but a refusal names it as written.
    const int species = mech.find(shortName(group.GRPNAM));
    if (species == kNone) unknownSpecies(group.GRPNAM, in);
    return emitted(species);
}

}  // namespace merox
