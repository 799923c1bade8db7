/*
 * Derives a fixed table of radical and oxidant quantities from integrated reaction rates and
 * writes it, one row per call, across two files. The rates are first put under published reaction
 * numbers, which the formulas use; then net formations, yields and shares of new radicals are
 * combined into named values. Rates are found by position alone, so `checkMechanismForAnalysis`
 * has to accept the mechanism before the numbers mean anything. Headings and rows come from the
 * same table, which keeps their columns in step.
 */
#include "sim/process_analysis.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "common/physics.h"
#include "scenario/echo.h"

namespace merox {
namespace {

// The table has 36 entries, so the first file ends with `HO2termRO2` and the second takes the
// other 15, from `RO2term` on. An entry put in before that point pushes another one over to the
// second file.
constexpr int kQuantitiesInFirstFile = 21;

/// The reactions that the sums read, by number: those of examples/radm2.mec, each as its reactants and the
/// names of its products, without coefficients.
constexpr std::array<std::string_view, 157> kReactionsRead{
    "NO2 = O3P + NO",
    "O3 = O1D",
    "O3 = O3P",
    "HONO = OH + NO",
    "HNO3 = OH + NO2",
    "HNO4 = HO2 + NO2",
    "NO3 = NO2 + O3P + NO",
    "XNO2 + ACO3 = MO2",
    "H2O2 = OH",
    "HCHO = CO",
    "HCHO = HO2 + CO",
    "ALD = MO2 + HO2 + CO",
    "OP1 = HCHO + HO2 + OH",
    "OP2 = ALD + HO2 + OH",
    "PAA = MO2 + OH",
    "KET = ACO3 + ETHP",
    "GLY = HCHO + CO",
    "GLY = HCHO + CO + HO2",
    "MGLY = ACO3 + HO2 + CO",
    "DCB = HO2 + ACO3 + TCO3",
    "ONIT = ALD + KET + HO2 + NO2",
    "O3P + O2 + M = O3",
    "O3P + NO2 = NO",
    "O1D + N2 = O3P",
    "O1D + O2 = O3P",
    "O1D + H2O = OH",
    "O3 + NO = NO2",
    "O3 + OH = HO2",
    "O3 + HO2 = OH",
    "HO2 + NO = NO2 + OH",
    "HO2 + NO2 = HNO4",
    "HNO4 = HO2 + NO2",
    "HO2 + HO2 = H2O2",
    "HO2 + HO2 + H2O = H2O2",
    "H2O2 + OH = HO2",
    "NO + OH = HONO",
    "NO + NO + O2 = NO2",
    "O3 + NO2 = NO3",
    "NO3 + NO = NO2",
    "NO3 + NO2 = NO + NO2",
    "NO3 + HO2 = HNO3",
    "NO3 + NO2 = N2O5",
    "N2O5 = NO2 + NO3",
    "N2O5 + H2O = HNO3",
    "OH + NO2 = HNO3",
    "OH + HNO3 = NO3",
    "OH + HNO4 = NO2",
    "OH + HO2 =",
    "OH + SO2 = SULF + HO2",
    "CO + OH = HO2",
    "CH4 + OH = MO2",
    "ETH + OH = ETHP",
    "HC3 + OH = HC3P + HO2 + HCHO + ALD + KET",
    "HC5 + OH = HC5P + XO2",
    "HC8 + OH = HC8P + XO2",
    "OL2 + OH = OL2P",
    "OLT + OH = OLTP",
    "OLI + OH = OLIP",
    "TOL + OH = TOLP + CSL + HO2",
    "XYL + OH = XYLP + CSL + HO2",
    "CSL + OH = HO2 + XO2 + TCO3",
    "CSL + OH = CSL",
    "HCHO + OH = HO2 + CO",
    "ALD + OH = ACO3",
    "KET + OH = KETP",
    "GLY + OH = HO2 + CO",
    "MGLY + OH = ACO3 + CO",
    "DCB + OH = TCO3",
    "OP1 + OH = MO2 + HCHO + OH",
    "OP2 + OH = HC3P + ALD + OH",
    "PAA + OH = ACO3",
    "PAN + OH = HCHO + NO3 + XO2",
    "ONIT + OH = HC3P + NO2",
    "ISO + OH = OLTP",
    "ACO3 + NO2 = PAN",
    "PAN = ACO3 + NO2",
    "TCO3 + NO2 = TPAN",
    "TPAN = TCO3 + NO2",
    "MO2 + NO = HCHO + HO2 + NO2",
    "HC3P + NO = ALD + KET + HCHO + ONIT + NO2 + HO2",
    "HC5P + NO = ALD + KET + ONIT + NO2 + HO2",
    "HC8P + NO = ALD + KET + HCHO + ONIT + NO2 + HO2",
    "OL2P + NO = HCHO + ALD + HO2 + NO2",
    "OLTP + NO = ALD + HCHO + HO2 + NO2",
    "OLIP + NO = ALD + HCHO + KET + HO2 + NO2",
    "ACO3 + NO = MO2 + NO2",
    "TCO3 + NO = GLY + MGLY + ACO3 + CO + XO2 + HO2 + NO2",
    "TOLP + NO = MGLY + GLY + DCB + HO2 + NO2",
    "XYLP + NO = MGLY + DCB + HO2 + NO2",
    "ETHP + NO = ALD + HO2 + NO2",
    "KETP + NO = MGLY + HO2 + NO2",
    "OLN + NO = HCHO + ALD + NO2",
    "HCHO + NO3 = HO2 + HNO3 + CO",
    "ALD + NO3 = ACO3 + HNO3",
    "GLY + NO3 = HNO3 + HO2 + CO",
    "MGLY + NO3 = HNO3 + ACO3 + CO",
    "DCB + NO3 = HNO3 + TCO3",
    "CSL + NO3 = HNO3 + XNO2 + CSL",
    "OL2 + NO3 = OLN",
    "OLT + NO3 = OLN",
    "OLI + NO3 = OLN",
    "ISO + NO3 = OLN",
    "OL2 + O3 = HCHO + CO + ORA1 + HO2",
    "OLT + O3 = HCHO + ALD + CO + ORA1 + ORA2 + HO2 + MO2 + OH + CH4",
    "OLI + O3 = HCHO + ALD + KET + CO + ORA1 + ORA2 + CH4 + HO2 + MO2 + OH",
    "ISO + O3 = HCHO + ALD + CO + ORA1 + ORA2 + HO2 + MO2 + OH",
    "HO2 + MO2 = OP1",
    "HO2 + ETHP = OP2",
    "HO2 + HC3P = OP2",
    "HO2 + HC5P = OP2",
    "HO2 + HC8P = OP2",
    "HO2 + OL2P = OP2",
    "HO2 + OLTP = OP2",
    "HO2 + OLIP = OP2",
    "HO2 + KETP = OP2",
    "HO2 + ACO3 = PAA",
    "HO2 + TOLP = OP2",
    "HO2 + XYLP = OP2",
    "HO2 + TCO3 = OP2",
    "HO2 + OLN = ONIT",
    "MO2 + MO2 = HCHO + HO2",
    "MO2 + ETHP = HCHO + ALD + HO2",
    "MO2 + HC3P = HCHO + ALD + KET + HO2",
    "MO2 + HC5P = HCHO + ALD + KET + HO2",
    "MO2 + HC8P = HCHO + ALD + KET + HO2",
    "MO2 + OL2P = HCHO + ALD + HO2",
    "MO2 + OLTP = HCHO + ALD + HO2",
    "MO2 + OLIP = HCHO + ALD + KET + HO2",
    "MO2 + KETP = HCHO + MGLY + HO2",
    "MO2 + ACO3 = HCHO + HO2 + MO2 + ORA2",
    "MO2 + TOLP = HCHO + MGLY + GLY + DCB + HO2",
    "MO2 + XYLP = HCHO + MGLY + DCB + HO2",
    "MO2 + TCO3 = HCHO + ORA2 + GLY + MGLY + ACO3 + CO + HO2 + XO2",
    "MO2 + OLN = HCHO + HO2 + ALD + NO2",
    "ETHP + ACO3 = ALD + HO2 + MO2 + ORA2",
    "HC3P + ACO3 = ALD + KET + HO2 + MO2 + ORA2",
    "HC5P + ACO3 = ALD + KET + HO2 + MO2 + ORA2",
    "HC8P + ACO3 = ALD + KET + HO2 + MO2 + ORA2",
    "OL2P + ACO3 = HCHO + ALD + HO2 + MO2 + ORA2",
    "OLTP + ACO3 = ALD + HCHO + HO2 + MO2 + ORA2",
    "OLIP + ACO3 = ALD + KET + HCHO + HO2 + MO2 + ORA2",
    "KETP + ACO3 = MGLY + HO2 + MO2 + ORA2",
    "ACO3 + ACO3 = MO2",
    "ACO3 + TOLP = MGLY + GLY + DCB + HO2 + MO2",
    "ACO3 + XYLP = MGLY + DCB + HO2 + MO2",
    "ACO3 + TCO3 = GLY + MGLY + ACO3 + CO + XO2 + HO2 + MO2",
    "ACO3 + OLN = HCHO + ALD + ORA2 + MO2 + NO2",
    "OLN + OLN = HCHO + ALD + NO2",
    "XO2 + HO2 = OP2",
    "XO2 + MO2 = HCHO + HO2",
    "XO2 + ACO3 = MO2",
    "XO2 + XO2 =",
    "XO2 + NO = NO2",
    "XNO2 + NO2 = ONIT",
    "XNO2 + HO2 = OP2",
    "XNO2 + MO2 = HCHO + HO2",
    "XNO2 + XNO2 =",
};

/// The names in a side of an equation as it is written in `kReactionsRead`, sorted.
std::vector<std::string> namesIn(std::string_view side) {
    // Splits at blanks, so the equations in the table need a blank on both sides of each plus
    // sign. Names that occur twice are kept twice, and an empty side, as in "OH + HO2 =", gives an
    // empty list.
    std::vector<std::string> names;
    std::istringstream words{std::string(side)};
    for (std::string word; words >> word;) {
        if (word != "+") names.push_back(word);
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// Whether the reaction has these reactants, M among them, and products of these names, in any order.
bool isReaction(const Mechanism& mech, const Reaction& reaction, std::string_view equation) {
    const std::size_t sides = equation.find('=');
    // M is not among `reactants` but only counted, so its name is put in once for each count. For
    // "O3P + O2 + M" the sorted list is M, O2, O3P on both sides of the comparison.
    std::vector<std::string> reactants(reaction.thirdBodies, std::string(kThirdBody));
    for (const int species : reaction.reactants) reactants.emplace_back(mech.nameOf(species));
    std::sort(reactants.begin(), reactants.end());

    std::vector<std::string> products;
    for (const Product& product : reaction.products) products.emplace_back(mech.nameOf(product.species));
    std::sort(products.begin(), products.end());
    // A product may be listed more than once in the mechanism, but the table names it once.
    // Reactants are not reduced in this way, because HO2 + HO2 must stay different from a reaction
    // of a single HO2. Coefficients and rate constants take no part in the comparison.
    products.erase(std::unique(products.begin(), products.end()), products.end());
    return reactants == namesIn(equation.substr(0, sides)) && products == namesIn(equation.substr(sides + 1));
}

/// The published reactions `first` to `last` are `share` of the mechanism's reactions from `source` on.
struct Renumbering {
    // Both ends are included, and all three numbers count from 1. The entry {23, 62, 22} lets
    // published number 23 read reaction 22 of the mechanism, and number 62 read reaction 61.
    int first;
    int last;
    int source;
    // Numbers 7 and 8 both read reaction 7, with shares that add up to 1: an integrated rate of
    // 0.01 ppm, or 10 ppb, becomes 8.9 and 1.1 ppb.
    float share = 1;
};

/// The published numbers 81, 83, 85 and 159 have no counterpart and count as 0.
constexpr std::array<Renumbering, 16> kRenumbering{{
    {1, 6, 1},
    {7, 7, 7, 0.89F},
    {8, 8, 7, 0.11F},
    {9, 21, 9},
    {23, 62, 22},
    {63, 80, 63},
    {82, 82, 81},
    {84, 84, 82},
    {86, 136, 83},
    {137, 148, 135},
    {149, 156, 149},
    {157, 157, 8},
    {158, 158, 157},
    {160, 160, 134},
    {161, 161, 147},
    {162, 162, 148},
}};

/// The integrated rates in ppb under their published numbers: r(n) is one, r(a, b) the sum of a to b.
class PublishedRates {
public:
    explicit PublishedRates(const ReactionVector& IRRA) {
        for (const auto& [first, last, source, share] : kRenumbering) {
            // `source - 1` turns the reaction number into an index. For n = 25 in the entry {23,
            // 62, 22} this is 21 + 2 = 23, the place of reaction 24.
            for (int n = first; n <= last; ++n) ppb_[n] = kPpbPerPpm * share * IRRA[source - 1 + n - first];
        }
    }

    double operator()(int n) const { return ppb_[n]; }

    // Both ends count, so r(34, 35) would equal r(34) + r(35). Numbers without a counterpart may
    // lie inside a range, since they add 0.
    double operator()(int first, int last) const {
        double sum = 0;
        for (int n = first; n <= last; ++n) sum += ppb_[n];
        return sum;
    }

private:
    // Has 163 places so that the highest number, 162, can be used directly as an index; place 0 is
    // not used. The zeros set here are what numbers without a counterpart return.
    std::array<float, 163> ppb_{};
};

/// The positive and the negative part of a net formation: what went into a reservoir, and what came out of
/// it.
double P(double net) {
    // With 5 ppb formed and 3 ppb released the net is 2, so `P` gives 2 and `M` gives 0. The other
    // way round `P` gives 0 and `M` gives 2. A reservoir therefore counts either as a sink or as a
    // source of radicals in one sum, never as both.
    return std::max(net, 0.0);
}

double M(double net) {
    return std::max(-net, 0.0);
}

double ratio(double part, double whole) {
    // Without any radicals of a kind the share is 0 instead of a division by zero. This happens
    // for certain when `PAHEAD` passes rates that are all zero.
    return whole > 0 ? part / whole : 0;
}

/// Writes `lead` to both files, and behind it a field for each of the file's quantities.
template <class Field>
void writeRows(const PaFiles& files, std::string_view lead, const std::vector<PaQuantity>& quantities,
               const Field& field) {
    // `first` is included and `end` is not; `i` counts from 0 within the file, hence the offset.
    const auto row = [&](int first, int end) {
        return cat(lead, repeated(end - first, [&](int i) { return field(quantities[first + i]); }));
    };
    // Both files get the same lead, so that their rows can be matched with each other. The second
    // file takes whatever is left, so entries added at the end of the table need no change here.
    files.IUPA->line(row(0, kQuantitiesInFirstFile));
    files.IUPA2->line(row(kQuantitiesInFirstFile, count(quantities)));
}

}  // namespace

// Works in steps that build on each other: net formations, new radicals, yields of one radical
// from another, shares of new radicals, and last the table. The table's order sets the order of
// the columns in both files.
std::vector<PaQuantity> paQuantities(const ReactionVector& IRRA) {
    const PublishedRates r(IRRA);
    // clang-format off
    // The net formation of the radicals' reservoirs, and the net conversion of OH to HO2 by ozone.
    const double HONO  = r(37) - r(4);
    // Formation less the losses by photolysis, by thermal decay and by OH. The other reservoirs
    // follow the same pattern, each with the losses that its own formula names.
    const double HNO4  = r(32) - r(6) - r(33) - r(48);
    const double H2O2  = r(34) + r(35) - r(9);
    const double OP1   = r(110) - r(13);
    const double OP2   = r(111, 122) + r(149) + r(155) - r(14);
    const double PAA   = r(119) - r(15);
    const double PAN   = r(75) - r(72) - r(76);
    const double TPAN  = r(77) - r(78);
    // Number 29 is O3 + OH giving HO2, and number 30 is O3 + HO2 giving OH. A positive net feeds
    // `inorganic` through `P`; a negative one feeds `OHviaHO2` through `M`.
    const double viaO3 = r(29) - r(30);

    // New organic peroxy radicals: TCO3 (A), ETHP (C), ACO3 (E) and MO2 (G).
    const double A = r(20) + r(100) + M(TPAN);
    const double C = r(16);
    const double E = 0.02 * r(20) + r(16) + r(19) + r(97) + r(99) + M(PAN);
    const double G = 0.22 * r(107) + 0.31 * r(108) + 0.22 * r(109) + r(12) + M(PAA);

    // What they turn into: ACO3 from TCO3 (T), MO2 from ACO3 (U), HO2 from ACO3 (V) and HO2 from MO2 (W).
    const double T = 0.05 * r(90) + 0.025 * r(136) + 0.05 * r(148);
    // The factors are yields of MO2 per reaction, and number 145 counts twice because two ACO3
    // react with each other there.
    const double U = 0.5 * (r(133) + r(137, 144)) + 2 * r(145) + 0.5 * r(161) + r(89) + r(146, 148) + r(151) + r(157);
    const double V = 0.5 * r(137, 144) + 0.92 * r(148) + r(146) + r(147);
    const double W = 0.5 * r(133) + 0.46 * r(136) + 0.5 * r(160) + r(79) + r(124, 132) + r(134) + r(135) + r(150)
                     + r(156);

    // The share of each of the four that is new.
    const double f1 = ratio(A, 0.9 * r(62) + r(68) + A);
    const double f2 = ratio(C, r(53) + C);
    // ACO3 made from TCO3 is new only to the extent that the TCO3 was, hence `f1` times `T` above
    // but the whole of `T` below. With E = 2, T = 1, f1 = 0.5 and 2 from the three OH reactions,
    // the share is 2.5 / 5 = 0.5. This is why `f1` must be known first, and `f3` before `f4`,
    // which treats `U` in the same way.
    const double f3 = ratio(E + f1 * T, T + r(64) + r(67) + r(71) + E);
    const double f4 = ratio(G + f3 * U, 0.5 * r(69) + r(52) + G + U);

    // For numbers 80, 82 and 84 the factor here and the one in `nitrates` add up to 1, so each
    // reaction with NO is split between NO2 and nitrate: 10 ppb of number 84 give 7.6 of NO2 and
    // 2.4 of nitrate. A change to one factor needs the opposite change to the other.
    const double NO2vRO2    = 0.964 * r(80) + 0.92 * r(82) + 0.76 * r(84) + r(79) + r(86, 95) + r(153);
    const double nitrates   = 0.036 * r(80) + 0.08 * r(82) + 0.24 * r(84);
    // Takes only peroxides that built up on balance. A net release is counted elsewhere, as new
    // HO2, OH or MO2.
    const double peroxides  = P(OP1) + P(OP2) + P(PAA);
    // Conversion of OH to HO2 without an organic compound: by H2O2, and by ozone if the net runs
    // that way.
    const double inorganic  = r(36) + P(viaO3);
    const double NewRO2Prod = A + C + E + G;
    // Sums HO2 from photolysis, from ozone or NO3 with organic compounds, and from reservoirs that
    // released more than they took up. `TotHO2Prod` below starts from this value and adds the HO2
    // that is passed on by other radicals.
    const double nHO2Prod   = 2 * r(11) + 0.8 * r(18) + 0.98 * r(20) + 0.12 * r(106) + 0.23 * r(107) + 0.26 * r(108)
                              + 0.23 * r(109) + r(12) + r(19) + r(21) + r(96) + r(98) + M(OP1) + M(OP2) + M(HNO4);

    // Each name stands beside its formula, so headings and values cannot drift apart. In `iRO2`
    // and `iHC` the tiny term in the denominator turns 0 / 0 into 0 and is far too small to alter
    // a real ratio.
    const std::initializer_list<std::pair<std::string_view, double>> table{
        {"OxProd",       2 * r(38) + NO2vRO2 + r(31) + r(47) + r(72)},
        {"OxLoss",       2 * (r(8) + r(24) + r(41)) + r(27) + r(29) + r(30) + r(42) + r(45) + r(96, 109) + r(123)
                         + r(159)},
        {"nOHO1D_H2O",   2 * r(27)},
        {"nOH_other",    0.1 * r(107) + 0.14 * r(108) + 0.1 * r(109) + r(5) + M(HONO) + 2 * M(H2O2) + M(OP1) + M(OP2)
                         + M(PAA)},
        {"nHO2_HCHO",    2 * r(11)},
        {"nHO2Prod",     nHO2Prod},
        {"NewRO2Prod",   NewRO2Prod},
        {"xnewHO2",      f1 * (0.92 * r(90) + 0.46 * r(136) + 0.92 * r(148)) + f2 * (0.5 * r(137) + r(93)) + f3 * V
                         + f4 * W},
        {"OH_CO_CH4",    r(51) + r(52)},
        {"ISO+NO3,O3,O", r(109) + r(105)},
        {"OH_wISO",      r(74)},
        {"OHr_wHC",      r(51, 71) + r(73) + r(74)},
        {"OH_miscProp",  inorganic},
        {"TotHO2Prod",   nHO2Prod + 0.17 * r(54) + 0.25 * r(60) + 0.17 * r(61) + 0.1 * r(62) + r(51) + r(63) + r(66)
                         + 0.964 * r(80) + 0.92 * r(82) + 0.76 * r(84) + 0.92 * r(90) + r(86, 88) + r(91, 94) + r(134)
                         + r(135) + V + W + inorganic},
        {"TotRO2Prod",   NewRO2Prod + 0.83 * r(54) + 0.75 * r(60) + 0.83 * r(61) + 0.5 * r(69) + 0.5 * r(70)
                         + 1.25 * r(55) + 1.75 * r(56) + r(52) + r(53) + r(57, 59) + r(64) + r(65) + r(67) + r(68)
                         + r(72, 74) + 1.8 * r(62) + 4.05 * r(90) + 1.05 * r(148) + r(89)},
        {"NO2vHO2",      r(31)},
        {"OHviaHO2",     r(31) + r(9) + r(13) + r(14) - 2 * M(H2O2) - M(OP1) - M(OP2) + M(viaO3)},
        {"NO2vRO2",      NO2vRO2},
        {"OHterm",       r(46, 49) + r(72) + P(HONO)},
        {"HO2term",      r(42) + r(49) + P(HNO4) + 2 * P(H2O2)},
        {"HO2termRO2",   r(123) + peroxides},
        {"RO2term",      1.515 * r(136) + 1.03 * r(148) + 0.5 * r(160) + 0.5 * r(161) + r(124, 133) + r(137, 144)
                         + nitrates + 0.03 * r(90) + peroxides + P(PAN) + P(TPAN)},
        {"ProdHCHO",     0.13 * r(17) + 0.45 * r(18) + 0.01 * r(54) + 0.5 * r(69) + 0.09 * r(80) + 0.04 * r(84) + r(13)
                         + r(72) + r(79) + 1.6 * r(86) + 0.28 * r(88) + r(87) + r(95) + r(106) + 0.53 * r(107)
                         + 0.18 * r(108) + 0.53 * r(109) + 1.5 * r(124) + 0.75 * r(125) + 0.84 * r(126)
                         + 0.77 * r(127) + 0.8 * r(128) + 1.55 * r(129) + 1.25 * r(130) + 0.89 * r(131)
                         + 0.75 * r(132) + r(133, 135) + 0.5 * r(136) + 0.8 * r(141) + 0.5 * r(142) + 0.14 * r(143)
                         + r(150) + r(156) + 1.75 * r(160) + r(161) + 2 * r(162)},
        {"OH+NO2",       r(46)},
        {"NO3+HC",       r(96, 101)},
        {"miscHNO3",     2 * r(45) + 2 * r(159) + r(42) + r(96, 101)},
        {"rctHNO3",      r(5) + r(47)},
        {"netPAN_TPAN",  P(PAN) + P(TPAN)},
        {"ProdONIT",     nitrates + r(123) + r(154)},
        {"rctONIT",      r(21) + r(73)},
        {"OH_HCHO",      r(63)},
        {"HOxterm_no_p", r(47, 49) + r(72)},
        {"nonHCprodHO2", inorganic},
        {"iRO2",         r(31) / (r(30) + r(31) + 2 * r(34) + 2 * r(35) + r(108, 120) + 1.0E-20)},
        {"iHC",          (r(74) + r(51, 61)) / (r(46) + r(74) + r(51, 61) + 1.0E-20)},
        {"PH2O2",        r(34) + r(35)},
    };
    // clang-format on

    std::vector<PaQuantity> quantities;
    // The sums are kept in double up to here and rounded to float only once, at the end.
    for (const auto& [name, value] : table) quantities.push_back({name, static_cast<float>(value)});
    return quantities;
}

// Compares the leading reactions one by one with the table, because the sums pick rates by
// position: a reaction put in or left out early would shift all that follow. Reactions after the
// 157th are neither compared nor read.
void checkMechanismForAnalysis(const Mechanism& mech, const FreeForm& in) {
    const std::string needed = cat("PA_O needs RADM2 as in examples/radm2.mec, its ",
                                   std::to_string(kReactionsRead.size()), " reactions first and in order: ");
    // The number of reactions is tested before the loop indexes them, so a mechanism that is too
    // short is reported by its length.
    if (mech.NRXN() < count(kReactionsRead)) {
        in.INERR(cat(needed, "this one has ", std::to_string(mech.NRXN()), " reactions"));
    }
    for (int r = 0; r < count(kReactionsRead); ++r) {
        if (isReaction(mech, mech.reactions[r], kReactionsRead[r])) continue;
        in.INERR(cat(needed, "Rxn ", std::to_string(r + 1), " is not ", kReactionsRead[r]));
    }
}

// Writes the heading of both files, or nothing at all if the analysis is not being written. The
// axis decides how many labels come first: one for time, two for VOC and NOx. The `lead` given to
// `PA_Write` needs the same number of values, or the columns no longer stand under their names.
void PAHEAD(const PaFiles& files, PaAxis axis, std::string_view title, TextFile& console) {
    if (!files.LPAWR()) return;
    const std::string notice = freeFormat(" Called PA_Write for RADM mec");
    console.line(notice);

    // Eight letters and two quotes make 10 places, the width of each number that `PA_Write`
    // prints.
    const auto label = [](std::string_view name) { return inQuotes(padded(8, name)); };
    const std::string lead = cat(notice, "\n", padded(kTitleLength, title), "\n ",
                                 axis == PaAxis::Time ? label("Time") : label("VOC") + label("10xNOx"));
    // Only the names are wanted here, so the table is worked out from rates of zero and its values
    // are ignored.
    writeRows(files, lead, paQuantities({}),
              [&](const PaQuantity& quantity) { return label(quantity.name); });
}

// Writes one row to each file, with the values of `lead` first and in the same format as the
// quantities. The rates are taken in ppm and turned into ppb on the way, so they must not be in
// ppb already.
void PA_Write(const PaFiles& files, std::initializer_list<float> lead, const ReactionVector& IRRA) {
    if (!files.LPAWR()) return;
    std::string leadFields;
    for (const float value : lead) leadFields += PE(10, 3, value);
    writeRows(files, leadFields, paQuantities(IRRA),
              [](const PaQuantity& quantity) { return PE(10, 3, quantity.value); });
}

}  // namespace merox
