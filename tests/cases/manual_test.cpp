// Runs the snippets of the manual, so that its pages cannot drift from the program.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>

#include "support/program.h"

namespace merox::test {
namespace {

namespace fs = std::filesystem;

struct Block {
    std::string kind;
    std::string text;
};

std::vector<Block> blocksOf(const fs::path& page) {
    std::vector<Block> blocks;
    bool inside = false;
    for (const std::string& line : linesOf(readFile(page))) {
        if (line.starts_with("```")) {
            inside = !inside;
            if (inside) blocks.push_back({line.substr(3), ""});
        } else if (inside) {
            blocks.back().text += line + "\n";
        }
    }
    return blocks;
}

/// A snippet without END is run on the city, and a day is run after it.
std::string completed(const std::string& snippet) {
    if (snippet.ends_with("END.\n")) return snippet;
    std::string city = readFile("city.scn");
    if (occurrences(snippet, "EMIS[") + occurrences(snippet, "MASS[") > 0) city.resize(city.find("MASS["));
    return cat("@radm2.mec\n@radm2.zen\n", city, snippet, kCityCalc, "<");
}

/// The last digits of a result may differ between mathematical libraries.
bool readsAlike(const std::string& shown, const std::string& written) {
    const auto wordsOf = [](const std::string& line) {
        std::istringstream stream(line);
        return std::vector<std::string>(std::istream_iterator<std::string>(stream), {});
    };
    const auto alike = [](const std::string& a, const std::string& b) {
        const Numbers x = numbersIn(a);
        const Numbers y = numbersIn(b);
        return a == b || (!x.empty() && !y.empty() && std::abs(x[0] - y[0]) <= 0.02 * std::abs(x[0]));
    };
    const auto a = wordsOf(shown);
    const auto b = wordsOf(written);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), alike);
}

using Manual = Program;

TEST_F(Manual, EverySnippetRunsAndWritesWhatIsShown) {
    std::vector<fs::path> pages{MEROX_SOURCE_DIR "/README.md"};
    for (const fs::path& page : fs::directory_iterator(MEROX_SOURCE_DIR "/docs")) {
        if (page.extension() == ".md") pages.push_back(page);
    }
    int snippets = 0;
    std::vector<std::string> written;
    for (const fs::path& page : pages) {
        for (const auto& [kind, text] : blocksOf(page)) {
            if (kind == "merox") {
                for (const char* file : {"run.rty", "run.IRR"}) fs::remove(file);
                const std::string listing = succeed(completed(text)).listing;
                written = linesOf(listing + readFile("run.rty") + readFile("run.IRR"));
                ++snippets;
            }
            if (kind != "output") continue;
            for (const std::string& shown : linesOf(text)) {
                EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                                        [&](const std::string& line) { return readsAlike(shown, line); }))
                    << page << " shows\n"
                    << shown;
            }
        }
    }
    EXPECT_GT(snippets, 0);
}

TEST_F(Manual, TheSizesThatThePagesGiveAreThoseOfTheFilesAndTheLimits) {
    const auto number = [](auto n) { return std::to_string(n); };
    const Mechanism mech = readMechanism(readFile("radm2.mec"));
    const std::string tutorial = readFile(MEROX_SOURCE_DIR "/docs/tutorial.md");
    EXPECT_THAT(tutorial, HasSubstr(cat("the chemistry: ", number(mech.thirdBody()), " species, ",
                                        number(mech.NRXN()), " reactions")));
    const std::string listed = succeed(cat(kCity, "MLIS;\n", kCityCalc, "<")).listing;
    const auto listedSpecies = static_cast<int>(numberAfter(listed, "Number of species      ="));
    EXPECT_EQ(listedSpecies, mech.thirdBody() + 1) << "M is one of them";
    EXPECT_THAT(tutorial, HasSubstr(cat("`MLIS` says ", number(listedSpecies), " species")));
    EXPECT_THAT(tutorial, HasSubstr(cat("it is ", number(linesOf(readFile("city.scn")).size()), " lines")));
    EXPECT_THAT(
        readFile(MEROX_SOURCE_DIR "/README.md"),
        HasSubstr(cat(number(maxspecies), " species, ", number(maxreactnum), " reactions (",
                      number(MAXPHOT - 1), " of them photolysis), ", number(maxhcspecie), " VOC classes, ",
                      number(maxemiss), " emission groups, ", number(maxdeposspecie), " deposited species")));
}

