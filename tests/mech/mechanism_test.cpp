/*
 * Reads reaction mechanisms written as text and checks what becomes of them: the parsed fields,
 * the refusals, the table limits, the compiled file, the integrated concentrations and the printed
 * listing. Some tests call readMechanism directly; others run the whole program through succeed or
 * expectRefusals and examine its listing or the run.cmp it writes. Helpers put known reactions
 * ahead of the ones under test, so the reaction numbers in the expectations depend on them.
 */
#include "support/program.h"

namespace merox::test {
namespace {

using Mechanisms = Program;

// The NO2 photolysis is reaction 1 and this decay is reaction 2, so the first reaction passed in
// is Rxn 3. The messages and the K and E references in the tests below count on that. The decay is
// also needed to make HC a species: CNUM names it, and without a reaction that contains it the
// mechanism is refused.
std::string withDecay(const std::string& reactions) {
    return mechanismWith(cat("HC = #1;\n", reactions));
}

/// A mechanism of the photolysis, a decay and `more` further reactions; it begins with 4 species.
std::string withMany(int more, const std::function<std::string(std::string)>& reaction) {
    // The reactions are joined without a separator, so the text that the function returns must
    // bring its own semicolon.
    return withDecay(listOf(more, "", reaction));
}

TEST_F(Mechanisms, TheExampleIsReadAndCompiled) {
    const Mechanism mech = readMechanism(readFile("radm2.mec"));
    EXPECT_EQ(mech.NRXN(), 157);
    EXPECT_EQ(mech.NS(), 62);
    EXPECT_EQ(mech.SPNAM.back(), "M");
    // The vector counts from 0 while the program numbers reactions from 1, so index 27 is Rxn 28.
    // The lines of run.cmp below are different: their header takes index 0, so there the index is
    // the reaction number.
    EXPECT_EQ(mech.reactions[27].OHTYPE, OhClass::Inorganic);  // O3 + OH
    EXPECT_EQ(mech.reactions[50].OHTYPE, OhClass::Organic);    // CH4 + OH, by the ORG list
    EXPECT_EQ(mech.reactions[26].OHTYPE, OhClass::None);

    EXPECT_THAT(succeed("@radm2.mec\nCMP;").listing,
                HasSubstr(" Rxn  32 will be set relative to rate of Rxn  31\n"));
    const std::vector<std::string> lines = linesOf(readFile("run.cmp"));
    // One header, 157 reactions and the closing bar make 159 lines.
    ASSERT_EQ(lines.size(), 159U);
    EXPECT_EQ(lines[0], "MECH =");
    EXPECT_EQ(lines[7], "{  7} NO3=.890*NO2+.890*O3P+.110*NO");
    EXPECT_EQ(lines[22], "{ 22} O3P+O2=O3");
    EXPECT_EQ(lines[152], "{152} XO2+XO2=");
    EXPECT_EQ(lines[158], "|");
}

TEST_F(Mechanisms, EachUnitsWordNamesItsUnits) {
    for (const auto& [word, units] : std::initializer_list<std::pair<std::string, RateUnits>>{
             {"[PPM]", RateUnits::PpmMinutes},
             {"[PP]", RateUnits::PpmMinutes},
             {"", RateUnits::PpmMinutes},
             {"[CM]", RateUnits::MoleculesSeconds},
             {"[CMS]", RateUnits::MoleculesSeconds},
         }) {
        // An empty word removes the brackets altogether, which shows that the units default to ppm
        // and minutes. The short form PP is accepted, yet PPB and PPT are refused in the next test
        // but one, so a match on the first two letters would not be enough.
        EXPECT_EQ(readMechanism(replaced(mechanismWith("HC = #1;"), "[PPM]", word)).IUNITS, units) << word;
    }
}

TEST_F(Mechanisms, CompiledLinesKeepSignsAndAreNeverCut) {
    succeed(
        cat(withDecay(cat("= A - B - 0.5*C + M + 150*D #1;\nA =",
                          listOf(12, "+", [](const std::string& i) { return "2*LONGSPECIE" + i; }), "#1;")),
            "CMP;"));
    const std::vector<std::string> lines = linesOf(readFile("run.cmp"));
    // Terms are joined by a plus and carry their sign in the coefficient, so minus B becomes
    // +-1.000*B. A coefficient of one is left out, and so is M as a product. The coefficient has
    // six columns: 150.000 needs seven and turns into six asterisks, and the seventh one here is
    // the multiplication sign.
    EXPECT_EQ(lines.at(3), "{  3} =A+-1.000*B+-.500*C+*******D");
    // The indices run from 0 to 11, so this is the last of twelve products, the most that a
    // reaction may have. Its presence shows that the long line was written to its end.
    EXPECT_THAT(lines.at(4), testing::EndsWith("+2.000*LONGSPECIE11"));
}

TEST_F(Mechanisms, FaultsInTheTextAreNamed) {
    // The texts differ from a valid mechanism in one place, so that the fault named is the one
    // intended. In the circle case, reaction 3 refers to 4, 4 to 5 and 5 back to 4: the message
    // names Rxn 3, from which the search runs into the circle, although 3 is not part of it. A
    // reference to the reaction itself has a message of its own, and -2147483648 is the smallest
    // int, a value that cannot be negated. The two long labels differ only in their tenth
    // character and count as the same.
    expectRefusals(
        "",
        {
            {"MECH; ORG=A;", "Missing CNumber command in MECH"},
            {"MECH[ppm];", "Rate units must be \"PPM\" or \"CM\", Read: ppm\n"},
            {"MECH [PPB];", "Rate units must be \"PPM\" or \"CM\", Read: PPB\n"},
            {"MECH [PPT];", "Rate units must be \"PPM\" or \"CM\", Read: PPT\n"},
            {"MECH [CMX];", "Rate units must be \"PPM\" or \"CM\", Read: CMX\n"},
            {"MECH; CNUM=A=0;", "carbon number of A must be greater than 0"},
            {"MECH; CNUM; LIST;", "Missing REAC command in MECH"},
            {"MECH; CNUM; REAC; A = B #1/L1; |", "Error: Did not set k1rxn"},
            {"MECH; CNUM; REAC; NO2 = B #1/L2; |", " Rearrange reaction listing in MECH"},
            {mechanismWith(""), "Tried to read unknown species: HC"},
            {withDecay("A + B + C + D = E #1;"), "Too many reactants in a rxn."},
            {withDecay("A + = B #1;"), "First letter of a word"},
            {withDecay("A B #1;"), "Equal sign not found in reaction"},
            {withDecay("A = 2B #1;"), "The '*' must follow product coefficients"},
            {withDecay("A = B;"), "Rate symbol not found in reaction"},
            {withDecay("A = B #1 x"), "Expected ^ or @ or & or ; after # symbol"},
            {withDecay("A = B #1^2 x"), "Expected ; or @ or & after ^ symbol."},
            {withDecay("A = B #1@2 x"), "Expected ; or & after first part of rate"},
            {withDecay("A = B #1&2@3 x"), "Expected &,;,/,* after second part of rate"},
            {withDecay("A = B #1&2&.5&1*K1;"), "GetRate: Expected ; after third & symbol"},
            {withDecay("A = B %2 #1&2&3;"), "Expected @ in %2 special rate"},
            {withDecay("A = B %4 #1;"), "Expected 1,2 or 3 after special rate identifier %"},
            {withDecay("A = B #1@5*K1;"), "Only linear factor (#A) allowed in *K rate"},
            {withDecay("A = B #1*E1;"), "Only exponential (#A@E) allowed in *E rate"},
            {withDecay("A = B #1*K3;"), "Rate constant label refers to itself."},
            {withDecay("A = #1*K4; B = #1*K5; C = #1@1*E4;"), "rate references from Rxn 3 run in a circle"},
            {withDecay("A = B #1*K4;"), "rate reference of Rxn 3 must be from 1 to 3"},
            {withDecay("A = B #1*K-2147483648;"), "rate reference of Rxn 3 must be from 1 to 3"},
            {withDecay("A = B #1*K[NONE];"), "Error in Mecread - Rxn label not found!"},
            {withDecay("A = B #1/L1E20;"), "too large for an integer"},
            {withDecay("[LONGLABEL1] A = #1; [LONGLABEL2] B = #1;"), "Read dupicate Rxn Label in rxns: 3 4"},
        });
}

TEST_F(Mechanisms, TextThatWouldBeReadAsSomethingElseIsNamed) {
    const std::string negative = "The factor of a rate must not be negative, Read: ";
    const std::string unclosed = R"(Missing "]" after a Rxn label)";
    // These texts could be parsed without complaint into a different mechanism from the one
    // written, so a refusal is the only sign the user gets. The expected message may be just a
    // part of the whole one. Where a rate has several factors, the message quotes the negative
    // one: #1&-2@3&4@5 is refused for its -2, not for the leading 1.
    expectRefusals(
        "",
        {
            // Only 12 characters of a name count: these would be one species, and the reaction would do
            // nothing.
            {withDecay("ISOPRENE_NITRATE1 = ISOPRENE_NITRATE2 #1;"),
             "Species ISOPRENE_NITRATE1 and ISOPRENE_NITRATE2 are one species, since only the first 12"},
            {withDecay("A = ISOPRENE_NITRATE1 #1; ISOPRENE_NITRAT = B #1;"), "Species ISOPRENE_NITRATE1 and"},
            // The same holds for the names of CNUM and ORG, which are read before the reactions.
            {replaced(withDecay("ISOPRENE_NITRATE1 = #1;"), "CNUM=HC=1;", "CNUM=HC=1, ISOPRENE_NITRATE2=5;"),
             "Species ISOPRENE_NITRATE2 is spelled ISOPRENE_NITRATE1 in the reactions"},
            {replaced(withDecay("ISOPRENE_NITRATE1 = #1;"), "REACTIONS;",
                      "ORG=ISOPRENE_NITRATE2; REACTIONS;"),
             "Species ISOPRENE_NITRATE2 is spelled ISOPRENE_NITRATE1 in the reactions"},
            // A class that the model holds would take VOC that the run never sees.
            {replaced(withDecay("O3P + O2 = O3 #1;"), "CNUM=HC=1;", "CNUM=HC=1, O2=2;"),
             " ERR:  Cannot CNUM O2 - The model holds it at 209460 ppm"},
            {withDecay("A = B #-0.01;"), negative + "-1.000E-02 in Rxn 3"},
            {withDecay("A = B %1 #-1.5E-13;"), negative + "-1.500E-13 in Rxn 3"},
            {withDecay("A = B %2 #1&-2@3&4@5;"), negative + "-2.000E+00 in Rxn 3"},
            {withDecay("A = B #1E-12&-1E-11;"), negative + "-1.000E-11 in Rxn 3"},
            {withDecay("[F] A = B #1; B = A #-2@100*E[F];"), negative + "-2.000E+00 in Rxn 4"},
            {withDecay("A = B #1/L1.5;"), "The number of a light table must be whole, Read:   1.500"},
            {tinyModel() + "ZENI=L1.5=1,1,1,1,1,1,1,1,1,1;<", "The number of a light table must be whole"},
            // The first letter of the first reaction, or a letter after a label, is no separator.
            {"MECH; CNUM=HC=1; REACTIONS\nHO2 + NO = NO2 + OH #1;",
             R"(Missing ";" after REACTIONS, Read: H)"},
            {"MECH; CNUM; REAC [R1] NO2 = NO #1/L1;", R"(Missing ";" after REAC, Read: [)"},
            {withDecay("[R1 A = B #1;"), unclosed},
            {withDecay("[R1] A = B #1; C = D #2*K[R1;"), unclosed},
            {"MECH [CM; CNUM;", R"(Missing "]" after the rate units)"},
            {"MECH; CNUM=HC=1, OLE=3, HC=2;", "CNUM names the class HC twice"},
            // An R table is a ratio to the L1 before it in its own ZENI, not to that of an earlier one.
            {cat(mechanismWith("HC = P #1E-3; A = B #1/R2;"), "BOUN=REAC=HC,1,1,1;<\n",
                 "ZENI=L1=.5,.5,.5,.5,.5,.5,.5,.5,.5,.5; R2=1,1,1,1,1,1,1,1,1,1;<\n",
                 "ZENI=R2=1,1,1,1,1,1,1,1,1,1; L1=.4,.4,.4,.4,.4,.4,.4,.4,.4,.4;<"),
             "In ZENI the L1 table must precede R tables"},
        });
    // A name may be as long as it likes when no other shares its first 12 characters, and a class may be
    // named by those or in full.
    const Mechanism mech = readMechanism(withDecay("ISOPRENE_NITRATE1 = B #1; C = ISOPRENE_NITRATE1 #1;"));
    EXPECT_EQ(mech.NS(), 8);
    // The species is stored under its first 12 characters, so the shortened name must find it even
    // though the text spells it in full.
    EXPECT_NE(mech.find("ISOPRENE_NIT"), kNone);
    for (const char* name : {"ISOPRENE_NIT", "ISOPRENE_NITRATE1"}) {
        const Mechanism classed = readMechanism(
            replaced(withDecay("ISOPRENE_NITRATE1 = #1;"), "CNUM=HC=1;", cat("CNUM=HC=1, ", name, "=5;")));
        // HC is class 0, so the added class is at index 1. Either spelling ends up as the same 12
        // characters, and IHCSP has to point at the species of that name.
        EXPECT_EQ(classed.classes.at(1).HCNAME, "ISOPRENE_NIT");
        EXPECT_EQ(classed.SPNAM.at(classed.classes.at(1).IHCSP), "ISOPRENE_NIT");
    }
}

