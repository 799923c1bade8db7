#include "mech/mechanism_reader.h"

#include <algorithm>
#include <bitset>
#include <cctype>

#include "common/fatal.h"
#include "mech/rate_reader.h"
#include "reader/items.h"

namespace merox {
namespace {

/// Shows the overflow report and ends with an input error if the table is already full.
void makeRoom(const FreeForm& in, TextFile& console, int entries, const Limit& limit,
              std::string_view message) {
    if (entries < limit.size) return;
    console.line(overflowReport(limit));
    in.INERR(message);
}

/// [PPM] or [PP] for ppm and minutes, [CM] or [CMS] for molecules, cm3 and seconds. A word that names another
/// unit, such as [PPB], would put every constant out by its factor.
RateUnits readUnits(FreeForm& in) {
    if (!in.accept('[')) return RateUnits::PpmMinutes;
    const std::string word = in.GETWORD();
    const bool ppm = word == "PPM" || word == "PP";
    if (!ppm && word != "CM" && word != "CMS") {
        in.INERR(cat(R"(Rate units must be "PPM" or "CM", Read: )", word));
    }
    skipClosing(in, ']', R"(Missing "]" after the rate units)");
    return ppm ? RateUnits::PpmMinutes : RateUnits::MoleculesSeconds;
}

/// The classes are named as written, until `classifyOrganics` finds their species.
std::vector<VocClass> readVocClasses(FreeForm& in, TextFile& console) {
    if (!matches(nextWord(in), "CNUM", 2)) in.INERR("Missing CNumber command in MECH");
    std::vector<VocClass> classes;
    while (!in.accept(';')) {
        makeRoom(in, console, count(classes), {"MECH CNUM HC species", maxhcspecie, "maxhcspecie"},
                 "Number of HC species exceeds max parameter.");
        const std::string name = nextName(in);
        if (std::any_of(classes.begin(), classes.end(),
                        [&](const VocClass& voc) { return counted(voc.HCNAME) == counted(name); })) {
            in.INERR(cat("CNUM names the class ", name, " twice"));
        }
        classes.push_back({name, positive(in, cat("CNUM carbon number of ", name), nextNumber(in))});
    }
    return classes;
}

/// Reads the optional ORG list, its names as written, and the word REACTIONS that follows it.
std::vector<std::string> readOrganicNames(FreeForm& in, TextFile& listing) {
    std::vector<std::string> names;
    std::string word = in.GETWORD();
    if (matches(word, "ORG", 3)) {
        do {
            checkLimit(count(names) + 1, {"MECH ORG species    ", MAXORG, "MAXORG"});
            names.push_back(nextName(in));
        } while (in.CH() != ';');
        word = nextWord(in);
    } else {
        listing.list(" ");
        listing.list(" Organic OH Loss Freq includes primary VOCs only.");
    }
    if (!matches(word, "REACTIONS", 4)) in.INERR("Missing REAC command in MECH");
    // Stepping over the first letter of the first reaction, or its "[", would change what it says.
    if (std::isalpha(static_cast<unsigned char>(in.CH())) != 0 || in.CH() == '[') {
        in.INERR(cat("Missing \";\" after ", word, ", Read: ", in.CH()));
    }
    in.skipSeparator();
    return names;
}

int reactionLabelled(const Mechanism& mech, std::string_view label) {
    for (int r = 0; r < mech.NRXN(); ++r) {
        if (mech.reactions[r].RXNLAB == label) return r;
    }
    return kNone;
}

std::string readLabel(FreeForm& in, const Mechanism& mech, TextFile& console) {
    if (!in.accept('[')) return "";
    std::string label = in.GETWORD().substr(0, kLabelLength);
    if (const int earlier = reactionLabelled(mech, label); earlier != kNone) {
        console.list("Error: Read dupicate Rxn Label in rxns:", earlier + 1, mech.NRXN() + 1);
        in.INERR("Please correct reactions labels.");
    }
    skipClosing(in, ']', "Missing \"]\" after a Rxn label");
    return label;
}

/// Reads the name of a species, which is added if it is new. Only the first characters of a name count, so
/// two names that begin alike would be one species: the second is an input error.
int readSpecies(FreeForm& in, Mechanism& mech) {
    const std::string written = readName(in);
    const int known = mech.find(written);
    if (known != kNone && mech.spellings[known] != written) oneSpecies(mech.spellings[known], written, in);
    return SPLOOK(mech, written);
}

/// Reads one reactant of the newest reaction.
void GETRCTNT(FreeForm& in, Mechanism& mech) {
    Reaction& reaction = mech.reactions.back();
    const int species = readSpecies(in, mech);
    if (species != kNone) {
        if (count(reaction.reactants) == MAXRCT) in.INERR("Too many reactants in a rxn.");
        reaction.reactants.push_back(species);
        return;
    }
    ++reaction.thirdBodies;
    int NMRX = 0;  // mentions of M so far
    for (const Reaction& each : mech.reactions) NMRX += each.thirdBodies;
    checkLimit(NMRX, {"MECH third-body rxns", MAXMRX, "MAXMRX"});
}

/// Reads one product of the newest reaction; `sign` is -1 after a "-".
void GETPROD(FreeForm& in, Mechanism& mech, float sign) {
    if (in.CH() == '#') return;
    float coefficient = 1;
    if ((in.CH() >= '0' && in.CH() <= '9') || in.CH() == '-' || in.CH() == '.') {
        coefficient = in.GETNUM();
        if (!in.accept('*')) in.INERR("The '*' must follow product coefficients");
    }
    const int species = readSpecies(in, mech);
    if (species == kNone) return;

    std::vector<Product>& products = mech.reactions.back().products;
    if (count(products) == MAXPROD) in.INERR("Too many products in a rxn");
    products.push_back({species, sign * coefficient});
}

void readEquation(FreeForm& in, Mechanism& mech) {
    if (in.CH() != '=') {
        do {
            GETRCTNT(in, mech);
        } while (in.accept('+'));
    }
    if (!in.accept('=')) in.INERR("Equal sign not found in reaction");

    GETPROD(in, mech, 1);
    while (in.CH() == '+' || in.CH() == '-') {
        const float sign = in.CH() == '-' ? -1 : 1;
        in.NEXTCH();
        GETPROD(in, mech, sign);
    }
}

void readReactions(FreeForm& in, Mechanism& mech, const Report& out) {
    RateReader rates(in, mech, out);
    do {
        makeRoom(in, out.console, mech.NRXN(), {"MECHanism reactions ", maxreactnum, "maxreactnum"},
                 "Number of reactions exceed max parameter.");
        std::string label = readLabel(in, mech, out.console);
        mech.reactions.emplace_back().RXNLAB = std::move(label);
        readEquation(in, mech);
        if (in.CH() != '#' && in.CH() != '%') in.INERR("Rate symbol not found in reaction");
        rates.GETRATE();
        if (!in.accept(';')) in.INERR("End of rxn symbol not found");
    } while (in.CH() != '|');
}

void resolveTies(const FreeForm& in, Mechanism& mech, const Report& out) {
    for (RateTie& tie : mech.ties) {
        const int tied = tie.LREFRX + 1;
        if (tie.LREFLB.empty()) {
            within(in, cat("The rate reference of Rxn ", std::to_string(tied)), tie.LREFIX + 1, 1,
                   mech.NRXN());
            continue;
        }
        const std::string label = padded(kLabelLength, tie.LREFLB);
        tie.LREFIX = reactionLabelled(mech, tie.LREFLB);
        if (tie.LREFIX == kNone) {
            out.console.list("Searching for label: ", inQuotes(label), " in Rxn", tied);
            BADEXIT("Error in Mecread - Rxn label not found!");
        }
        out.listing.list("Rxn Label Found: ", tie.LREFIX + 1, "==", label);
        out.listing.line(" Rxn", I(4, tied), " will be set relative to rate of Rxn", I(4, tie.LREFIX + 1));
    }
}

void refuseCircles(const FreeForm& in, const Mechanism& mech) {
    for (const RateTie& tie : mech.ties) {
        if (mech.distanceToRoot(tie) != kNone) continue;
        in.INERR(cat("The rate references from Rxn ", std::to_string(tie.LREFRX + 1), " run in a circle"));
    }
}

/// Finds the species of the VOC classes, which are then named as their species are, and sorts the reactions
/// of OH by their partner.
void classifyOrganics(const FreeForm& in, Mechanism& mech, const std::vector<std::string>& organicNames) {
    std::bitset<maxspecies + 1> ISORG;  // the species is organic
    for (VocClass& voc : mech.classes) {
        voc.IHCSP = SPFIND(mech, voc.HCNAME, in);
        voc.HCNAME = mech.SPNAM[voc.IHCSP];
        refuseHeld("CNUM", voc.HCNAME);
        ISORG.set(voc.IHCSP);
    }
    for (const std::string& name : organicNames) ISORG.set(SPFIND(mech, name, in));

    if (mech.IOH == kNone) return;
    for (Reaction& reaction : mech.reactions) {
        const std::vector<int>& reactants = reaction.reactants;
        if (std::find(reactants.begin(), reactants.end(), mech.IOH) == reactants.end()) continue;
        const bool organic =
            std::any_of(reactants.begin(), reactants.end(), [&](int s) { return s != mech.IOH && ISORG[s]; });
        reaction.OHTYPE = organic ? OhClass::Organic : OhClass::Inorganic;
    }
}

}  // namespace

Mechanism MECREAD(FreeForm& in, const Report& out) {
    Mechanism mech;
    mech.MECHNM = in.INCNAM().empty() ? "main input file" : in.INCNAM();
    mech.IUNITS = readUnits(in);
    mech.classes = readVocClasses(in, out.console);
    const std::vector<std::string> organicNames = readOrganicNames(in, out.listing);
    readReactions(in, mech, out);

    mech.SPNAM.emplace_back(kThirdBody);
    mech.spellings.emplace_back(kThirdBody);
    resolveTies(in, mech, out);
    refuseCircles(in, mech);
    classifyOrganics(in, mech, organicNames);
    if (mech.k1rxn == kNone) BADEXIT("Error: Did not set k1rxn");
    return mech;
}

}  // namespace merox
