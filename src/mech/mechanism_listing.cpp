/*
 * Writes a mechanism back as text in two forms: bare equations, and a listing in fixed columns
 * with rate constants and their expressions. The listing picks one `Layout` from the page width
 * and hands it to the parts that depend on it, then goes through the reactions three times: for
 * equations, for expressions and for labels. Reactions are indexed from 0 but printed from 1. The
 * ties must be resolved first, since the expressions and labels print the reaction that each one
 * refers to.
 */
#include "mech/mechanism_listing.h"

#include <cmath>

#include "mech/rate_reader.h"

namespace merox {
namespace {

// `productColumns` follows from `productsPerLine`: a cell takes 10 columns and the sign between
// two cells 3, so 3 cells need 3 x 10 + 2 x 3 = 36 and 6 cells need 6 x 10 + 5 x 3 = 75. Change
// them together, or the rate constants no longer line up.
struct Layout {
    int rule;             ///< length of a ruled line
    int indent;           ///< of the lines with the counts
    int productsPerLine;  ///< product cells on a line
    int productColumns;   ///< columns of those cells that are shown
};

constexpr Layout kNarrow{79, 4, 3, 36};
constexpr Layout kWide{131, 8, 6, 75};

/// Writes `text` over `field` from `column` on, counted from 1.
void put(std::string& field, int column, std::string_view text) {
    // Copies in place and never lengthens the field, which must already reach the last column
    // written.
    text.copy(&field[column - 1], text.size());
}

std::string compiledProduct(const Mechanism& mech, const Product& product) {
    if (product.STOICH == 1) return mech.SPNAM[product.species];
    const std::string coefficient = F(6, 3, product.STOICH);
    return cat(coefficient.substr(coefficient.find_first_not_of(' ')), "*", mech.SPNAM[product.species]);
}

// The reference temperature is fixed text, so the constants listed below it must have been worked
// out at 298.15 K.
void writeHeader(const Mechanism& mech, float PRES, const Layout& layout, TextFile& out) {
    const std::string rule(layout.rule, '=');
    const std::string indent = X(layout.indent);
    out.line("\n\n", rule, "\n   MECHANISM LISTING\n", rule);
    out.line(indent, "Number of reactions    = ", I(4, mech.NRXN()), X(8),
             "   Reference Temperature =  298.15 K");
    out.line(indent, "Number of hv reactions = ", I(4, mech.NPHOT()), X(8),
             "   Reference Pressure    = ", F(6, 3, PRES), " atm.");
    out.line(indent, "Number of species      = ", I(4, mech.NS()));
    out.line(rule, "\n");

    constexpr std::string_view kLeftTitles = "RXN     Reactants                        ";
    if (layout.rule == kNarrow.rule) {
        out.line(X(65), "Rate Constant \n", kLeftTitles, " Products              (ppm-min units)");
    } else {
        out.line(X(106), "Rate Constant \n", kLeftTitles, X(20), " Products", X(34), "(ppm-min units)");
    }
    out.line(std::string(layout.rule, '_'));
}

// Builds 29 columns by writing over a template. Reactant names start at columns 2, 9 and 16, with
// a "+" at 7 and 14, and the arrow follows from column 21.
std::string reactantField(const Mechanism& mech, const Reaction& reaction) {
    std::string field = cat(X(20), "------>", X(2));
    for (int slot = 0; slot < count(reaction.reactants); ++slot) {
        if (slot > 0) put(field, 7 * slot, "+");
        put(field, 7 * slot + 2, padded(4, mech.SPNAM[reaction.reactants[slot]]));
    }
    // Covers columns 20 to 28 and so replaces the plain arrow completely.
    if (reaction.photolysis != kNone) put(field, 20, " --hv--> ");
    // M takes the place of the third reactant, so it is shown once however often it occurs, and
    // not at all when three reactants fill the field.
    if (reaction.thirdBodies > 0 && count(reaction.reactants) < MAXRCT) put(field, 14, "+ M   ");
    // The last column holds the sign of the first product, because `writeReaction` puts signs
    // before the later ones only.
    if (!reaction.products.empty() && reaction.products.front().STOICH < 0) put(field, 29, "-");
    return field;
}

bool isUnprintable(const Product& product) {
    return std::abs(product.STOICH) > 99.999F;
}

/// A product without its sign, in ten columns.
std::string productCell(const Mechanism& mech, const Product& product) {
    const float size = std::abs(product.STOICH);
    std::string coefficient = X(6);
    // A coefficient of 1 leaves six blanks, so that the names stay aligned. Up to 9.999 it gets
    // three decimals, as in 1.500, and above that two, as in 12.50, to stay within five columns.
    // One that is too large for the field keeps three decimals; `writeReaction` has already warned
    // of it.
    if (size != 1) {
        coefficient = cat(F(5, size > 9.999F && !isUnprintable(product) ? 2 : 3, size), "*");
        if (coefficient.front() == ' ') coefficient.front() = '0';
    }
    return cat(coefficient, padded(4, mech.SPNAM[product.species]));
}

// Writes any warnings first, then the equation on as many lines as its products need. The constant
// stands on the last of them, and a reaction without products still gets one line.
void writeReaction(const Mechanism& mech, int r, float RK, const Layout& layout, TextFile& out) {
    const Reaction& reaction = mech.reactions[r];
    for (const Product& product : reaction.products) {
        if (!isUnprintable(product)) continue;
        out.line("*** WARNING ***   In reaction ", I(3, r + 1), " The stoichiometry for ",
                 padded(4, mech.SPNAM[product.species]), " is greater than 100.\n", X(18),
                 "The correct value is used but cannot be printed.");
    }

    std::string lead = cat(I(3, r + 1), reactantField(mech, reaction));
    std::string cells;
    for (int p = 0; p < count(reaction.products); ++p) {
        const Product& product = reaction.products[p];
        const char* sign = product.STOICH < 0 ? "- " : "+ ";
        // With three cells to a line, the fourth product (p = 3) sends out the full line and
        // starts another.
        if (p % layout.productsPerLine != 0) {
            cells += cat(" ", sign);
        } else if (p > 0) {
            out.line(lead, padded(layout.productColumns, cells));
            // 30 blanks and the two-column sign make 32, the width of the reaction number and
            // reactant field, so continued products stand under the first ones.
            lead = cat(X(30), sign);
            cells.clear();
        }
        cells += productCell(mech, product);
    }
    // The constant carries the ppm of M once for each M in the equation; dividing by that gives
    // the constant of the equation as written. Without M the divisor is 1.
    out.line(lead, padded(layout.productColumns, cells), PE(10, 3, RK / reaction.airInConstant()));
}

void writeExpressionsHeader(const Mechanism& mech, float PRES, const Layout& layout, TextFile& out) {
    const std::string rule(layout.rule, '=');
    const bool inMolecules = mech.IUNITS == RateUnits::MoleculesSeconds;
    out.line("\n\n", rule, "\n   KINETIC EXPRESSIONS");
    out.line("        Units are: ", padded(17, inMolecules ? "cm**3/(molec-sec)" : "1/(ppm-min)"));
    out.line("        Falloff units are always cm**3/(molec-sec)\n", rule);
    // At exactly 1 atmosphere the note on pressure is left out.
    if (PRES == 1) return;
    out.line("\n", X(8), "Pressure used is ", F(7, 3, PRES), " atmospheres.");
    out.line(X(8), "This will affect rates for falloff and some special reactions.\n");
}

// Writes just the factors that were given, so a missing B or E is not shown as 0. E is printed
// with the sign it is stored with, to match exp(E/T).
std::string formula(const Arrhenius& k) {
    std::string text = PE(10, 3, k.A);
    if (k.B) text += cat(" * (T/300)**", F(5, 2, static_cast<float>(*k.B)));
    if (k.E) text += cat(" * exp(", F(8, 1, static_cast<float>(*k.E)), "/T)");
    return text;
}

std::string constantOf(int r) {
    return cat("k(", I(3, r + 1), ")");
}

// `k` belongs to the tied reaction itself: it is the multiplier for `Multiple` and the equilibrium
// constant for `Equilibrium`.
void writeTiedExpression(const RateTie& tie, const Arrhenius& k, TextFile& out) {
    const std::string lead = cat(X(12), constantOf(tie.LREFRX), " = ");
    if (tie.LRKIND == TieKind::Multiple) {
        out.line(lead, formula(k), " * k(", padded(kLabelLength, tie.LREFLB), ")");
    } else {
        out.line(lead, constantOf(tie.LREFIX), "/Keq,\n", X(15), "where\n", X(15), "Keq = ", formula(k));
    }
}

// The constants are taken by position, so `RINFO` must hold one for `Simple` and `PressureLinear`,
// two for `Falloff` and three for `Saturating`, in the order in which they are printed here.
void writeExpression(int r, const RateExpression& rate, TextFile& out) {
    const std::string lead = cat(X(12), constantOf(r));
    const std::vector<Arrhenius>& k = rate.RINFO;
    switch (rate.RTYPE) {
        case RateForm::Simple:
            out.line(lead, " = ", formula(k[0]));
            break;
        case RateForm::PressureLinear:
            out.line(lead, " = ", formula(k[0]), " * (1.0 + 0.6*Pressure)");
            break;
        case RateForm::Saturating:
            out.line(lead, " is a special rate expression of the form:");
            out.line(X(15), "k = ko + {k3[M] / (1 + k3[M]/k2)}\n", X(15), "where");
            out.line(X(15), "ko = ", formula(k[0]));
            out.line(X(15), "k2 = ", formula(k[1]));
            out.line(X(15), "k3 = ", formula(k[2]));
            break;
        case RateForm::TwoChannel:  // has no line in the listing
            break;
        case RateForm::Falloff:
            out.line(lead, " is a falloff expression using:  ");
            out.line(X(15), "ko   = ", formula(k[0]));
            out.line(X(15), "kinf = ", formula(k[1]));
            out.line(X(15), "F = ", F(5, 2, static_cast<float>(rate.broadening)));
            out.line(X(15), "n = ", F(5, 2, static_cast<float>(rate.width)));
            break;
    }
}

void writeLightTable(const Photolysis& light, TextFile& out) {
    out.line(X(25), "Reaction ", I(3, light.PHRXN + 1), " uses ",
             light.PHKIND == LightKind::Absolute ? "ABSOLUTE" : "RELATIVE", " light table ",
             static_cast<char>(light.PHKIND), I(2, light.PHNUM), ".");
}

void writeExpressions(const Mechanism& mech, TextFile& out) {
    for (int r = 0; r < mech.NRXN(); ++r) {
        const Reaction& reaction = mech.reactions[r];
        if (reaction.tie != kNone) {
            writeTiedExpression(mech.ties[reaction.tie], reaction.rate.RINFO.front(), out);
            // A tied reaction is described by its tie alone; its own rate form and light table are
            // passed over.
            continue;
        }
        writeExpression(r, reaction.rate, out);
        if (reaction.photolysis != kNone) writeLightTable(mech.photo[reaction.photolysis], out);
    }
}

// Lists the labelled reactions first, then one line for each tie, ending in the number of the
// other reaction and the letter of the kind of tie, K or E.
void writeLabels(const Mechanism& mech, TextFile& out) {
    out.list("   --------  REATION LABELS  ---------");
    for (int r = 0; r < mech.NRXN(); ++r) {
        const std::string& label = mech.reactions[r].RXNLAB;
        if (!label.empty()) out.line("Rxn ", I(4, r + 1), " Label= ", padded(kLabelLength, label));
    }
    for (const RateTie& tie : mech.ties) {
        out.line("Rxn ", I(4, tie.LREFRX + 1), " uses rate of ", padded(kLabelLength, tie.LREFLB),
                 I(4, tie.LREFIX + 1), static_cast<char>(tie.LRKIND));
    }
}

}  // namespace

void CMPWRT(const Mechanism& mech, TextFile& file) {
    // Puts "+" before each term but the first, so an empty side of an equation comes out as
    // nothing. A negative product follows its "+" directly, as in "+-0.500*".
    const auto sumOf = [](int terms, const auto& term) {
        return repeated(terms, [&](int i) { return cat(i > 0 ? "+" : "", term(i)); });
    };
    file.line("MECH =");
    for (int r = 0; r < mech.NRXN(); ++r) {
        const Reaction& reaction = mech.reactions[r];
        // M does not appear here, because `reactants` leaves it out.
        file.line("{", I(3, r + 1), "} ",
                  sumOf(count(reaction.reactants), [&](int i) { return mech.SPNAM[reaction.reactants[i]]; }),
                  "=", sumOf(count(reaction.products), [&](int i) {
                      return compiledProduct(mech, reaction.products[i]);
                  }));
    }
    file.line("|");
}

// `RK` is indexed by reaction and must already include the air for reactions with M, since
// `writeReaction` divides it out again. Any width other than 80 gets the wide layout.
void MECLIST(const Mechanism& mech, const ReactionVector& RK, float PRES, int WID, TextFile& listing) {
    const Layout& layout = WID == 80 ? kNarrow : kWide;
    writeHeader(mech, PRES, layout, listing);
    for (int r = 0; r < mech.NRXN(); ++r) writeReaction(mech, r, RK[r], layout, listing);
    writeExpressionsHeader(mech, PRES, layout, listing);
    writeExpressions(mech, listing);
    writeLabels(mech, listing);
    listing.line("\n\n", std::string(layout.rule, '='), "\n\n\n");
}

}  // namespace merox