TEST_F(Mechanisms, EachTableTakesItsLimitAndNoMore) {
    // The field fits is the largest count that still runs; one more has to be refused with the
    // message.
    struct Case {
        int fits;
        std::function<std::string(int)> text;
        std::string message;
    };
    // With no text behind, the same reaction is repeated, which raises the number of reactions but
    // not of species. Otherwise the index goes between the two parts and makes a new species each
    // time: S0, S1 and so on. The returned function copies the strings, because it is called after
    // this one has returned.
    const auto each = [](const std::string& before, const std::string& behind = "") {
        return [=](int n) {
            return withMany(
                n, [&](const std::string& i) { return behind.empty() ? before : before + i + behind; });
        };
    };
    // Writes a complete mechanism, since the names under test belong in CNUM or ORG, ahead of the
    // reactions. Each name also gets a reaction, because a class that occurs in none would be
    // refused for that reason and not for the limit.
    const auto named = [](const std::string& list, const std::string& suffix) {
        return [=](int n) {
            return cat(list, listOf(n, ",", [&](const std::string& i) { return cat("S", i, suffix); }),
                       ";REAC;NO2=#1/L1;",
                       listOf(n, "", [](const std::string& i) { return cat("S", i, "=#1;"); }), "|");
        };
    };
    const std::vector<Case> cases{
        {76, each("S", " = #1;"),
         " ERROR--> Too many  MECHanism species   requested.\n Current limit is  80\n"
         " Either limit request or recompile and increase          maxspecies\n *** Array overflow ***\n"},
        {249, each("A = #1;"), "Number of reactions exceed max parameter."},
        {33, each("A = #1/L1;"), "Exceeded Max Photo Rxn parameter."},
        {75, each("A = #1*K1;"), "Must increase MaxRateLab in Comm1"},
        {167, each("A = B %2 #1&1&1@1;"), " Current limit is 1004\n"},
        {20, each("A + M = #1;"), "MAXMRX\n *** Array overflow ***"},
        {20, named("MECH;CNUM=", "=1"), "Number of HC species exceeds max parameter."},
        {50, named("MECH;CNUM;ORG=", ""), "MAXORG\n *** Array overflow ***"},
        {12, [](int n) { return withDecay(cat("A =", listOf(n, "+", [](auto) { return "B"; }), "#1;")); },
         "Too many products in a rxn"},
    };
    for (const Case& limit : cases) {
        // Testing both sides pins the limit exactly. For species, 76 new ones and the 4 of
        // withDecay make the 80 allowed, and 77 are one too many. A changed limit therefore needs
        // a changed count here.
        succeed(limit.text(limit.fits));
        expectRefusals("", {{limit.text(limit.fits + 1), limit.message}});
    }
}

