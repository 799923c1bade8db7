/*
 * Turns the amounts of a scenario, given by name or as VOC, NOx and CO, into amounts of single
 * species. `bindSpecies` is the way in: it builds the initial state, the air aloft, and a list of
 * shares for each emission and deposition curve. The helpers return lists of species and amounts,
 * which are either added into a concentration vector or kept as the shares of a flux. Some steps
 * add and others assign, so their order decides which value stands.
 */
#include "sim/exchange.h"

#include <algorithm>

#include "common/physics.h"
#include "reader/items.h"

namespace merox {
namespace {

using Amounts = std::vector<SpeciesAmount>;

/// `ppmC` of VOC divided among the classes by one kind of their shares, in ppm.
Amounts splitVoc(const Boundary& boundary, const Mechanism& mech, float VocShare::*share, float ppmC) {
    Amounts amounts;
    for (int k = 0; k < mech.NHC(); ++k) {
        // Dividing by the carbon number turns ppmC into ppm: a share of 0.3 of 0.4 ppmC in a class
        // with 4 carbons gives 0.03 ppm.
        amounts.push_back({mech.classes[k].IHCSP, boundary.shares[k].*share * ppmC / mech.classes[k].CARBON});
    }
    return amounts;
}

Amounts splitNox(const Mechanism& mech, float no2Share, float ppm, const FreeForm& in) {
    Amounts amounts{{mech.INO2, no2Share * ppm}};
    // NO is looked up only if some is left for it, so a mechanism without NO still works when the
    // share of NO2 is 1. A share of 0.25 of 0.04 ppm gives 0.01 NO2 and 0.03 NO.
    if (const float no = (1 - no2Share) * ppm; no != 0) amounts.push_back({SPFIND(mech, "NO", in), no});
    return amounts;
}

Amounts scaled(const std::vector<Product>& parts, float ppm) {
    Amounts amounts;
    for (const Product& part : parts) amounts.push_back({part.species, part.STOICH * ppm});
    return amounts;
}

void add(const Amounts& amounts, SpeciesVector& y) {
    for (const auto& [species, amount] : amounts) y[species] += amount;
}

SpeciesVector initialState(const Scenario& day, const InitialAmounts& amounts, const Mechanism& mech,
                           const FreeForm& in) {
    const Boundary& boundary = day.boundary;
    TransportedAir air = boundary.air;
    // Raises a copy, so the scenario keeps its own values; `airAloft` reads those and not this
    // copy.
    air.raiseToBackground();

    SpeciesVector y{};
    // Assigned first, so that the shares of VOC and NOx below come on top of what is listed by
    // name.
    for (const auto& [name, ppm] : boundary.initial) y[SPFIND(mech, name, in)] = ppm;
    add(splitVoc(boundary, mech, &VocShare::FRINIT, amounts.VOC), y);
    add(splitVoc(boundary, mech, &VocShare::FRSURF, air.VOCSRF), y);
    add(splitNox(mech, boundary.IFRAC, amounts.NOX, in), y);
    y[mech.INO2] += air.NOXSRF;
    // CO that is given must have a species to go to.
    if (air.COSURF + amounts.CO > 0) y[SPFIND(mech, kCo, in)] = air.COSURF + amounts.CO;
    // Assigned and not added: ozone at the surface replaces a listed initial value, while 0 leaves
    // that value as it is. The line for CO works likewise.
    if (air.O3SURF > 0) y[SPFIND(mech, "O3", in)] = air.O3SURF;
    for (const EmissionGroup& group : day.emis.groups) {
        // CO is left out because its initial amount has been set above.
        if (group.GRPNAM != kCo) add(scaled(EMSPEC(group, day.biog, mech, in).parts, group.GRPC0), y);
    }
    // Comes last, so that the prescribed concentrations win over anything set for these species
    // before.
    setBulkSpecies(mech, day.weather.waterAt(0), y);
    return y;
}

Amounts airAloft(const Boundary& boundary, const Mechanism& mech, const FreeForm& in) {
    const std::vector<OzoneLevel>& profile = boundary.air.profile;
    if (std::any_of(profile.begin(), profile.end(), [](const OzoneLevel& level) { return level.O3AL > 0; })) {
        // Called only for its error when the mechanism lacks the species. The result is dropped,
        // since neither ozone nor CO from these fields enters the list; the same goes for the next
        // call.
        SPFIND(mech, "O3", in);
    }
    if (boundary.air.COALOF > 0) SPFIND(mech, kCo, in);
    Amounts aloft = splitVoc(boundary, mech, &VocShare::FRALOF, boundary.air.VOCALF);
    // All NOx aloft counts as NO2. It goes to the front because later entries replace earlier
    // ones, so a concentration listed by name, appended last, prevails over it.
    aloft.insert(aloft.begin(), {mech.INO2, boundary.air.NOXALF});
    for (const auto& [name, ppm] : boundary.aloft) aloft.push_back({SPFIND(mech, name, in), ppm});
    return aloft;
}

/// VOC, NOx and CO are emitted in proportion to the run's own initial amounts.
Amounts emitted(const EmissionGroup& group, const Scenario& day, const InitialAmounts& amounts,
                const Mechanism& mech, const FreeForm& in) {
    const GroupCode code = EMSPEC(group, day.biog, mech, in);
    if (code.kind == GroupCode::Kind::Voc) {
        return splitVoc(day.boundary, mech, &VocShare::FRINIT, amounts.VOC);
    }
    if (code.kind == GroupCode::Kind::Nox) return splitNox(mech, day.boundary.EFRAC, amounts.NOX, in);
    return scaled(code.parts, group.GRPNAM == kCo ? amounts.CO : group.GRPC0);
}

/// A velocity belongs to the gas, so VOC deposits every class at the velocity given, except a class that
/// has a velocity of its own.
Amounts deposited(const Deposition& entry, const std::vector<Deposition>& all, const Mechanism& mech,
                  const FreeForm& in) {
    // A single gas takes the velocity as given, hence the factor 1.
    if (entry.DEPNAM != kVoc) return {{SPFIND(mech, entry.DEPNAM, in), 1}};
    const auto hasOwn = [&](const VocClass& voc) {
        return std::any_of(all.begin(), all.end(), [&](const Deposition& each) {
            // The test for VOC comes first, so that this group name is never looked up as a
            // species.
            return each.DEPNAM != kVoc && SPFIND(mech, each.DEPNAM, in) == voc.IHCSP;
        });
    };
    Amounts classes;
    for (const VocClass& voc : mech.classes) {
        if (!hasOwn(voc)) classes.push_back({voc.IHCSP, 1});
    }
    return classes;
}

}  // namespace

Exchange bindSpecies(const Scenario& day, const InitialAmounts& amounts, const Mechanism& mech,
                     const FreeForm& in) {
    // A class of an earlier mechanism that this one lacks, or has as a plain species, has no share to give.
    if (!day.boundary.orphans.empty()) {
        in.INERR(cat("This species is not defined as VOC: ", shown(day.boundary.orphans.front().HCNAME)));
    }

    Exchange exchange{initialState(day, amounts, mech, in), airAloft(day.boundary, mech, in), {}, {}};
    for (const EmissionGroup& group : day.emis.groups) {
        // The address is that of the curve inside `day`, which is why the loop must run by
        // reference. It holds as long as `day` lives and its list of groups is not changed; the
        // deposition curves below are under the same rule.
        exchange.emissions.push_back({&group.EMCOEF, emitted(group, day, amounts, mech, in)});
    }
    for (const Deposition& entry : day.boundary.deposition) {
        exchange.deposition.push_back({&entry.DPCOEF, deposited(entry, day.boundary.deposition, mech, in)});
    }
    return exchange;
}

// A mechanism may do without water, nitrogen or oxygen, which `kNone` marks, but the place for M
// is written in any case.
void setBulkSpecies(const Mechanism& mech, float H2OCUR, SpeciesVector& y) {
    if (mech.IH2O != kNone) y[mech.IH2O] = H2OCUR;
    if (mech.IN2 != kNone) y[mech.IN2] = kNitrogen;
    if (mech.IO2 != kNone) y[mech.IO2] = kOxygen;
    y[mech.thirdBody()] = kAir;
}

}  // namespace merox