/// The first cell of each row of the table of errors.
std::vector<std::string> messagesOfTheTable() {
    const std::string page = readFile(MEROX_SOURCE_DIR "/docs/output.md");
    std::vector<std::string> messages;
    for (const std::string& line : linesOf(after(page, "## Common errors"))) {
        if (!line.starts_with("| ") || line.starts_with("| message")) continue;
        messages.push_back(line.substr(2, line.find(" | ") - 2));
    }
    return messages;
}

/// The pieces of the text between the separators, without blanks at their ends.
std::vector<std::string> piecesOf(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        std::string piece = text.substr(start, end - start);
        piece.erase(0, piece.find_first_not_of(' '));
        piece.erase(piece.find_last_not_of(' ') + 1);
        pieces.push_back(piece);
        if (end == std::string::npos) return pieces;
        start = end + separator.size();
    }
}

/// Whether the console shows the message character by character, with anything at each "...".
bool shows(const std::string& console, const std::string& message) {
    std::size_t at = 0;
    for (const std::string& piece : piecesOf(message, "...")) {
        at = console.find(piece, at);
        if (at == std::string::npos) return false;
        at += piece.size();
    }
    return true;
}

struct Provoked {
    std::string message;   ///< the row of the table
    std::string commands;  ///< what makes the program print one of its messages
};