TEST_F(Mechanisms, SmallMechanismsFollowTheirClosedFormsInEitherUnits) {
    // Four hours at 298.15 K, under a light of 0.5 per minute at every angle and a height that does not
    // change: A decays at 0.005 per minute, C + C at 0.5 per ppm and minute, M makes X at 1E-9 x 1E6 ppm per
    // minute, and E is photolysed at 0.02 x 0.5 per minute. One ppm is 2.461429E13 molecules per cm3 at
    // 298.15 K, so 0.5 per ppm and minute is 3.385567E-16 cm3 per molecule and second.
    // A second channel of NO2 photolysis is an ordinary one: under [CM], its rate decides nothing about the
    // units of the tables.
    const std::vector<std::pair<std::string, std::string>> mechanisms{
        {"PPM", "HC = P #1E-3; A = B #0.005; C + C = D #0.5; M = X #1E-9; E = F #0.02/L1;"},
        {"CM",
         "HC = P #1.6667E-5; A = B #8.33333E-5; C + C = D #3.385567E-16; M = X #1.666667E-11;"
         "E = F #0.02/L1;"},
    };
    for (const auto& [units, reactions] : mechanisms) {
        SCOPED_TRACE(units);
        const std::string mechanism =
            cat("MECH [", units, "]; CNUM=HC=1; REACTIONS;\n",
                "NO2 = NO + O3 #1.0/L1; NO2 = NO + O3P #0.01/L1;\n", reactions, "\n|\n");
        // Read here as well as by the program, because the listing prints bare numbers: find gives
        // the position of a species among them.
        const Mechanism mech = readMechanism(mechanism);
        const std::string listing =
            succeed(cat(mechanism, "ZENI=L1=.5,.5,.5,.5,.5,.5,.5,.5,.5,.5;<\n",
                        "BOUN=REAC=HC,1,1,1; INIT=A,1, C,1, E,1;<\n",
                        "MET=DILU=MHI,500, MHF,500, TIN,0800, TFI,1500; TEMP[1]=298.15;<\n",
                        "TIME=1000,1400; MOD=AC=1E-5;<\nCALC=VOC=0.1; NOX=0; PRINT[CON];<"))
                .listing;
        const Numbers y = numbersIn(after(after(listing, "1400.   HOURS"), "at this Time are:"));
        const auto at = [&](const char* name) { return y.at(mech.find(name)); };
        const double minutes = 240;
        // The run from 1000 to 1400 on the clock lasts 240 minutes. A falls to exp(-1.2) = 0.301.
        // Each C + C event removes two molecules, so C follows 1 / (1 + 2 x 0.5 x 240) = 1/241,
        // and half of what it loses appears as D. X grows to 1E-3 x 240 = 0.24, and E falls to
        // exp(-2.4) = 0.091. The same numbers must come out of both unit systems.
        EXPECT_NEAR(at("A") / std::exp(-0.005 * minutes), 1, 1E-3);
        EXPECT_NEAR(at("C") * (1 + 2 * 0.5 * minutes), 1, 1E-3);
        EXPECT_NEAR(at("C") + 2 * at("D"), 1, 1E-4);
        EXPECT_NEAR(at("X") / (1E-3 * minutes), 1, 1E-3);
        EXPECT_NEAR(at("E") / std::exp(-0.01 * minutes), 1, 1E-3);
    }
}

