#include <array>
#include <cmath>

#include "common/clock.h"
#include "support/program.h"

namespace merox::test {
namespace {

class ScenarioCommands : public Program {
protected:
    /// The echo of a small model with these commands.
    static std::string echoOf(const std::string& commands) {
        return succeed(cat(tinyModel("H2O + A = B #0;"), commands, "\nCALC=VOC=1;<")).listing;
    }

    static void expectLines(const std::string& listing, const std::vector<std::string>& expected) {
        for (const std::string& lines : expected) EXPECT_THAT(listing, HasSubstr(lines));
    }
};

TEST_F(ScenarioCommands, TheBuiltInDayIsEchoed) {
    expectLines(echoOf(""),
                {
                    " Latitude      34.058\n Longitude    118.250\n Time Zone     7\n\n Date         6     "
                    "21   1990   \n"
                    " Time         800   TO   2100     Local Daylight Time\n\n\nDILUTION Determined from the "
                    "Following\n\n"
                    " Inversion Heights     Initial   510.     Final       630.\n"
                    " Timing                Start     800.     Stop       1500.\n",
                    " Hour      800     900    1000    1100    1200    1300    1400    1500\n Height   510.0",
                    "   630.0\n\n\nPRESSURE    1.00  Atmosphere\n\n\nVOC REACTIVITY",
                    "    Initial emitted surface mix =  .00\n",
                    " SURFACE      O3  =  .000    VOC =  .000    NOX =  .000    CO  =  .000  PPM\n"
                    "  Height   O3 Aloft\n   1000.     .0000\n\n\n\n   Maximum",
                });
}

TEST_F(ScenarioCommands, TheCityIsEchoed) {
    expectLines(succeed(cat(kCity, "ISOP=CO=1.2; NODE=2; MAXT;<")).listing,
                {
                    " Solar Noon   1255\n Sunrise       547\n Sunset       2003\n",
                    " Hour       0       1       2       3       4       5       6       7       8\n"
                    "            9      10      11      12\n TEMP     293.1   295.1   297.6",
                    "     HC3      .200     .300     .300\n",
                    "\n SURFACE      CH4 = 1.80000 PPM\n\n ALOFT        VOC =  .030    NOX =  .002    CO  =  "
                    ".300  PPM\n",
                    "  VOC    14.50  .146  .124",  // 26 x 24.45 / (14.5 x 300 x 1.0)
                    "          Hour     1     2     3     4     5     6     7     8     9    10\n            "
                    "      11    12\n",
                    "  NOX           12.0  10.0   8.0   7.0   7.0   7.0   8.0   9.0  10.0   8.0\n            "
                    "     5.0   4.0\n",
                    cat("  HNO3    Rate", repeated(10, [](int) { return " 2.500"; }), "\n", X(14),
                        " 2.500 2.500 2.500 2.500\n"),
                });
}

TEST_F(ScenarioCommands, AnEmptyTitleOrCityEndsAtItsTerminator) {
    // With or without the "=", the terminator ends the text, and the next setting is read as a setting.
    for (const char* title : {"TITL=; TIME=0800,1400;", "TITL; TIME=0800,1400;"}) {
        const std::string listing = echoOf(title);
        EXPECT_THAT(listing, HasSubstr(" Time         800   TO   1400     Local Daylight Time\n")) << title;
        EXPECT_THAT(listing, Not(HasSubstr("TIME="))) << title;
    }
    // A title is text, and may begin with the "[" that would be a count behind another command.
    for (const char* title : {"TITL [Draft] base;", "TITL=[Draft] base;", "TITL[Draft] base;"}) {
        EXPECT_THAT(echoOf(title), HasSubstr(cat("[Draft] base", X(60), "\n"))) << title;
    }
    for (const char* place : {"PLAC=CITY= ; LAT=45.0; <", "PLAC=CITY; LAT=45.0; <"}) {
        expectLines(echoOf(place), {cat("Calculated for\n\n", X(33), "\n"), " Latitude      45.000\n"});
    }
    EXPECT_THAT(echoOf("TIME=0859,1459;"), HasSubstr(" Time         859   TO   1459 "));
}

TEST_F(ScenarioCommands, ADateIsADayOfItsMonthInWhateverOrderItIsGiven) {
    for (const auto& [place, date] : {
             std::pair{"PLAC=DAY=29; MONTH=2; YEAR=1992;<", "    2     29   1992"},
             {"PLAC=DAY=31; MONTH=12;<", "   12     31   1990"},
             {"PLAC=MONTH=1; DAY=31;< PLAC=MONTH=3;<", "    3     31   1990"},
         }) {
        EXPECT_THAT(echoOf(place), HasSubstr(cat(" Date     ", date, "   \n"))) << place;
    }
}

TEST_F(ScenarioCommands, UnitsAreConverted) {
    // 120 % at 373.15 K and .5 atm would be more water than air.
    const std::string listing = echoOf("MET=TEMP[3,F]=32,32,212; PRES[TORR]=380; RH[3]=50,120,10;<");
    EXPECT_THAT(numbersIn(after(listing, " TEMP  ")),
                testing::Pointwise(testing::DoubleNear(0.051), Numbers{273.15, 273.15, 373.15}));
    EXPECT_EQ(numberAfter(listing, "PRESSURE"), 0.5);
    EXPECT_EQ(numbersIn(after(listing, " RH (%)")), (Numbers{50, 100, 10}));
    EXPECT_NEAR(numberAfter(listing, "\n ppm   "), 6030, 1);

    // At 300 K, L is 5279.3 and saturated air holds 6030 exp(1.72982) ppm.
    const std::string humid = echoOf("MET=TEMP[1]=300; PRES[HG]=29.9213; RH[2]=100,120;<");
    EXPECT_THAT(numbersIn(after(humid, "\n ppm   ")),
                testing::Pointwise(testing::DoubleNear(2), Numbers{34007, 40808}));
    // Saturated air at 5 C over water and at -5 C over ice: 8.726 and 4.018 hPa in the tables.
    const std::string cold = echoOf("MET=TEMP[2,C]=5,-5; PRES=1; RH[2]=100,100;<");
    EXPECT_THAT(numbersIn(after(cold, "\n ppm   ")),
                testing::Pointwise(testing::DoubleNear(40), Numbers{8.726E6 / 1013.25, 4.018E6 / 1013.25}));
    expectLines(echoOf("MET=RH[1]=50;<"),
                {"default PLACE data.", "Default temperature used", "Default pressure used"});
}

TEST_F(ScenarioCommands, ASpeciesNamedAgainTakesThePlaceOfItsEarlierEntry) {
    const std::string listing = echoOf("BOUN=ALOF=P,.1, P,.2; INIT=P,.01, HC,.5, P,.02;<");
    EXPECT_THAT(listing, HasSubstr(" SURFACE      P   =  .02000 PPM\n"));
    EXPECT_THAT(listing, HasSubstr(" ALOFT        P   =  .20000 PPM\n"));
    EXPECT_EQ(occurrences(listing, " P   ="), 2);
}

/// A model with a class of this name, such as ISOPRENE_NITRATE1, whose first 12 characters are also those
/// of ISOPRENE_NITRATE2.
std::string withLongName(const std::string& name = "ISOPRENE_NITRATE1") {
    return replaced(tinyModel(name + " = P #0;"), "CNUM=HC=1;", cat("CNUM=HC=1, ", name, "=5;"));
}

TEST_F(ScenarioCommands, ANameOfTwelveCharactersOrTheWholeSpellingFindsTheSpecies) {
    for (const char* commands : {
             "BOUN=INIT=ISOPRENE_NITRATE1,.02;<",
             "BOUN=INIT=ISOPRENE_NIT,.02;<",
             "BOUN=INIT=ISOPRENE_NIT,.01, ISOPRENE_NITRATE1,.02;<",
             "BOUN=INIT=ISOPRENE_NITRATE1,.01, ISOPRENE_NIT,.02;<",
             "MASS[1]=ISOPRENE_NITRATE1[147],.02,0;<",
         }) {
        for (const char* tracked : {"ISOPRENE_NITRATE1", "ISOPRENE_NIT"}) {
            const Outcome outcome =
                succeed(cat(withLongName(), commands, "\nCALC=VOC=1;NOX=0;PRINT=AVG[1]=", tracked, ";<"));
            EXPECT_EQ(printedRows(outcome).at(0).at(4), 20) << commands << tracked;
            EXPECT_LE(occurrences(outcome.listing, " SURFACE      ISOP="), 1) << commands;
        }
    }
}

TEST_F(ScenarioCommands, ALongerNameThatIsNotTheMechanismsSpellingIsRefused) {
    // Only the first 12 characters of a name count, so ISOPRENE_NITRATE2 would be taken as ISOPRENE_NITRATE1
    // without a word, wherever it is read.
    const std::string one =
        "Species ISOPRENE_NITRATE2 is spelled ISOPRENE_NITRATE1 in the reactions; only the first 12 "
        "characters of a name count, so write it as they do, or by its first 12";
    const std::string calc = "\nCALC=VOC=1;NOX=0;<";
    expectRefusals(withLongName(), {
                                       {"BOUN=INIT=ISOPRENE_NITRATE2,.02;<" + calc, one},
                                       // two spellings in one list, before either is looked up
                                       {"BOUN=INIT=ISOPRENE_NITRATE1,.01, ISOPRENE_NITRATE2,.02;<",
                                        "Species ISOPRENE_NITRATE1 and ISOPRENE_NITRATE2 are one species"},
                                       {"BOUN=ALOF=ISOPRENE_NITRATE2,.02;<", one},
                                       {"BOUN=DEPO[1]=ISOPRENE_NITRATE2,1;<", one},
                                       {"BOUN=CDEP=ISOPRENE_NITRATE2,1;<", one},
                                       {"BOUN=REAC=ISOPRENE_NITRATE2,0,0,0;<", one},
                                       {"MASS[1]=ISOPRENE_NITRATE2[147],.02,0;<" + calc, one},
                                       {"BIOG=ISOPRENE_NITRATE2=1*P;<", one},
                                       {"BIOG=TERP=1*ISOPRENE_NITRATE2;<", one},
                                       {"CALC=VOC=1;NOX=0;PRINT=NAMES[1]=ISOPRENE_NITRATE2;<", one},
                                       {"CALC=VOC=1;NOX=0;PRINT=AVG[1]=ISOPRENE_NITRATE2;<", one},
                                       {"CALC=VOC=1;NOX=0;PRINT=CDUMP[1]=ISOPRENE_NITRATE2;<", one},
                                       {"CALC=VOC=1;NOX=0;FILE=ISOPRENE_NITRATE2;<", one},
                                       {"ISOP=NODE=2;PLOT=ISOPRENE_NITRATE2;<", one},
                                       {"IREA=VOC=1;NOX=.1;SPEC=ISOPRENE_NITRATE2;<", one},
                                   });
    // A name is kept as written, so a mechanism read later is held to it too, and gives no share to a class
    // that is another species.
    const std::string other =
        cat(replaced(mechanismWith("O3 + NO = NO2 #25; HC = P #1E-3; ISOPRENE_NITRATE2 = #0;"), "CNUM=HC=1;",
                     "CNUM=HC=1, ISOPRENE_NITRATE2=5;"),
            "ZENI=L1=.5,.5,.5,.5,.5,.5,.5,.5,.5,.5;<");
    expectRefusals(withLongName(),
                   {
                       {cat("BOUN=INIT=ISOPRENE_NITRATE1,.02;<\n", other, calc),
                        "Species ISOPRENE_NITRATE1 is spelled ISOPRENE_NITRATE2 in the reactions"},
                       {cat("BOUN=REAC=HC,.5,1,1, ISOPRENE_NITRATE1,.5,0,0;<\n", other, calc),
                        "This species is not defined as VOC: ISOPRENE_NIT\n"},
                   });
    succeed(cat(withLongName(), "BOUN=REAC=HC,.5,1,1, ISOPRENE_NIT,.5,0,0;<\n", other, calc));
}

TEST_F(ScenarioCommands, ASpeciesThatTheModelHoldsTakesNoAmountNorVelocity) {
    // O2, N2, H2O and M are held at their levels whatever a list gives them: INIT=O2,0 would be echoed and
    // the run would go on at 209460 ppm.
    const std::string calc = "\nCALC=VOC=1;NOX=0;<";
    expectRefusals(
        tinyModel("O3P + O2 + M = O3 #1E-5; O1D + N2 = O3P #1; O1D + H2O = #1;"),
        {
            {"BOUN=INIT=O2,0;<", " ERR:  Cannot INIT O2 - The model holds it at 209460 ppm"},
            {"BOUN=INIT=N2,1;<", " ERR:  Cannot INIT N2 - The model holds it at 780840 ppm"},
            {"BOUN=INIT=M,1;<", " ERR:  Cannot INIT M - The model holds it at 1000000 ppm"},
            {"BOUN=INIT=H2O,1;<", " ERR:  Cannot INIT H2O - Use either BACK or MET"},
            {"BOUN=ALOF=O2,.1;<", " ERR:  Cannot ALOF O2 - The model holds it at 209460 ppm"},
            {"BOUN=ALOF=H2O,1E4;<", " ERR:  Cannot ALOF H2O - The model holds it at the water of MET"},
            {"BOUN=ALOF=M,1;<", " ERR:  Cannot ALOF M - The model holds it at 1000000 ppm"},
            {"BOUN=DEPO[2]=N2,1,1;<", " ERR:  Cannot DEPO N2 - The model holds it at 780840 ppm"},
            {"BOUN=CDEP=P,1, M,1;<", " ERR:  Cannot CDEP M - The model holds it at 1000000 ppm"},
            {"BOUN=CDEP=H2O,1;<", " ERR:  Cannot CDEP H2O - The model holds it at the water of MET"},
            {"MASS[1]=O2[32],1,0;<" + calc, " ERR:  Cannot MASS O2 - The model holds it at 209460 ppm"},
            {"BIOG=AIR=.2*O2+.8*N2;<", " ERR:  Cannot BIOG O2 - The model holds it at 209460 ppm"},
        });
    // A mechanism without O2 would take INIT's amount nowhere.
    expectRefusals(tinyModel(),
                   {
                       {"BOUN=INIT=O2,0;<", " ERR:  Cannot INIT O2 - The model holds it at 209460 ppm"},
                       {"BOUN=ALOF=O2,.1;<", "Tried to read unknown species: O2"},
                   });
}

TEST_F(ScenarioCommands, TheLimitsOfTheWeatherThemselvesRun) {
    // The lowest mixed layer, the hottest and the coldest air, and the most water short of the whole air.
    expectLines(echoOf("MET=MIXI[2]=10,10.5; TEMP[2,C]=100,-123.15; WATER[1]=999999;<"),
                {" Height    10.0    10.5\n", " TEMP     373.1   150.0\n", " ppm    999999.\n"});
    expectLines(echoOf("MET=DILU=MHI,10,MHF,10;<"),
                {" Inversion Heights     Initial    10.     Final        10.\n"});
    // Those of the pressure, and the most ozone that the air brings, also as far beyond them as the digits
    // that a refusal shows do not tell.
    for (const char* limits :
         {"MET=PRES=.3;< BOUN=TRAN=O3SU,.5;<", "MET=PRES=.2996;< BOUN=TRAN=O3SU,.5000001;<",
          "MET=PRES=.2996;< BOUN=TRAN=O3SU,.50004;<"}) {
        expectLines(echoOf(limits), {"PRESSURE     .30  Atmosphere", " SURFACE      O3  =  .500 "});
    }
    for (const char* limit : {"MET=PRES=1.2;<", "MET=PRES=1.2004;<", "MET=PRES[TORR]=912.3;<"}) {
        expectLines(echoOf(limit), {"PRESSURE    1.20  Atmosphere"});
    }
}

TEST_F(ScenarioCommands, HumidityIsConvertedAtTheTemperaturesInForce) {
    // Saturated air holds 6030 exp(1.72982) ppm at 300 K, and 6030 ppm at 273.15 K, whatever the order of the
    // items and whichever MET command gave the temperatures: a later one converts the humidity again.
    for (const auto& [commands, defaults] : {
             std::pair{"MET=TEMP[2]=300,273.15; PRES[HG]=29.9213; RH[2]=100,100;<", false},
             {"MET=RH[2]=100,100; PRES[HG]=29.9213; TEMP[2]=300,273.15;<", false},
             {"MET=TEMP[2]=300,273.15; PRES[HG]=29.9213;< MET=RH[2]=100,100;<", false},
             {"MET=RH[2]=100,100;< MET=TEMP[2]=300,273.15; PRES[HG]=29.9213;<", true},
             {"MET=RH[2]=100,100; TEMP[2]=250,250; PRES=.5;< MET=TEMP[2]=300,273.15; PRES[HG]=29.9213;<",
              false},
         }) {
        const Outcome outcome = succeed(cat(tinyModel("H2O + A = B #0;"), commands, "\nCALC=VOC=1;<"));
        EXPECT_THAT(numbersIn(after(outcome.listing, "\n ppm   ")),
                    testing::Pointwise(testing::DoubleNear(2), Numbers{34007, 6030}))
            << commands;
        EXPECT_EQ(outcome.console.find("Default") != std::string::npos, defaults) << commands;
    }
    const std::string console =
        succeed(cat(tinyModel("H2O + A = B #0;"), "MET=PRES=1;< MET=RH[1]=50;<")).console;
    EXPECT_THAT(console, HasSubstr("Default temperature used"));
    EXPECT_THAT(console, Not(HasSubstr("Default pressure used")));
}

TEST_F(ScenarioCommands, TheEchoShowsTheTablesInUse) {
    const std::string listing = echoOf(
        "MET=MIXI[2]=400,500; TEMP[2]=290,295; RH[1]=50;< MET=DILU=MHI,600,MHF,900,TIN,1000,TFI,1200; "
        "WATER[1]=1E4;<");
    EXPECT_THAT(listing, Not(HasSubstr("RELATIVE HUMIDITY")));
    expectLines(listing, {" Hour     1000    1100    1200\n Height   600.0", "   900.0\n",
                          " TEMP     290.0   295.0\n"});
    expectLines(echoOf("TIME=2200,0100; BOUN=DEPO[2]=O3,.5,.6 VOC,1 2;<"),
                {"  O3      Rate  .500  .600  .000  .000  .000\n  VOC     Rate 1.000 2.000"});
}

TEST_F(ScenarioCommands, TheEchoShowsANegativeHourAsTheZeroThatRuns) {
    expectLines(echoOf("TIME=0800,1200; BOUN=DEPO[5]=P,0.5,0,1.0,-0.5,0.3; CDEP=HC,-.2;<"),
                {"  P       Rate  .500  .000 1.000  .000  .300  .000\n"
                 "  HC      Rate  .000  .000  .000  .000  .000  .000\n"});
    expectLines(echoOf("EMIS[3]=VOC,.1,-.2,.3; NOX,-1,.5,0;<"),
                {"  VOC           .100  .000  .300\n  NOX           .000  .500  .000\n"});
    // 5 kg/km2 of a weight of 30 in 510 m of 0.1 ppm is 5 x 24.45 / (30 x 510 x 0.1) of it.
    expectLines(echoOf("MASS[3]=VOC,1,26,-22,18; P[30],.1,-5,5,0;<"),
                {"  P      30.00  .000  .080  .000\n",
                 "  VOC           26.0    .0  18.0\n  P               .0   5.0    .0\n"});
}

TEST_F(ScenarioCommands, ThePlaceAndTheDatePutTheSunWhereAnAlmanacHasIt) {
    struct Place {
        std::string city;
        std::string items;
        int noon;
        double zenithAtNoon;  ///< the latitude less the declination
    };
    for (const auto& [city, items, noon, zenithAtNoon] : std::vector<Place>{
             {"Delhi", "LAT=28.61; LON=-77.21; TZ=5.5; Y=2001; M=6; D=21;", 1223, 28.61 - 23.44},
             {"Madrid", "LAT=40.42; LON=3.7; TZ=-2; Y=2001; M=6; D=21;", 1416, 40.42 - 23.44},
             {"Sydney", "LAT=-33.87; LON=-151.21; TZ=10; Y=2004; M=9; D=3;", 1154, 33.87 + 7.5},
         }) {
        const std::string listing =
            succeed(cat(tinyModel(), "PLAC=CITY=", city, ";", items, "< TIME=", std::to_string(noon),
                        ",1500; ISOP=NODE=2;MAXT;< CALC=VOC=0;NOX=0;PRINT[HV];<"))
                .listing;
        EXPECT_THAT(listing, HasSubstr(cat("for\n\n", X(9), city)));
        EXPECT_NEAR(numberAfter(listing, "Solar Noon"), noon, 1) << city;
        EXPECT_NEAR(numberAfter(listing, "ZENITH ANGLE is"), zenithAtNoon, 0.15) << city;
    }
}

TEST_F(ScenarioCommands, TheTimingShowsWhereTheCurveThatRunsRises) {
    // At midsummer in the city the sun is one degree high before 0600, so the rise begins at TIN or at 0600,
    // whichever is later, also where that comes before the start of the run; the heights are those of the
    // hours that the run has, beginning with the one that it starts at.
    struct Case {
        const char* commands;
        double start;
        double stop;
        double firstHour;
    };
    for (const auto& [commands, start, stop, firstHour] :
         {Case{"MET=DILU=TIN,0600;<", 600, 1500, 800},
          {"MET=DILU=TIN,8;<", 600, 1500, 800},
          {"MET=DILU=TIN,0930;<", 930, 1500, 900},
          {"TIME=0700,1800; MET=DILU=TIN,0600;<", 600, 1500, 700},
          {"TIME=1600,1800; MET=DILU=TFI,1000;<", 800, 1000, 1600},
          {"TIME=2300,0600; MET=DILU=TIN,0800;<", 800, 1500, 2300}}) {
        const std::string listing = succeed(cat(tinyModel(), "MET=DILU=MHI,300,MHF,1100;<", commands,
                                                "CALC=VOC=1;NOX=0;PRINT=AVG[1]=O3;<"))
                                        .listing;
        const std::string echo = after(listing, " Timing");
        EXPECT_EQ(numberAfter(echo, "Start"), start) << commands;
        EXPECT_EQ(numberAfter(echo, "Stop"), stop) << commands;
        const std::string table = after(echo, "MIXING Heights");
        EXPECT_EQ(numbersIn(after(table, " Hour ")).at(0), firstHour) << commands;
        EXPECT_EQ(numberAfter(table, " Height"), numberAfter(listing, "Initial MIXING HEIGHT is:"))
            << commands;
    }
}

TEST_F(ScenarioCommands, TheRiseWaitsForTheSunOfTheDayThatIsRun) {
    // In December the sun is one degree high 286 minutes before the noon of 1251; the curve goes by fifth
    // minutes. It ends, before TFI, 0.7 of a day later: the day of 558 minutes at 38.6 degrees north.
    const std::string listing = echoOf("MET=DILU=TIN,0500;< TIME=0500,1800; PLAC=MONTH=12;<");
    const int start = static_cast<int>(numberAfter(after(listing, "Timing"), "Start"));
    EXPECT_NEAR(start, 805, 5);
    const int stop = static_cast<int>(numberAfter(listing, "Stop"));
    EXPECT_NEAR(minutesOf(stop) - minutesOf(start), 0.7 * 558, 1);
}

TEST_F(ScenarioCommands, TheRiseEndsWhereTheCurveDoesIfThatComesBeforeTfi) {
    // On 15 January the sun is one degree high in the city at 0708 standard time, so the curve starts at
    // 0710; the day at 38.6 degrees north is 577 minutes long, and 0.7 of it later, at 1354, the curve ends.
    std::string firstEcho;
    std::string firstPeak;
    for (const char* TFI : {"1400", "1500", "1700"}) {
        const Outcome outcome =
            succeed(cat(kCity, "PLAC=TZ=8; MONTH=1; DAY=15;< MET=DILU=TFI,", TFI, ";<", kCityCalc, "<"));
        const std::string echo = after(outcome.listing, " Timing");
        EXPECT_NEAR(numberAfter(echo, "Start"), 800, 0) << TFI;
        const double stop = numberAfter(echo, "Stop");
        EXPECT_NEAR(stop, 1354, 1) << TFI;

        // The heights table ends with the first hour at MHF, the one after the stop.
        const std::string table = after(echo, "MIXING Heights");
        const Numbers hours = numbersIn(after(table, " Hour "));
        const Numbers heights = numbersIn(after(table, " Height"));
        ASSERT_EQ(hours.size(), heights.size()) << TFI;
        EXPECT_EQ(hours.back(), 1400) << TFI;
        EXPECT_EQ(heights.back(), 1100) << TFI;
        EXPECT_LT(heights[heights.size() - 2], 1100) << TFI;
        EXPECT_LT(hours[hours.size() - 2], stop) << TFI;

        const std::string heightsEcho = echo.substr(0, echo.find("TEMPERATURE"));
        const std::string peak = after(outcome.console, "ave O3   =").substr(0, 30);
        if (firstEcho.empty()) {
            firstEcho = heightsEcho;
            firstPeak = peak;
        }
        EXPECT_EQ(heightsEcho, firstEcho) << TFI;
        EXPECT_EQ(peak, firstPeak) << TFI;
    }
}

TEST_F(ScenarioCommands, ATimeZoneIsCutTowardsZero) {
    // London in summer, the Chatham Islands in summer (UTC+13:45) and Delhi.
    for (const auto& [place, shown] :
         {std::pair{"LON=0.13;TZ=-1", -1}, {"LON=176.5;TZ=-13.75", -13}, {"LON=-77.21;TZ=5.5", 5}}) {
        EXPECT_EQ(numberAfter(echoOf(cat("PLAC=", place, ";<")), "Time Zone"), shown);
    }
}

TEST_F(ScenarioCommands, EveryRealZoneRunsHoweverFarFromItsMeridian) {
    // The noon by the clock is 1200 + 4 minutes for each degree west - the clock's offset from universal time
    // - the equation of time of the almanac: -14.2 minutes on 11 February, -6.5 on 26 July, +16.4 on 3
    // November, -3.2 on 1 January, -9.1 on 15 January.
    struct Place {
        std::string name;
        std::string items;
        int noon;
    };
    for (const auto& [name, items, noon] : std::vector<Place>{
             // 1200 - 303.96 min + 8 h + 14.2 min: the far west of China keeps Beijing's clock.
             {"Kashgar", "LAT=39.47; LON=-75.99; TZ=8; M=2; D=11;", 1510},
             // 1200 + 661.64 min - 8 h + 6.5 min, on Alaska's daylight time.
             {"Nome", "LAT=64.5; LON=165.41; TZ=8; M=7; D=26;", 1508},
             // 1200 + 33.64 min + 2 h + 6.5 min: the west of Spain on central European summer time.
             {"A Coruna", "LAT=43.37; LON=8.41; TZ=-2; M=7; D=26;", 1440},
             // 1200 + 87.76 min + 14.2 min, on universal time all year.
             {"Reykjavik", "LAT=64.15; LON=21.94; TZ=0; M=2; D=11;", 1342},
             // 1200 + 629.88 min + 14 h - 16.4 min, a day ahead of Hawaii across the date line.
             {"Kiritimati", "LAT=1.87; LON=157.47; TZ=-14; M=11; D=3;", 1213},
             // 1200 + 687.04 min + 13 h + 3.2 min.
             {"Apia", "LAT=-13.83; LON=171.76; TZ=-13; M=1; D=1;", 1230},
             // 1200 + 282.68 min - 3 h + 9.1 min, on Chile's summer time.
             {"Santiago", "LAT=-33.45; LON=70.67; TZ=3; M=1; D=15;", 1352},
             // 1200 - 427.36 min + 5 h - 16.4 min, at a station in the Antarctic under the midnight sun.
             {"Vostok", "LAT=-78.46; LON=-106.84; TZ=5; M=11; D=3;", 936},
             // 1200 - 537.16 min + 8 h - 16.4 min: the far east of China.
             {"Fuyuan", "LAT=48.36; LON=-134.29; TZ=8; M=11; D=3;", 1046},
             // 1200 - 691.6 min - 9 h + 6.5 min: west of the date line on Alaska's daylight time, the one
             // clock east of Greenwich that is behind universal time.
             {"Attu", "LAT=52.9; LON=-172.9; TZ=-9; M=7; D=26;", 1535},
         }) {
        const std::string listing = succeed(cat(tinyModel(), "MET=MIXI[1]=1000;< PLAC=CITY=", name, ";",
                                                items, "< ISOP=NODE=2;MAXT;< CALC=VOC=0;NOX=0;<"))
                                        .listing;
        EXPECT_NEAR(minutesOf(static_cast<int>(numberAfter(listing, "Solar Noon"))), minutesOf(noon), 1)
            << name;
    }
}

TEST_F(ScenarioCommands, ASolarNoonThatNoPlaceHasIsRefused) {
    const std::string rule =
        ", but every place has it between 0900 and 1700; TZ is the hours that the clock is behind universal "
        "time (ahead of it where LON is below 0)";
    // The study refuses it, once every PLAC before it has been read.
    const std::string study = " CALC=VOC=0;NOX=0;<";
    expectRefusals(
        tinyModel(),
        {
            // The city with UTC-7 as a clock's offset is written: 1255 less 14 hours.
            {"PLAC=LON=118.25; TZ=-7;<" + study, cat("PLAC LON= 118.25 and TZ= -7.00 put solar noon at 0255",
                                                     rule, ": TZ=  7.00 puts it at 1255")},
            // Beijing on UTC+8 the same way: 1200 - 465.6 min - 8 h + 1.7 min, and with TZ=8 16 hours
            // earlier.
            {"PLAC=LAT=39.9; LON=-116.4; TZ=-8;<" + study,
             cat("PLAC LON=-116.40 and TZ= -8.00 put solar noon at 2016", rule,
                 ": TZ=  8.00 puts it at 1216")},
            // No TZ of either sign mends a longitude east of Greenwich written as west: 1200 + 402 min + 1.7.
            {"PLAC=LON=100.5; TZ=0;<" + study,
             cat("PLAC LON= 100.50 and TZ=   .00 put solar noon at 1844", rule, ", and LON is degrees west")},
            // 1200 - 480 min + 5 h comes 16.4 minutes early on 3 November, whatever gives the date and when.
            {"PLAC=TZ=5; MONTH=11; DAY=3; LON=-120;<" + study, "put solar noon at 0844"},
            {"PLAC=LON=-120; TZ=5;< PLAC=MONTH=11; DAY=3;<" + study, "put solar noon at 0844"},
            {"PLAC=MONTH=11; DAY=3;< PLAC=TZ=5;LON=-120;<" + study, "put solar noon at 0844"},
            // A zone of 10 hours of the wrong sign east of Greenwich puts the noon 20 hours away, 4 hours
            // from the true one, within the bounds: 1200 - 604.8 min + 10 h + 9.1 min on 15 January with
            // TZ=10.
            {"PLAC=LAT=-33.87; LON=-151.2; TZ=-10; MONTH=1; DAY=15;<" + study,
             cat("PLAC LON=-151.20 and TZ=-10.00 put the clock behind universal time, but east of Greenwich "
                 "every ",
                 "clock is ahead of it; TZ is the hours that the clock is behind universal time (ahead of it "
                 "where ",
                 "LON is below 0): TZ= 10.00 puts solar noon at 1204")},
            // Berlin as UTC+1 is written where LON is west: 1200 - 53.6 min + 1 h + 1.7 min with TZ=1.
            {"PLAC=LAT=52.52; LON=-13.4; TZ=-1;<" + study, "TZ=  1.00 puts solar noon at 1208"},
        });
    // In June it comes 1.7 minutes late.
    EXPECT_EQ(numberAfter(succeed(cat(tinyModel(), "PLAC=LON=-120; TZ=5;< ISOP=NODE=2;MAXT;<")).listing,
                          "Solar Noon"),
              902);
    // At the South Pole the sun stands as high all day, whatever the clock.
    succeed(cat(tinyModel(), "PLAC=LAT=-90; LON=0; TZ=-12; MONTH=12;<", study));
    // London given in two PLACs, the first of which would put the noon at 0500 with the city's TZ of 7:
    // 1200 + 0.52 min + 1.7 min.
    EXPECT_EQ(
        numberAfter(
            succeed(cat(tinyModel(), "PLAC=LAT=51.5; LON=0.13;< PLAC=TZ=0;< ISOP=NODE=2;MAXT;<")).listing,
            "Solar Noon"),
        1202);
}

TEST_F(ScenarioCommands, MassesComeBackAsGivenEveryTime) {
    const std::string mass = "MASS[2]=VOC,1,10,20;< CALC=VOC=1;<";
    for (const char* heights : {"MET=MIXI[2]=250,900;<", "TIME=1000,1800; MET=DILU=MHI,250,MHF,900;<"}) {
        const std::string listing = succeed(cat(tinyModel(), heights, mass, mass)).listing;
        EXPECT_EQ(occurrences(listing, "  VOC    14.50  .067  .135\n"), 2) << heights;
        EXPECT_EQ(occurrences(listing, "  VOC           10.0  20.0\n"), 2) << heights;
    }
}

TEST_F(ScenarioCommands, MassesBecomeFractionsOfTheAirOfTheRun) {
    // 10 and 20 kg/km2 of VOC, 14.5 g per mole of carbon, in 250 m of air at 298.15 K and 1 atm are .067 and
    // .135 of 1 ppmC; at .5 atm, twice that. The masses are echoed as given.
    const std::string mass = "MASS[2]=VOC,1,10,20;<";
    const std::string heights = "MET=MIXI[2]=250,900;<";
    for (const auto& [commands, fractions] : {
             std::pair{heights + mass, ".067  .135"},
             {mass + heights, ".067  .135"},
             {cat(mass, heights, "MET=PRES[ATM]=.5;<"), ".135  .270"},
         }) {
        const std::string listing = succeed(cat(tinyModel(), commands, "CALC=VOC=1;<")).listing;
        EXPECT_THAT(listing, HasSubstr(cat("  VOC    14.50  ", fractions, "\n"))) << commands;
        EXPECT_THAT(listing, HasSubstr("  VOC           10.0  20.0\n")) << commands;
    }
}

TEST_F(ScenarioCommands, ABiogenicMixtureActsOnlyThroughAGroupOfItsName) {
    const auto initial = [](const std::string& commands) {
        const Outcome outcome = succeed(cat(tinyModel("A = B #0;"), "BIOG=TERP=.25*A+.75*B;<", commands,
                                            "\nCALC=VOC=1;NOX=0;PRINT=AVG[3]=A,B,P;<"));
        EXPECT_THAT(outcome.listing, HasSubstr(" TERP =   .25*A    +   .75*B    + \n"));
        const Numbers row = printedRows(outcome).at(0);
        return Numbers(row.begin() + 4, row.end());
    };
    EXPECT_EQ(initial("MASS[1]=TERP[136],.02,0;<"), (Numbers{5, 15, 0}));
    EXPECT_EQ(initial("MASS[1]=TERP[136],.02,0;< CALC=VOC=1;< MASS[1]=P[30],.02,0;<"), (Numbers{0, 0, 20}));
}

TEST_F(ScenarioCommands, MassTellsApartNamesThatBeginAlike) {
    const std::vector<std::pair<std::string, Numbers>> cases{
        {"MASS[1]=ISOPN[147],.02,0;", {0, 20}},
        {"MASS[1]=ISOP[68],.01,0; ISOPN[147],.02,0;", {10, 20}},
        {"MASS[1]=ISOPRENE[68],.01,0;", {10, 0}},
        {"BIOG=TREE1=1*ISOP; TREE2=1*ISOPN;< MASS[1]=TREE1[68],.01,0;", {10, 0}},
        {"BIOG=FOREST=1*ISOPN;< MASS[1]=FORE[147],.02,0;", {0, 20}},
        {"BIOG=ISOPMIX=1*ISOPN;< MASS[1]=ISOP[68],.01,0;", {10, 0}},
    };
    for (const auto& [commands, ppb] : cases) {
        const Numbers row = printedRows(succeed(cat(tinyModel("ISOP = ISOPN #0;"), commands,
                                                    "<\nCALC=VOC=1;NOX=0;PRINT=AVG[2]=ISOP,ISOPN;<")))
                                .at(0);
        EXPECT_EQ(Numbers(row.begin() + 4, row.end()), ppb) << commands;
    }
}

TEST_F(ScenarioCommands, RelativeLightTablesScaleTheFirst) {
    // R2 is a ratio to the L1 in use, .6 then .3, wherever that was given: 2 x .1 x .6 = .12, and
    // 2 x .5 x .3 = .3 at the last angle.
    const std::string L1 = "L1=.6,.6,.6,.6,.6,.3,.3,.3,.3,.3;";
    const std::string R2 = "R2=.1 .1 .1 .1 .1 .1 .1 .1 .1 .5;";
    const std::string dim = "L1=.8 .8 .8 .8 .8 .8 .8 .8 .8 .8;";
    for (const std::string& tables :
         {cat(L1, " L9=1 1 1 1 1 1 1 1 1 1; ", R2), cat(dim, R2, L1), cat(dim, L1, R2)}) {
        const Outcome outcome =
            succeed(cat("MECH[CM];CNUM=HC=1;REAC; NO2 = NO + O3 #1/L1; HC = #2/R2;|\nZENI=", tables,
                        "<\nBOUN=REAC=HC,1,1,1;< CALC=VOC=1;NOX=0;<"));
        EXPECT_THAT(outcome.console, HasSubstr("Note: Converting photorates to 1/sec!!"));
        expectLines(outcome.listing,
                    {"No.            0       10       20       30       40\n              50       60",
                     "  1  NO2   6.00E-01 6.00E-01 6.00E-01 6.00E-01 6.00E-01\n"
                     "           3.00E-01 3.00E-01 3.00E-01 3.00E-01 3.00E-01\n",
                     "  2  HC    1.20E-01 1.20E-01 1.20E-01 1.20E-01 1.20E-01\n"
                     "           6.00E-02 6.00E-02 6.00E-02 6.00E-02 3.00E-01\n\n"});
    }
}

TEST_F(ScenarioCommands, EveryColumnOfSharesIsTested) {
    // A deficit in one column does not hide an excess in another, and each deficit is warned of.
    const std::string listing = echoOf("BOUN=REAC=HC,.9,.5,.99;<");
    EXPECT_THAT(listing, HasSubstr(" WARNING!  Reactivity fractions for INITIAL total to less than 1.00.\n"));
    EXPECT_THAT(listing, HasSubstr(" WARNING!  Reactivity fractions for  ALOFT  total to less than 1.00.\n"));
    EXPECT_THAT(listing, Not(HasSubstr("SURFACE total")));
    EXPECT_THAT(echoOf("BOUN=REAC=HC,.99,1.01,.99;<"), Not(HasSubstr("WARNING")));
    // Shares written as percentages would put 20 times the VOC given in the air.
    expectRefusals(tinyModel(),
                   {{"BOUN=REAC=HC,20,1,1;<", " ERROR - INITIAL reactivities total over 1.00:    20.000"},
                    {"BOUN=REAC=HC,.9,1.5,1.5;<", " ERROR - ALOFT reactivities total over 1.00"},
                    {"BOUN=REAC=HC,.5,.5,1.02;<", " ERROR - SURFACE reactivities total over 1.00"}});
}

TEST_F(ScenarioCommands, SharesThatAddUpToTheLimitsInDecimalPass) {
    // Added in single precision, .09 + .12 + ... + .33 makes 1.0100001 and .02 + .07 + ... + .18 makes
    // 0.98999995, though they are 1.01 and 0.99 as written.
    const std::string model =
        "MECH; CNUM=A=1, B=1, C=1, D=1, E=1, F=1, G=1; REACTIONS;\nNO2 = NO + O3 #1.0/L1;\n"
        "A + B + C = #0;\nD + E = #0;\nF + G = #0;\n|\nZENI=L1=.5,.5,.5,.5,.5,.5,.5,.5,.5,.5;<\n";
    const auto shares = [](const std::array<const char*, 7>& initial) {
        return cat("BOUN=REAC=A,", initial[0], ",1,1, B,", initial[1], ",0,0, C,", initial[2], ",0,0, D,",
                   initial[3], ",0,0, E,", initial[4], ",0,0, F,", initial[5], ",0,0, G,", initial[6],
                   ",0,0;<\n");
    };
    const auto listing = [&](const std::string& commands) {
        return succeed(cat(model, commands, "CALC=VOC=1;NOX=0;<")).listing;
    };
    EXPECT_THAT(listing(shares({".09", ".12", ".01", ".11", ".05", ".30", ".33"})),
                Not(HasSubstr("WARNING")));
    EXPECT_THAT(listing(shares({".02", ".07", ".52", ".14", ".03", ".03", ".18"})),
                Not(HasSubstr("WARNING")));
    EXPECT_THAT(listing(shares({".02", ".07", ".52", ".14", ".03", ".03", ".17"})),
                HasSubstr("fractions for INITIAL total to less than 1.00"));
    expectRefusals(model, {{shares({".09", ".12", ".01", ".11", ".05", ".30", ".34"}),
                            " ERROR - INITIAL reactivities total over 1.00:     1.020"}});
}

TEST_F(ScenarioCommands, TheReactivityTotalsAreThoseOfTheSharesInUse) {
    // A class that is not named keeps its shares, and one named twice has the last ones.
    const std::string model =
        "MECH [PPM]; CNUM=HC=1, HD=2; REACTIONS;\nNO2 = NO + O3 #1.0/L1;\nHC + HD = #0;\n|\n"
        "ZENI=L1=.5,.5,.5,.5,.5,.5,.5,.5,.5,.5;<\nBOUN=REAC=HC,.5,.5,.5, HD,.5,.5,.5;<\n";
    const auto listing = [&](const std::string& commands) {
        return succeed(cat(model, commands, "CALC=VOC=1;NOX=0;<")).listing;
    };
    EXPECT_THAT(listing("BOUN=REAC=HD,.5,.5,.5;<"), Not(HasSubstr("WARNING")));
    EXPECT_THAT(listing("BOUN=REAC=HC,.2,.5,.5, HC,.5,.5,.5;<"), Not(HasSubstr("WARNING")));
    EXPECT_THAT(listing("BOUN=REAC=HD,.3,.5,.5;<"),
                HasSubstr("fractions for INITIAL total to less than 1.00"));
    expectRefusals(model,
                   {{"BOUN=REAC=HD,1,.5,.5;<", " ERROR - INITIAL reactivities total over 1.00:     1.500"},
                    {"BOUN=REAC=HD,.5,1,.5;<", " ERROR - ALOFT reactivities total over 1.00"},
                    {"BOUN=REAC=HC,.5,.5,1;<", " ERROR - SURFACE reactivities total over 1.00"}});
}

TEST_F(ScenarioCommands, FaultsAreNamed) {
    const auto many = [](int n, const std::string& entry) {
        return listOf(n, ",", [&](auto) { return entry; });
    };
    const std::string calc = "CALC=VOC=1;NOX=0;<";
    const std::string noSunrise =
        "DILU has no valid scaling: the sun does not rise 1 degree high from 0400 to 2400 that day, so "
        "DILU has no curve; use MIXI\nBad Exit";
    expectRefusals(
        tinyModel(),
        {
            {"PLAC=MONTH=13;<", "month must be from 1 to 12"},
            {"PLAC=DAY=0;<", "day must be from 1 to 31"},
            {"PLAC=LAT=-90.5;<", "LAT must be from -90 to 90"},
            {"PLAC=LON=1E38;<", "LON must be from -360 to 360"},
            {"PLAC=TZ=1E38;<", "TZ must be from -24 to 24"},
            {"PLAC=YEAR=1E10;<", "too large for an integer"},
            {"PLAC=CITY=A name of twenty-five chr;<", "City can be upto 24 chr"},
            {"PLAC=CITY=Milan\nLAT=45;<", "City can be upto 24 chr"},
            {"PLAC=CITY=Milan LAT=45.46; LON=-9.19;<", "City cannot hold \"=\", Check for missing \";\""},
            {"PLAC=DAY=31; MONTH=6;<", "PLAC day must be from 1 to 30"},
            {"PLAC=MONTH=2; DAY=29; YEAR=1990;<", "PLAC day must be from 1 to 28"},
            {"PLAC=MONTH=1; DAY=31;< PLAC=MONTH=4;<", "PLAC day must be from 1 to 30"},
            {"TIME=-1,1200;", "start time must be from 0 to 2400"},
            {"TIME=0800,3201;", "run length in minutes must be from 1 to 1440"},
            {"TIME=0860,1400;", "TIME start time must have 00 to 59 minutes"},
            {"TIME=0800,1375;", "TIME end time must have 00 to 59 minutes"},
            {"MET=DILU=TIN,0760;<", "DILU clock time TIN must have 00 to 59 minutes"},
            {"MET=DILU=TFI,1299.5;<", "DILU clock time TFI must have 00 to 59 minutes"},
            {"ZENI=L2=1,1,1,1,1,1,1,1,1,1;<",
             " Zenith angle file does not have photo-rate label: L  1 for Rxn   1\n"},
            {"ZENI=L1=1,1,1,1,1,1,1,1,1,1 L2=1,1,1,1,1,1,1,1,1,1;<", "Missing \";\" in photo rates"},
            {"ZENI=L1=1,1,1,1,1,1,1,1,1;<",
             "The ZENI table L1 has 9 values, but a ZENI table needs 10, one for each zenith angle"},
            {"ZENI=L1=1,1,1,1,1;1,1,1,1,1;<", "The ZENI table L1 has 5 values, but"},
            {"ZENI=L1=1,1,1,1,1,1,1,1,1,1; R2=1,1,1,1,1,1,1,1,1 1 1;<",
             "The ZENI table R2 has more than 10 values, but a ZENI table needs 10"},
            // No light makes a rate negative: a sign typed in error, run together in the reference table.
            {"ZENI=L1=.54,.53,.52,.50,-.46,.41,.35,.25,.13,.01;<",
             "ZENI table L1 at 40 degrees must not be negative"},
            {"ZENI=L1=1,1,1,1,1,1,1,1,1,-1E-9;<", "ZENI table L1 at 86 degrees must not be negative"},
            {"ZENI=L3=-1,1,1,1,1,1,1,1,1,1;<", "ZENI table L3 at 0 degrees must not be negative"},
            {"BOUN=RAEC=HC,1,1,1;<", "Bad command in BOUNDARY, word was: RAEC"},
            {"BOUN=REAC=NO,1,1,1;<", "This species is not defined as VOC: NO"},
            {"BOUN=REAC=HC,1,1.5,1;<", " ERROR - ALOFT reactivities total over 1.00"},
            {"BOUN=TRAN=O3AL,.08,1000,VOCS,0;<", "O3 aloft too large, format is Ht, O3value"},
            {"BOUN=TRAN=O3AL,0,.04 .07,2000,VOCS,0;<", "O3 aloft too large, format is Ht, O3value"},
            {cat("BOUN=TRAN=O3AL,", listOf(11, "", [](const std::string& i) { return i + ",.1"; }),
                 ",COSU,0;<"),
             "Must increase MaxLevel in comm1."},
            {"BOUN=TRAN=O3AL,600,.1 900,.1,COSU,0;<" + calc, "Error setting OZALOFT in Diffun."},
            {"BOUN=IFRAC=25;<", "IFRAC must be from 0 to 1"},
            {"BOUN=EFRAC=-.1;<", "EFRAC must be from 0 to 1"},
            {"BOUN=REAC=HC,1,1,-1;<", "REAC share of HC must not be negative"},
            {"BOUN=INIT=P,-1;<", "INIT amount of P must not be negative"},
            {"BOUN=ALOF=P,-1;<", "ALOF amount of P must not be negative"},
            // Nor can the air bring a negative amount at the surface, nor more ozone than it holds.
            {"BOUN=TRAN=O3SU,-0.01;<", "TRAN amount at the surface O3SU must not be negative"},
            {"BOUN=TRAN=VOCS,-1;<", "at the surface VOCS must not be negative"},
            {"BOUN=TRAN=HCSU,-1;<", "at the surface HCSU must not be negative"},
            {"BOUN=TRAN=NOXS,-1;<", "at the surface NOXS must not be negative"},
            {"BOUN=TRAN=COSU,-1;<", "at the surface COSU must not be negative"},
            {"BOUN=TRAN=O3SU,9999999999;<",
             "TRAN surface ozone O3SU of 1.000E+10 ppm is more than air holds, 0.5 ppm; ozone is in ppm, "
             "not ppb"},
            {"BOUN=TRAN=O3SU,.51;<", "O3SU of 5.100E-01 ppm is more than air holds"},
            {"BOUN=TRAN=O3SU,.5006;<", "O3SU of 5.006E-01 ppm is more than air holds"},
            {"BOUN=TRAN=VOCA,-1;<", "aloft VOCA must not be negative"},
            {"BOUN=TRAN=HCAL,-1;<", "aloft HCAL must not be negative"},
            {"BOUN=TRAN=NOXA,-1;<", "aloft NOXA must not be negative"},
            {"BOUN=TRAN=COAL,-1;<", "aloft COAL must not be negative"},
            {"BOUN=TRAN=O3AL,0,.04 900,-.01,", "aloft O3AL must not be negative"},
            {"BOUN=TRAN=O3AL,2000,.07 0,.04,", "TRAN ozone aloft O3AL heights must rise from level to level"},
            {"BOUN=TRAN=O3AL,0,.04 500,.05 500,.07,", "O3AL heights must rise from level to level"},
            {"MET=WATER[1]=-1;<", "WATER vapour must not be negative"},
            {"MET=RH[2]=50,-1;<", "RH humidity must not be negative"},
            // Water cannot be the whole air, as water in ppb would be; nor can humidity make it so.
            {"MET=WATER[1]=2000000;<",
             "WATER vapour of 2.000E+06 ppm must be below the whole air, 1E6 ppm; water is in ppm"},
            {"MET=WATER[3]=2E4,1E6,2E4;<", "WATER vapour of 1.000E+06 ppm must be below the whole air"},
            {"MET=TEMP[1,C]=100; RH[1]=100; PRES=.5;<",
             "RH of  100.0 % at  373.15 K and   .500 atm makes 1.482E+06 ppm of water, which must be below "
             "the whole air, 1E6 ppm"},
            {"MET=TEMP[1,C]=100; RH[2]=50,140;<",
             "RH of  140.0 % at  373.15 K and  1.000 atm makes 1.037E+06 ppm"},
            {"MET=TEMP[1,C]=100; RH[1]=50;< MET=PRES=.3;<",
             "RH of   50.0 % at  373.15 K and   .300 atm makes 1.235E+06 ppm"},
            {"BOUN=INIT=NOX,1;<", " ERR:  Cannot INIT NOx - Use BOUN/TRAN"},
            {"BOUN=INIT=NOx,1;<" + calc, "unknown species: NOx"},
            {"BOUN=DEPO[2]=O3,.5;<", "Need \";\" before last hour in DEPO"},
            {"BOUN=DEPO[27]=", "Current limit is  26"},
            {"BOUN=DEPO[0]=", "DEPO hour count must be from 1 to 26"},
            {"MET=MIXI[3]=500,600;<", "Reached ; before last MIXI number"},
            {"MET=MIXI[2]=500,600,;<", "Missing ; after option in MET file"},
            {"MET=MIXI[2]=500,0;<", "MIXI mixing height must be greater than 0"},
            // No mixed layer is below 10 m: such heights are in km.
            {"MET=MIXI[3]=0.3,0.6,1.1;<",
             "MIXI mixing height of     .30 m is below 10 m; heights are in metres, not km"},
            {"MET=MIXI[2]=500,9.99;<", "MIXI mixing height of    9.99 m is below 10 m"},
            {"MET=DILU=MHI,0.5;<",
             "DILU mixing height MHI of     .50 m is below 10 m; heights are in metres, not km"},
            {"MET=DILU=MHI,300,MHF,1.5;<", "DILU mixing height MHF of    1.50 m is below 10 m"},
            {"MET=TEMP[27]=", "Too many MET TEMP hours requested.\n Current limit is  26"},
            {"MET=TEMP[1,k]=300;<", "Incorrect Temp units read in TEMP: k"},
            {"MET=TEMP[C]=20;<",
             "The hour count of TEMP is missing before the unit: write TEMP[n,C]=, with n the hours. Read: "
             "\"C\""},
            {"MET=RH[]=50;<", "The hour count of RH is missing: write RH[n]=, with n the hours. Read: \"]\""},
            {"MET=MIXI[F]=300;<", "The hour count of MIXI is missing: write MIXI[n]=, with n the hours"},
            {"MET=TEMP[1,C]=-300;<", "TEMP absolute temperature must be greater than 0"},
            {"MET=TEMP[2]=20,25;<", "TEMP of   20.00 K is colder than any air; for Celsius write TEMP[n,C]"},
            {"MET=TEMP[1,C]=-130;<", "TEMP of  143.15 K is colder than any air"},
            // Nor is any air above the boiling point, as temperatures in Kelvin marked as Celsius or
            // Fahrenheit.
            {"MET=TEMP[3,C]=293,295,297;<",
             "TEMP of  566.15 K is hotter than any air; for Kelvin write TEMP[n] without C or F"},
            {"MET=TEMP[2,F]=212,213;<", "TEMP of  373.71 K is hotter than any air"},
            {"MET=TEMP[1]=373.16;<", "TEMP of  373.16 K is hotter than any air"},
            {"MET=TEMP[4]=9000,150,150,9000;<", "TEMP of 9000.00 K is hotter than any air"},
            {"MET=PRES=0;<", "PRES pressure must be greater than 0"},
            // No air at the ground is below 0.3 atm or above 1.2: such a pressure is in another unit.
            {"MET=PRES=1013;<",
             "PRES of 1013.000 atm is above any air at the ground, 1.2 atm; for hPa or mbar divide by "
             "1013.25, PRES=.9998, or give the unit, as PRES[TORR]="},
            {"MET=PRES=760;<",
             "PRES of 760.000 atm is above any air at the ground, 1.2 atm; for hPa or mbar "
             "divide by 1013.25, PRES=.7501"},
            {"MET=PRES=1215;<",
             "PRES of 1215.000 atm is above any air at the ground, 1.2 atm; for hPa or mbar "
             "divide by 1013.25, PRES=1.1991"},
            // nor a number that is no pressure in hPa
            {"MET=PRES=1.21;<",
             "PRES of 1.210 atm is above any air at the ground, 1.2 atm; the pressure is in atm unless a "
             "unit "
             "is given, as PRES[TORR]="},
            {"MET=PRES=1.2006;<", "PRES of 1.201 atm is above any air at the ground, 1.2 atm; the pressure"},
            {"MET=PRES=1217;<", "PRES of 1217.000 atm is above any air at the ground, 1.2 atm; the pressure"},
            // A number that does not fit the unit given is not a slip of hPa for atm.
            {"MET=PRES[TORR]=1013;<",
             "PRES of 1.333 atm is above any air at the ground, 1.2 atm; check the number against its unit "
             "TORR"},
            {"MET=PRES[IN]=760;<",
             "PRES of 25.400 atm is above any air at the ground, 1.2 atm; check the "
             "number against its unit IN"},
            {"MET=PRES[ATM]=1013;<", "1.2 atm; check the number against its unit ATM"},
            {"MET=PRES[TORR]=100;<",
             "PRES of .132 atm is below any air at the ground, 0.3 atm; the pressure is in atm, or in the "
             "unit in brackets"},
            {"MET=PRES=.29;<", "PRES of .290 atm is below any air at the ground"},
            {"MET=PRES=.2994;<", "PRES of .299 atm is below any air at the ground"},
            {"MET=PRES[MB]=1013;<", "Unrecognized units in PRESSURE option: MB"},
            {"MET=DILU=MHI,0;<", "MHI must be greater than 0"},
            {"MET=DILU=TFI,1E9;<", "TFI must be from 0 to 4800"},
            {"MET=DILU=TIN,900,TFI,900;<" + calc, "DILU has no valid scaling"},
            {"MET=DILU=TIN,1400,TFI,900;<" + calc, "DILU has no valid scaling"},
            // The curve starts when the sun is 1 degree high, which it never is in the polar night, nor at 66
            // degrees, where it climbs 0.6 degrees on the shortest day.
            {"PLAC=LAT=80; MONTH=12; DAY=21;<" + calc, noSunrise},
            {"PLAC=LAT=66; MONTH=12; DAY=21;<" + calc, noSunrise},
            {"PLAC=LAT=-80;<" + calc, noSunrise},
            {"MET=WATER[1]=1E4;<" + calc, " H2O not a species in MECH but table used in MET"},
            {"MOLE[1]=", "ERROR - MOLE option no longer supported; use MASS"},
            {"EMIS[1]=VOCS,1;<", "Only VOC, NOx & CO are allowed in EMIS option"},
            {"EMIS[1]=VOC,1<", "Illegal character or delimiter in emissions"},
            {"EMIS[27]=", " ERROR: To many emissions hours requested."},
            {"EMIS[0]=", "hour count must be from 1 to 26"},
            {cat("EMIS[1]=", many(11, "VOC,1"), ";<"), " ERROR--> Too many EMISSION groups requested.\n"},
            {"EMIS[1]=VOC,1;< EMIS[1]=VOC,1;<", "Only one EMIS or MASS allowed per simulation"},
            {"EMIS[1]=NOX,1;NOX,1;<" + calc,
             " Duplicate emission species names:NOX \nERROR in Emissions listing"},
            {"MASS[1]=P,1,1;<", "Molecular Weight missing for: P"},
            {"MASS[1]=P[-1],1,1;<", "molecular weight of P must not be negative"},
            {"MASS[1]=VOC,0,1;<", "initial concentration of VOC must be greater than 0"},
            {"MASS[1]=Q[1],1,1;<" + calc, "unknown species: Q"},
            // A group is matched on its first four characters, but named as it was written.
            {"MASS[1]=ISOPRENE[68],1,1;<" + calc, "Tried to read unknown species: ISOPRENE "},
            {"MASS[1]=PROPENE,1,1;<", "Molecular Weight missing for: PROPENE\n"},
            {"BIOG=P=1*HC;<", "Biogenic species: P            is already in Mec"},
            // The groups VOC and NOX never look for a mixture of their name.
            {"BIOG=VOC=1*P;<",
             "Biogenic species: VOC          is the name of the VOC group of EMIS and MASS; give the "
             "mixture a name of its own"},
            {"BIOG=TERP=1*P, NOX=1*P;<", "Biogenic species: NOX          is the name of the NOx group"},
            {"BIOG=A=1*P; B=1*P; C=1*P; D=1*P;<", "maxbiogenic\n *** Array overflow ***"},
            {cat("BIOG=A=", listOf(11, "+", [](auto) { return "1*P"; }), ";<"),
             "maxbioparts\n *** Array overflow ***"},
        });
    expectRefusals(mechanismWith("HC = #1/R2;"), {{"ZENI=R2=", "In ZENI the L1 table must precede R tables"},
                                                  {"ZENI=L1=1,1,1,1,1,1,1,1,1,1; R2=1,1,1,1,1,1,1,-.5,1,1;<",
                                                   "ZENI table R2 at 70 degrees must not be negative"}});
}

TEST_F(ScenarioCommands, AnHourlyListWithoutItsCountInBracketsSaysSo) {
    // Without "[", the first value, or the count in a comment, had been read as the count, and been reported
    // as over the limit of hours, or as a unit, or a value of the list.
    const auto missing = [](const std::string& list) {
        return cat("The hour count of ", list, " is missing: write ", list,
                   "[n]=, with n in brackets, not parentheses. Read: \"=\"");
    };
    expectRefusals(tinyModel(),
                   {
                       {"MET=RH=50;<", missing("RH")},
                       {"MET=MIXI=300;<", missing("MIXI")},
                       {"MET=MIXING(2)=300,400;<", missing("MIXI")},
                       {"MET=TEMP(3)=20,22,24;<", missing("TEMP")},
                       {"MET=TEMP(3,C)=20,22,24;<", missing("TEMP")},
                       {"MET=WATER=15000;<", missing("WATER")},
                       {"BOUN=DEPO=O3,.5;<", missing("DEPO")},
                       {"BOUN=DEPO(2)=O3,.5,.5;<", missing("DEPO")},
                       {"EMIS=VOC,.1;<", missing("EMIS")},
                       {"EMIS=30=VOC,.1;<", missing("EMIS")},
                       {"MASS(1)=P[30],1,1;<", missing("MASS")},
                       // A count in brackets over the limit is still reported as such.
                       {"MET=RH[50]=1;<", "Too many MET RH hours requested.\n Current limit is  26"},
                       {"MET=MIXI[300]=1;<", "Too many MET MIXI hours requested."},
                       {"BOUN=DEPO[30]=O3,1;<", "Too many  DEPO hours requested."},
                       {"EMIS[30]=VOC,1;<", " ERROR: To many emissions hours requested."},
                       {"MASS[30]=P[30],1,1;<", " ERROR: To many emissions hours requested."},
                   });
}

TEST_F(ScenarioCommands, ListsFillWithDistinctNames) {
    // A species named again takes the place of its earlier entry, so only distinct names fill a list.
    const auto distinct = [](int n) {
        return listOf(n, ",", [](const std::string& i) { return cat("S", i, ",1"); });
    };
    expectRefusals(tinyModel(listOf(21, "", [](const std::string& i) { return cat("S", i, " = P #1;"); })),
                   {
                       {cat("BOUN=INIT=", distinct(82), ";<"), "INIT names requested.  Current limit is  81"},
                       {cat("BOUN=ALOF=", distinct(21), ";<"), "ALOF names requested.  Current limit is  20"},
                       {cat("BOUN=CDEP=", distinct(11), ";<"),
                        " ERROR--> Too many  DEPO + CDEPrequested.  Current limit is  10\n"
                        " Either limit request or recompile and increase      maxdeposspecie\n *** Array "
                        "overflow ***\n"},
                   });
    succeed(cat(tinyModel(), "BOUN=ALOF=", listOf(21, ",", [](auto) { return "P,1"; }),
                "; CDEP=", listOf(11, ",", [](auto) { return "P,1"; }), ";<"));
}

TEST_F(ScenarioCommands, AnUnscalableCurveIsHarmlessIfLevelOrUnused) {
    echoOf("MET=DILU=MHI,500,MHF,500,TIN,2000,TFI,2000;<");
    echoOf("MET=DILU=TIN,2000,TFI,2000; MIXI[1]=500;<");
}

}  // namespace
}  // namespace merox::test
