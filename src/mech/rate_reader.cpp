/*
 * Turns the text of one rate into data on the newest reaction of the mechanism, checking the
 * syntax as it goes. GETRATE stores the form first, then reads an optional tie and an optional
 * light table, and the order matters: the tie is judged by the stored form, and the light table by
 * whether a tie was stored. Numbers pass through countParameter, whose last value later tells how
 * the first NO2 photolysis is written. Syntax errors end in INERR, which throws, so a refused rate
 * leaves the mechanism partly filled.
 */
#include "mech/rate_reader.h"

#include "common/fatal.h"
#include "reader/items.h"

namespace merox {

// The reaction must already be in `mech_.reactions`, since every step here works on its last
// element.
void RateReader::GETRATE() {
    mech_.reactions.back().rate = in_.CH() == '#' ? readStandardForm() : readSpecialForm();
    if (in_.accept('*')) readTie();
    if (in_.accept('/')) readLightTable();
}

/// Steps over the symbol that leads a parameter and reads it; one after "@" changes its sign.
double RateReader::RDPARM() {
    // The sign is taken before NEXTCH replaces the symbol. As the rate is computed with exp(E/T),
    // "@500" is stored as -500 and gives exp(-500/T), while "@-500" is stored as 500.
    const double sign = in_.CH() == '@' ? -1 : 1;
    in_.NEXTCH();
    return countParameter(sign * in_.preciseNumber());
}

/// Reads the factor A of a term, which cannot be negative: no reaction runs backward at a rate of its own.
double RateReader::readFactor() {
    const double A = RDPARM();
    if (A < 0) {
        in_.INERR(cat("The factor of a rate must not be negative, Read: ", PE(10, 3, A), " in Rxn ",
                      std::to_string(mech_.NRXN())));
    }
    return A;
}

// The count runs over all rates read by this object, not over one reaction.
double RateReader::countParameter(double value) {
    checkLimit(++NRINFO, {"MECH rate info data ", maxrateinfo, "maxrateinfo"});
    return lastParameter_ = value;
}

// Only looks at the current character; unlike `accept`, it does not step over it.
bool RateReader::at(std::string_view characters) const {
    return characters.find(in_.CH()) != std::string_view::npos;
}

// The first "&" makes the rate a falloff, with the low-pressure limit first in RINFO and the
// high-pressure limit second, the order in which compoundConstant uses them. In "#1.0/L1" the "/"
// ends the form and is left for GETRATE.
RateExpression RateReader::readStandardForm() {
    RateExpression rate;
    rate.RINFO.push_back(readArrhenius());
    if (at(";/*")) return rate;
    require(in_, '&', "Expected ; or & after first part of rate");

    rate.RTYPE = RateForm::Falloff;
    rate.RINFO.push_back(readArrhenius());
    if (!at("&;/*")) in_.INERR("Expected &,;,/,* after second part of rate");
    if (at("&")) RDFALL(rate);
    return rate;
}

// RDPARM steps over whichever symbol leads the term, so this serves for "#" and "&" alike. B and E
// stay empty unless written, which readTieKind relies on: "#2.2E-5^-2.3;" gives A = 2.2E-5, B =
// -2.3 and no E.
Arrhenius RateReader::readArrhenius() {
    Arrhenius k;
    k.A = readFactor();
    if (at("^")) {
        k.B = RDPARM();
        if (!at(";&/*@")) in_.INERR("Expected ; or @ or & after ^ symbol.");
    }
    if (!at(";&/*@")) in_.INERR("Expected ^ or @ or & or ; after # symbol");
    if (at("@")) k.E = RDPARM();
    return k;
}

/// Reads the tail of a falloff form, &F or &F&N.
void RateReader::RDFALL(RateExpression& rate) {
    rate.broadening = RDPARM();
    if (at(";/")) return;
    require(in_, '&', R"(GetRate: Expected ";" or third "&".)");
    rate.width = RDPARM();
    if (!at(";/")) in_.INERR("GetRate: Expected ; after third & symbol");
}

RateExpression RateReader::readSpecialForm() {
    RateExpression rate;
    in_.NEXTCH();
    switch (in_.GETINT()) {
        case 1:
            rate.RTYPE = RateForm::PressureLinear;
            require(in_, '#', "Expected # after %1 in special rate");
            rate.RINFO.emplace_back().A = readFactor();
            return rate;
        case 2:
            rate.RTYPE = RateForm::Saturating;
            // The order of the terms is their meaning to compoundConstant: k0 + k2 [M] / (1 + k2
            // [M] / k1), counting from 0.
            for (int term = 0; term < 3; ++term) {
                if (!at("#&")) in_.INERR("Expected # or & in %2 special rate");
                rate.RINFO.push_back(readSpecialTerm('&', "Expected @ in %2 special rate"));
            }
            return rate;
        case 3: {
            constexpr std::string_view kBadFirstTerm = "Expected @ or & in 1st term of %3 special rate";
            rate.RTYPE = RateForm::TwoChannel;
            require(in_, '#', "Expected # in %3 special rate");
            rate.RINFO.push_back(readSpecialTerm('&', kBadFirstTerm));
            require(in_, '&', kBadFirstTerm);
            rate.RINFO.push_back(readSpecialTerm(';', "Expected @ or ; 2nd term of %3 special rate"));
            return rate;
        }
        default:
            in_.INERR("Expected 1,2 or 3 after special rate identifier %");
    }
}

/// Reads A@E, or A alone if the character `endsWithoutE` follows it.
Arrhenius RateReader::readSpecialTerm(char endsWithoutE, std::string_view complaint) {
    Arrhenius k;
    k.A = readFactor();
    if (!at("@")) require(in_, endsWithoutE, complaint);
    // An omitted E is stored as 0 and counted as a parameter, whereas readArrhenius leaves it
    // empty and uncounted.
    k.E = at("@") ? RDPARM() : countParameter(0);
    return k;
}

void RateReader::readTie() {
    constexpr std::string_view kSelfReference = "Rate constant label refers to itself.";
    if (count(mech_.ties) == MaxRateLab) {
        out_.console.list("Number of rxns w/labels as rate const =", MaxRateLab + 1);
        BADEXIT("Must increase MaxRateLab in Comm1");
    }
    Reaction& reaction = mech_.reactions.back();
    const int number = mech_.NRXN();
    RateTie tie{number - 1, readTieKind(), ""};

    if (in_.accept('[')) {
        const std::string word = in_.GETWORD();
        // Only the first 8 characters count, so "ABCDEFGHIJ" is kept as "ABCDEFGH" and compared
        // with the reaction's own label in that form.
        tie.LREFLB = word.substr(0, kLabelLength);
        out_.listing.list("Read RxnLabel:", shown(word), " in Rxn: ", number);
        skipClosing(in_, ']', "Missing \"]\" after a Rxn label");
        if (tie.LREFLB == reaction.RXNLAB) {
            out_.console.list("Error in Rxn: ", number, " == ", padded(kLabelLength, reaction.RXNLAB));
            in_.INERR(kSelfReference);
        }
    } else {
        const int other = in_.GETINT();
        if (other == number) {
            out_.console.list("Error in Rxn: ", number);
            in_.INERR(kSelfReference);
        }
        // Reactions are numbered from 1 in the text and from 0 in the list: "*K12" sets LREFIX to
        // 11. Zero or a negative number leaves LREFIX as it was initialised.
        if (other > 0) tie.LREFIX = other - 1;
    }
    if (at("*")) in_.INERR(R"(Cannot use multiple "*" K or E in a rxn)");

    // Taken before the push, the count is the index that the new tie will have.
    reaction.tie = count(mech_.ties);
    mech_.ties.push_back(tie);
}

// K needs a bare "#A" and E needs "#A@E"; a power is refused for both. The test is whether E was
// written, not its value, so "#2@0*E" passes. The cast needs the enumerators of TieKind to have
// the letters themselves as values.
TieKind RateReader::readTieKind() {
    const RateExpression& rate = mech_.reactions.back().rate;
    const Arrhenius& k = rate.RINFO.front();
    const bool plain = rate.RTYPE == RateForm::Simple && !k.B;

    if (!at("KE")) in_.INERR(R"(Expected "K" or "E" after * in rate expression)");
    if (at("K") && !(plain && !k.E)) in_.INERR("Only linear factor (#A) allowed in *K rate");
    if (at("E") && !(plain && k.E)) in_.INERR("Only exponential (#A@E) allowed in *E rate");
    const auto kind = static_cast<TieKind>(in_.CH());
    in_.NEXTCH();
    return kind;
}

/// A tied reaction takes its light from the other one, so its own table is read but never used: it does not
/// make the reaction a photolysis.
void RateReader::readLightTable() {
    if (!at("LR")) in_.INERR(R"(Expected "L" or "R" after / in rate)");
    Reaction& reaction = mech_.reactions.back();
    const bool tied = reaction.tie != kNone;
    if (!tied && mech_.NPHOT() + 1 == MAXPHOT) {
        out_.console.list("Number of photo reactions > ", MAXPHOT);
        in_.INERR("Exceeded Max Photo Rxn parameter.");
    }
    const auto kind = static_cast<LightKind>(in_.CH());
    const bool ofNo2 = mech_.INO2 != kNone && reaction.reactant(0) == mech_.INO2;
    // Runs before the table number is read, while lastParameter_ still belongs to this rate. k1rxn
    // is then set, so later NO2 photolyses do not come here.
    if (ofNo2 && !tied && mech_.k1rxn == kNone) noteNo2Photolysis();
    in_.NEXTCH();
    const int table = tableNumber(in_, in_.GETNUM());

    // Tied reactions add nothing to `photo`, so they do not count as the first: the first untied
    // light table must be "/L1", even if a tied reaction had one earlier.
    if (!tied && mech_.photo.empty() && (kind != LightKind::Absolute || table != 1)) {
        out_.console.list("Error in MECH - First hv reaction must be /L1");
        STOP(" Rearrange reaction listing in MECH");
    }
    if (at("/")) in_.INERR(R"(Cannot use "/L" or "/R" in same rate)");
    if (tied) return;

    // The reaction and its entry in `photo` point at each other by index, so the index must be
    // taken before the push.
    reaction.photolysis = mech_.NPHOT();
    mech_.photo.push_back({mech_.NRXN() - 1, kind, table});
}

/// In a mechanism that counts in seconds, a bare factor of 1 on the first photolysis of NO2 says that the
/// light tables are per minute. A later one, of another channel, is an ordinary photolysis.
void RateReader::noteNo2Photolysis() {
    mech_.k1rxn = mech_.NRXN() - 1;
    out_.listing.list(" NO2 Phot is Rxn:", mech_.NRXN());
    // The factor is compared in single precision, so 1.00000001 also counts as 1. For "#1.0/L1"
    // the last parameter is 1; with "#1.0@500/L1" it is -500, and no conversion is set.
    mech_.LCONV = mech_.IUNITS == RateUnits::MoleculesSeconds && static_cast<float>(lastParameter_) == 1;
    if (mech_.LCONV) out_.console.list("Note: Converting photorates to 1/sec!!");
}

}  // namespace merox