TEST_F(Mechanisms, TheListingShowsEquationsAndExpressions) {
    // tinyModel brings three reactions of its own, so these are numbers 4 to 11. Between them they
    // use a temperature power, a falloff, the special forms %1, %2 and %3, and ties by label and
    // by number.
    const std::string model = tinyModel(
        "[TIE] ALPHA + B + M = -0.5*C + 12*D - E + 150*F #2E-6^-2@100;\n"
        "A + B = C %3 #1E-13&1E-33; A = B #3*K[TIE]; A = B #2.66E-54&1E-11@-5&.5;\n"
        "A = B %1 #4E-3; A + B = C %2 #1E-15@-10&2E-16@20&3E-33@-30; C = A + B #5@-40*E5;\n"
        "A + M + M = B #3E-6;");
    const std::string narrow = succeed(model + "MLIS; CALC=VOC=1;NOX=0;< CALC=VOC=1;NOX=0;<").listing;
    // The model is calculated twice, but one MLIS must print the mechanism only once.
    EXPECT_EQ(occurrences(narrow, "MECHANISM LISTING"), 1);
    EXPECT_THAT(narrow, Not(HasSubstr("Pressure used is")));  // at 1 atm
    for (const char* expected : {
             "    Number of reactions    =   11           Reference Temperature =  298.15 K\n",
             "  1 NO2                --hv-->        NO   +       O3                1.000E+00\n",
             "*** WARNING ***   In reaction   4 The stoichiometry for F    is greater than 100.\n",
             "  4 ALPH + B    + M    ------> -0.500*C    + 12.00*D    -       E   \n"
             "                              + ******F                              1.448E-06\n",
             "            k(  1) =  1.000E+00\n"
             "                         Reaction   1 uses ABSOLUTE light table L 1.\n",
             "            k(  4) =  2.000E-06 * (T/300)**-2.00 * exp(  -100.0/T)\n"
             "            k(  6) =  3.000E+00 * k(TIE     )\n"
             "            k(  7) is a falloff expression using:  \n"
             "               ko   =  2.660E-54\n"
             "               kinf =  1.000E-11 * exp(     5.0/T)\n"
             "               F =   .50\n"
             "               n =  1.00\n",
             "            k(  8) =  4.000E-03 * (1.0 + 0.6*Pressure)\n"
             "            k(  9) is a special rate expression of the form:\n"
             "               k = ko + {k3[M] / (1 + k3[M]/k2)}\n"
             "               where\n"
             "               ko =  1.000E-15 * exp(    10.0/T)\n"
             "               k2 =  2.000E-16 * exp(   -20.0/T)\n"
             "               k3 =  3.000E-33 * exp(    30.0/T)\n"
             "            k( 10) = k(  5)/Keq,\n"
             "               where\n"
             "               Keq =  5.000E+00 * exp(    40.0/T)\n",
             "Rxn    4 Label= TIE     \nRxn    6 uses rate of TIE        4K\n",
             " 11 A           + M    ------>        B                              3.000E-06\n",
         }) {
        // The rate in the right-hand column is taken at the reference temperature: for reaction 4,
        // 2E-6 x (298.15/300)^-2 x exp(-100/298.15) = 1.448E-06. The number after @ is divided by
        // the temperature with its sign turned, so @-10 is listed as exp(10/T). Names are cut to
        // four characters, which makes ALPHA read ALPH, and a falloff given without its last
        // number shows n as 1.00.
        EXPECT_THAT(narrow, HasSubstr(expected));
    }

    const std::string wide = succeed(model + "MOD=WID=132;< MET=PRES=.9;< MLIS; CALC=VOC=1;NOX=0;<").listing;
    // At a width of 132 the term in F stays on the line of reaction 4, where the narrow listing
    // carried it over to a second one. The pressure is printed now that it differs from 1 atm.
    EXPECT_THAT(wide, HasSubstr(cat("-       E    + ******F   ", X(26), " 1.448E-06\n")));
    EXPECT_THAT(wide, HasSubstr("        Pressure used is    .900 atmospheres.\n"));
    // NOME after MLIS takes the request back.
    EXPECT_THAT(succeed(model + "MLIS; NOME; CALC=VOC=1;NOX=0;<").listing,
                Not(HasSubstr("MECHANISM LISTING")));
}

