/*
 * Pins the part of the listing that repeats the input, down to the column of each field. Each case
 * runs the program on a command text through succeed(), takes the listing and hands it to
 * expectLinesFrom(), which finds the opening line of a block and compares the lines from there on.
 * The first run gives a value to nearly each kind of input, and the second covers relative
 * humidity and a transport aloft of CO alone.
 */
#include <algorithm>

#include "support/program.h"

namespace merox::test {
namespace {

using Echo = Program;

/// Two VOC classes, and species for the initial, aloft and emitted amounts and the water.
constexpr const char* kTwoClasses =
    "MECH [PPM]; CNUM=HC=1,OL=2; REACTIONS;\n"
    "NO2 = NO + O3 #1.0/L1; O3 + NO = NO2 #25; HC = P #1.0E-3; OL = P #1E-3; H2O + A = B #0; CO = #0;\n|\n"
    "ZENI=L1=.5,.5,.5,.5,.5,.5,.5,.5,.5,.5;<\nBOUN=REAC=HC,.6,.7,.8,OL,.4,.3,.2;<\n";

/// Expects the lines of the listing from the first that is `expected`'s first on to be `expected`.
void expectLinesFrom(const std::string& listing, const std::vector<std::string>& expected) {
    const std::vector<std::string> lines = linesOf(listing);
    // The search takes the first line that equals the opening one in full, blanks included, so
    // that line has to be one which does not occur earlier in the listing. `expected` may not be
    // empty, since its front is read here.
    const auto first = std::find(lines.begin(), lines.end(), expected.front());
    // A fatal assertion leaves this helper but not the test that called it, so a block that is
    // missing does not keep later blocks from being compared.
    ASSERT_NE(first, lines.end()) << expected.front();
    for (int i = 0; i < count(expected); ++i) {
        // Guards the read of first[i] where the listing ends before the expected block does.
        ASSERT_LT(first - lines.begin() + i, count(lines));
        // Whole lines are compared, so blanks at the end count as well. A mismatch does not stop
        // the loop, and one failure shows which of the lines have moved.
        EXPECT_EQ(first[i], expected[i]) << "line " << i;
    }
}

// The run lasts 12 hours, from 0700 to 1900, which the 12 emission values fill. The other series
// are shorter on purpose: 10 heights, 11 temperatures, 2 waters and 2 deposition velocities, so
// that the tables show both their line breaks and how a short series is printed.
TEST_F(Echo, EveryFieldStandsAtItsPlace) {
    // Each value below is the one given, in its field as the layout of its line has it. The temperatures are
    // the Celsius ones plus 273.15, the masses of emission fractions 0 in a CALC, and the deposition table
    // has a column for each hour from 0700 to 2000, the hour after the end.
    const std::string listing =
        succeed(cat(kTwoClasses,
                    "TITL=Hand worked echo; TIME=0700,1900;\n"
                    "PLAC=CITY=Testville; LAT=-12.5; LON=77.125; TZ=5; YEAR=2001; MONTH=3; DAY=9;<\n"
                    "MET=MIXI[10]=300,450.5,600,700,800,900,1000,1100,1200,1250;\n"
                    "    TEMP[11,C]=20,21.5,23,24,25,26,27,28,29,30,31; PRES=0.95; WATER[2]=15000,16000.4;<\n"
                    "BOUN=IFRAC=.3; EFRAC=.15; INIT=A,.00125,B,2; ALOF=A,.5; DEPO[2]=O3,.72,.36;\n"
                    "    TRAN=O3SU,.012,VOCS,.25,NOXS,.031,COSU,.4, O3AL,0,.04 1500,.065, VOCA,.05,NOXA,.003,"
                    "COAL,.2;<\n"
                    "EMIS[12]=VOC,.1,.2,.3,.4,.5,.6,.7,.8,.9,1,1.1,1.2;\n"
                    "    NOX,.01,.02,.03,.04,.05,.06,.07,.08,.09,.1,.11,.12;<\n"
                    "CALC=VOC=1;NOX=.1;<"))
            .listing;
    // The title fills 72 columns, 16 letters and 56 blanks, and the city 24. Heights and
    // temperatures break after 9 values and number their hours from 0, as they hold at the
    // beginning of an hour; emissions and deposition break after 10 and number from 1. 20 degrees
    // Celsius are 293.15 K, and as the nearest float lies just below that, one decimal shows
    // 293.1. The two ratios without input print as 1.00. A and B were given as initial amounts,
    // yet stand under SURFACE, and the heights of ozone aloft have a table of their own.
    expectLinesFrom(listing,
                    {
                        cat("Hand worked echo", X(56)),
                        "",
                        "",
                        "PHOTOLYTIC Rate Constants Calculated for",
                        "",
                        cat(X(9), "Testville", X(15)),
                        "",
                        " Latitude     -12.500",
                        " Longitude     77.125",
                        " Time Zone     5",
                        "",
                        " Date         3      9   2001   ",
                        " Time         700   TO   1900     Local Daylight Time",
                        "",
                        "",
                        "DILUTION Determined from the Following ",
                        "",
                        "Inversion Heights (at the Beginning of each Hour)",
                        "",
                        " Hour        0       1       2       3       4       5       6       7       8",
                        "             9",
                        " Height   300.0   450.5   600.0   700.0   800.0   900.0  1000.0  1100.0  1200.0",
                        "         1250.0",
                        "",
                        "",
                        "TEMPERATURE (at the Beginning of each Hour)",
                        "",
                        " Hour       0       1       2       3       4       5       6       7       8",
                        "            9      10",
                        " TEMP     293.1   294.6   296.1   297.1   298.1   299.1   300.1   301.1   302.1",
                        "          303.1   304.1",
                        "",
                        "",
                        "PRESSURE     .95  Atmosphere",
                        "",
                        "",
                        "WATER Concentrations (at the Beginning of each Hour)",
                        "",
                        " Hour        0       1",
                        " ppm     15000.  16000.",
                        "",
                        "",
                        "VOC REACTIVITY Fractions",
                        "",
                        "             Initial     Transport     ",
                        "     VOC     Emitted   Aloft  Surface",
                        "",
                        "     HC       .600     .700     .800",
                        "     OL       .400     .300     .200",
                        "",
                        "    NO2/NOx Ratios:",
                        "",
                        "    Initial emitted surface mix =  .30",
                        "    Transported surface mixture = 1.00",
                        "    Transported aloft mixture   = 1.00",
                        "    Hourly emissions            =  .15",
                        "",
                        "",
                        "",
                        "TRANSPORTED CONCENTRATIONS",
                        "",
                        " SURFACE      O3  =  .012    VOC =  .250    NOX =  .031    CO  =  .400  PPM",
                        "",
                        " SURFACE      A   =  .00125 PPM",
                        "",
                        " SURFACE      B   = 2.00000 PPM",
                        "",
                        " ALOFT        VOC =  .050    NOX =  .003    CO  =  .200  PPM",
                        "  Height   O3 Aloft",
                        "      0.     .0400",
                        "   1500.     .0650",
                        "",
                        " ALOFT        A   =  .50000 PPM",
                        "",
                        "",
                        "",
                        "EMISSIONS Fractions",
                        "   (Ratioed to initial concentrations for INITIAL MIXING HEIGHT and 298.15 K)",
                        "",
                        "          Hour     1     2     3     4     5     6     7     8     9    10",
                        "                  11    12",
                        "Species",
                        "",
                        "  VOC           .100  .200  .300  .400  .500  .600  .700  .800  .900 1.000",
                        "               1.100 1.200",
                        "  NOX           .010  .020  .030  .040  .050  .060  .070  .080  .090  .100",
                        "                .110  .120",
                        "",
                        "",
                        "MASS EMISSIONS",
                        "   (kg/km**2 at 298.15 K)",
                        "",
                        "          Hour     1     2     3     4     5     6     7     8     9    10",
                        "                  11    12",
                        "Species",
                        "",
                        "  VOC             .0    .0    .0    .0    .0    .0    .0    .0    .0    .0",
                        "                  .0    .0",
                        "  NOX             .0    .0    .0    .0    .0    .0    .0    .0    .0    .0",
                        "                  .0    .0",
                        "",
                        "",
                        "SURFACE DEPOSITION Rates (cm/sec)",
                        "",
                        " Species  Hour     1     2     3     4     5     6     7     8     9    10",
                        "                  11    12    13    14",
                        "  O3      Rate  .720  .360  .000  .000  .000  .000  .000  .000  .000  .000",
                        "                .000  .000  .000  .000",
                    });

    // Humidity is shown as given, up to saturation, under the water that it makes. CO alone aloft has its
    // line.
    const std::string humid =
        succeed(cat(kTwoClasses, "MET=RH[2]=50,120;< BOUN=TRAN=COAL,.2;<\nCALC=VOC=1;NOX=.1;<")).listing;
    // The second humidity, 120, is cut to 100, while the first passes unchanged. Its title is the
    // opening line, so the water table printed above it is not compared here.
    expectLinesFrom(humid, {"RELATIVE HUMIDITY (at the Beginning of each Hour)", "", " Hour        0       1",
                            " RH (%)    50.0   100.0"});
    // With COAL as the sole transport input, the surface line is still printed, with zeros, and
    // the aloft line follows after one blank line. The zeros of VOC and NOX aloft show that the CO
    // does not need the other two to be given.
    expectLinesFrom(humid, {" SURFACE      O3  =  .000    VOC =  .000    NOX =  .000    CO  =  .000  PPM", "",
                            " ALOFT        VOC =  .000    NOX =  .000    CO  =  .200  PPM"});
}

}  // namespace
}  // namespace merox::test