TEST_F(Manual, EveryErrorOfTheTableIsPrintedAsWritten) {
    const std::string city = kCity;
    const std::string calc = "CALC=VOC=1.0; NOX=0.1; <\n";  // the small mechanism has no CO
    const std::string eightySpecies =
        tinyModel(listOf(75, "", [](const std::string& i) { return cat("S", i, " = P #1E-3;"); }));
    // A ring of 70 species, each of which makes the next 12: too many entries for the sparse Jacobian.
    constexpr int kRing = 70;
    const std::string crowded = tinyModel(listOf(kRing, "", [](const std::string& i) {
        std::string products;
        for (int k = 1; k <= MAXPROD; ++k) {
            products += cat(k > 1 ? " + S" : "S", std::to_string((std::stoi(i) + k) % kRing));
        }
        return cat("S", i, " = ", products, " #1E-3;");
    }));
    const std::vector<Provoked> cases{
        {"A separator cannot be a letter, digit, sign or point", city + "CALC=VOC 1.5; NOX=0.1;<"},
        {"A separator cannot be a letter, digit, sign or point", city + "BOUN REAC=HC3,1,1,1;<"},
        {"Line ... columns long; commands must end by column 141",
         cat(city, "CALC=VOC=1.0;", std::string(130, ' '), "NOX=0.1;<")},
        {R"(First letter of a word must be "A" - "Z")",
         city + "BOUN=TRAN=O3AL,0,0.04, 2000,0.07, VOCA,0.03;<"},
        {"Missing ; after option in MET file", city + "MET=MIXI[2]=300,400,500;<"},
        {"Rate symbol not found in reaction",
         "MECH; CNUM=HC=1; REACTIONS;\nNO2 = NO + O3 #1.0/L1;\nZENI=L1=.5,.5,.5,.5,.5,.5,.5,.5,.5,.5;<"},
        {"Cannot have zero or third order falloff rxn.", tinyModel("HC + NO + NO2 = P #1E-31&1E-11;") + calc},
        {"Cannot have M in a falloff rxn.", tinyModel("HC + M = P #1E-31&1E-11;") + calc},
        {R"(Title can be up to 72 chr, Check for missing ";")",
         cat(city, "TITL=", std::string(73, 'T'), ";")},
        {R"(City can be upto 24 chr, Check for missing ";")",
         cat(city, "PLAC=CITY=", std::string(25, 'C'), ";<")},
        {R"(EOF read - missing "END." cmd)", city + calc},
        {"A comment crosses the end of the include file", "@remark.scn\n" + city + calc},
        {"ERR opening first  nested file", "@nothere.mec\n"},
        {"Tried to read unknown species", city + "BOUN=INIT=FOO,1;<" + calc},
        {"This species is not defined as VOC", city + "BOUN=REAC=CH4,0,0,0;<"},
        {"Error Reading first chr in a number", city + "BOUN=TRAN=O3AL,0,0.04;<"},
        {"Cannot run ... without ...", calc},
        {"Cannot run ... without ...", "@radm2.mec\n" + calc},
        {"Only one EMIS or MASS allowed per simulation", city + "EMIS[1]=VOC,0.1;<"},
        {"DILU has no valid scaling", city + "MET=DILU=MHI,300, MHF,1100, TIN,0200, TFI,0400;<" + calc},
        {"DILU has no valid scaling", city + "PLAC=LAT=80; MONTH=12;<" + calc},
        {"Error setting OZALOFT", city + "BOUN=TRAN=O3AL,600,.1 900,.1,COSU,0;<" + calc},
        {"CO conc in EMIS and CALC differ", city + "EKMA=BASE=O3=0.18, CO=1.0;<"},
        {"Initial CO not set", city + "ISOP=VOC=2.0; NOX=0.2; NODE=2;<"},
        {"COULD NOT FIND ... OZONE", city + "EKMA=BASE=O3=0.18, RATIO=10, CO=1.2; EXTRA=TRYS=1;<"},
        {"Divide by Zero in REAC", city + "IREA=VOC=0; NOX=0.1; CO=1.2; SPEC=TOL;<"},
        {"STOP  in DRIVES", city + "CALC=VOC=1.0E30; NOX=0.1; CO=1.2;<"},
        {"CalcOpt: Must increase MaxSpecie", eightySpecies + "CALC=RATE;<"},
        {"STOP 7 in DRIVES, or Array overflow", crowded + calc},
        {"STOP 7 in DRIVES, or Array overflow",
         city +
             "CALC=FILE=O3,NO,NO2,HNO3,PAN,H2O2,OH,HO2,ETH,HC3,HC5,HC8,OL2,OLT,OLI,TOL,XYL,HCHO,ALD,KET,CO,"
             "SO2,ISO,CH4;<"},
        {"A result is not a finite number", city + "CALC=VOC=1.0E38; NOX=1.0E38; CO=1.2;<"},
    };

    writeFile("remark.scn", "{the city, after the inventory of");
    const std::vector<std::string> messages = messagesOfTheTable();
    EXPECT_GT(messages.size(), 20U);
    std::vector<std::string> printed;
    for (const auto& [message, commands] : cases) {
        EXPECT_NE(std::find(messages.begin(), messages.end(), message), messages.end()) << message;
        const Outcome outcome = runCommands(message.starts_with("EOF") ? commands : commands + "\nEND.\n");
        EXPECT_EQ(outcome.status, 1) << commands;
        const std::vector<std::string> alternatives = piecesOf(message, ", or ");
        const auto shown =
            std::find_if(alternatives.begin(), alternatives.end(),
                         [&](const std::string& each) { return shows(outcome.console, each); });
        if (shown == alternatives.end()) {
            ADD_FAILURE() << "the console does not show " << message << " after\n"
                          << commands << "\n"
                          << outcome.console;
            continue;
        }
        printed.push_back(*shown);
    }
    for (const std::string& message : messages) {
        for (const std::string& each : piecesOf(message, ", or ")) {
            EXPECT_NE(std::find(printed.begin(), printed.end(), each), printed.end())
                << "no case provokes " << each;
        }
    }
}

}  // namespace
}  // namespace merox::test