TEST_F(Mechanisms, APhotolysisIsListedAtALightOfOneInItsTableAsGiven) {
    // With #1.0 on the NO2 photolysis of a mechanism per second, the tables are per minute, and a light of 1
    // per minute makes 1 and 0.28 per minute. With any other rate they are per second: 60 times that.
    for (const auto& [rate, perMinute] : {std::pair{"1.0", 1.0}, {"0.99999", 60.0}}) {
        SCOPED_TRACE(rate);
        const std::string listing =
            succeed(cat("MECH [CM]; CNUM=HC=1; REACTIONS;\nNO2 = NO + O3 #", rate,
                        "/L1;\nO3 + NO = NO2 #1.8E-14;\nHC = P #0.28/L1;\n|\n",
                        "ZENI=L1=.5,.5,.5,.5,.5,.5,.5,.5,.5,.5;<\nBOUN=REAC=HC,1,1,1;<\n",
                        "MLIS; CALC=VOC=1;NOX=0;<"))
                .listing;
        // The text of the rate alone decides the units of the light table. With 1.0 the listing
        // must show 1.0 and 0.28 per minute; with 0.99999 it must show 59.9994 and 16.8. The
        // tolerance grows with the same factor and stays far below the gap between the two
        // readings.
        EXPECT_NEAR(numberAfter(listing, "  1 NO2                --hv-->        NO   +       O3"),
                    std::stod(rate) * perMinute, 1E-3 * perMinute);
        EXPECT_NEAR(numberAfter(listing, "  3 HC                 --hv-->        P"), 0.28 * perMinute,
                    1E-3 * perMinute);
    }
}

TEST_F(Mechanisms, ATieThatNamesALightTableIsListedAsTheTieItRuns) {
    // The tie gives 0.5 x 1E-3 = 5E-4 per minute at any hour; table L2, which the light tables do not even
    // hold, plays no part.
    const std::string listing =
        succeed(tinyModel("[TH] A = B #1E-3; C = D #0.5*K[TH]/L2;") + "MLIS; CALC=VOC=1;NOX=0;PRINT[FULL];<")
            .listing;
    // Reaction 5 must be treated as thermal throughout: one hv reaction in the count, a plain
    // arrow, no light table beside its expression, and only reaction 1 among the photolysis
    // reactions. The first rate constant is 1.0 under a light of 0.5, and the last two are 1E-3
    // for the label TH and half of that for the tie.
    for (const std::string& expected : {
             cat("    Number of hv reactions =    1"),
             cat("  5 C", X(18), "------>", X(8), "D", X(29), " 5.000E-04\n"),
             cat("            k(  5) =  5.000E-01 * k(TH      )\n    --------  REATION LABELS"),
             cat("The RATE CONSTANTS (in ppm-min units at initial T and P) are:\n",
                 "    5.000E-01    2.500E+01    1.000E-03    1.000E-03    5.000E-04\n"),
             cat("The PHOTOLYSIS REACTIONS are: \n         1\nThe PHOTOLYTIC RATE CONSTANTS are: \n",
                 "     5.000E-01\n"),
         }) {
        EXPECT_THAT(listing, HasSubstr(expected));
    }
    // The heading for the initial temperature has to follow directly on the entry for NO2, so an
    // additional entry for reaction 5 would break the match.
    EXPECT_THAT(after(listing, "REFERENCE PHOTOLYSIS RATES"),
                testing::ContainsRegex("\n  1  NO2   [^\n]*\n[^\n]*\n\n\n The Initial TEMPERATURE"));
}

}  // namespace
}  // namespace merox::test
