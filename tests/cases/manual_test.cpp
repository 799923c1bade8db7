// Runs the snippets of the manual, so that its pages cannot drift from the program.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <iomanip>
#include <iterator>
#include <optional>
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

/// The page with each run of blanks and line breaks as one blank, as it reads.
std::string prose(const std::string& page) {
    std::string text;
    for (const char c : readFile(MEROX_SOURCE_DIR "/docs/" + page)) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!blank || (!text.empty() && text.back() != ' ')) text += blank ? ' ' : c;
    }
    return text;
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

/// The length of the number at the front of the text: a sign, digits, and a point with digits after it.
std::size_t numberLength(const std::string& text) {
    const auto digitsFrom = [&](std::size_t at) {
        while (at < text.size() && isDigit(text[at])) ++at;
        return at;
    };
    const std::size_t start = text.starts_with('-') ? 1 : 0;
    const std::size_t whole = digitsFrom(start);
    if (whole == start) return 0;
    if (whole + 1 < text.size() && text[whole] == '.' && isDigit(text[whole + 1]))
        return digitsFrom(whole + 1);
    return whole;
}

/// A figure that a page quotes, and a run that prints it.
struct Quoted {
    std::string page;
    std::string words;                 ///< the words around the figure, which stands at "#"
    std::string commands;              ///< the run, without END
    std::vector<std::string> markers;  ///< each found after the one before; the figure follows the last
};

/// Where the page has the words with a number at the "#", if it has them just once.
std::optional<std::size_t> placeOf(const std::string& page, const std::string& words) {
    const std::string before = words.substr(0, words.find('#'));
    const std::string behind = words.substr(words.find('#') + 1);
    std::optional<std::size_t> found;
    for (auto at = page.find(before); at != std::string::npos; at = page.find(before, at + 1)) {
        const std::size_t figure = at + before.size();
        const std::size_t length = numberLength(page.substr(figure));
        if (length == 0 || page.compare(figure + length, behind.size(), behind) != 0) continue;
        if (found) return std::nullopt;
        found = figure;
    }
    return found;
}

/// The printed number, with as many decimals as the page gives it.
std::string asQuoted(double printed, const std::string& quoted) {
    const std::size_t point = quoted.find('.');
    std::ostringstream text;
    const std::size_t decimals = point == std::string::npos ? 0 : quoted.size() - point - 1;
    text << std::fixed << std::setprecision(static_cast<int>(decimals)) << printed;
    return text.str();
}

/// The light tables with every rate of an L table multiplied by the factor, and the ratios of the R tables as
/// they are.
std::string dimmed(const std::string& tables, double factor) {
    std::string text;
    for (const std::string& line : linesOf(tables)) {
        if (!line.starts_with('L')) {
            text += line + "\n";
            continue;
        }
        const std::size_t start = line.find('=') + 1;
        std::string values = line.substr(start, line.find(';') - start);
        std::replace(values.begin(), values.end(), ',', ' ');
        text += line.substr(0, start);
        for (const double rate : numbersIn(values)) text += cat(" ", std::to_string(factor * rate));
        text += ";\n";
    }
    return text;
}

/// The city with its MASS cut to the first hours.
std::string cityEmittingFor(int hours) {
    const std::string city = readFile("city.scn");
    std::string text = cat(city.substr(0, city.find("MASS[")), "MASS[", std::to_string(hours), "]=\n");
    for (const std::string& line : linesOf(after(city, "MASS[12]="))) {
        if (line.find(';') == std::string::npos) continue;
        std::istringstream fields(line);
        std::vector<std::string> kept;
        for (std::string field; count(kept) < 2 + hours && std::getline(fields, field, ',');) {
            kept.push_back(field);
        }
        for (std::size_t i = 0; i < kept.size(); ++i) text += cat(i > 0 ? "," : "", kept[i]);
        text += ";\n";
    }
    return text + "<\n";
}

TEST_F(Manual, EveryFigureThatThePagesQuoteIsPrinted) {
    const std::string calc = cat(kCityCalc, "<\n");
    const std::string city = cat(kCity, calc);
    const std::string cloudy =
        cat(replaced(readFile("radm2.mec"), "#1.0/L1;", "#0.9/L1;"), "\n@radm2.zen\n@city.scn\n", calc);
    const std::string dim = cat("@radm2.mec\n", dimmed(readFile("radm2.zen"), 0.9), "@city.scn\n", calc);
    const std::string shortMass = cat("@radm2.mec\n@radm2.zen\n", cityEmittingFor(6), calc);
    const std::string west = cat(kCity, "PLAC=LON=-118.25;<\n", calc);
    const std::string angles = cat(kCity, kCityCalc, "PRINT[CON];<");
    const std::string peak = "1 hour ave O3   =";
    const auto angleAt = [](const std::string& clock) {
        return std::vector<std::string>{cat(clock, ".   HOURS"), "ZENITH ANGLE is"};
    };
    const std::vector<Quoted> figures{
        {"commands.md", "takes the city from # to", city, {peak}},
        {"commands.md", "to # ppb. To dim", cloudy, {peak}},
        {"commands.md", "(by 0.9: # ppb)", dim, {peak}},
        {"commands.md", "peaks at # ppb instead of", shortMass, {peak}},
        {"commands.md", "ppb instead of #. Give", city, {peak}},
        {"commands.md", "its peak is # ppb at", west, {peak}},
        {"commands.md", "ppb at # instead of", west, {peak, "centered at"}},
        {"commands.md", "instead of # at", city, {peak}},
        {"commands.md", "at #. Only EKMA", city, {peak, "centered at"}},
        {"commands.md",
         "\"Solar Noon #\"",
         cat(kCity, "EKMA=BASE=O3=0.18, RATIO=10, CO=1.2;<"),
         {"Solar Noon"}},
        {"commands.md", "the angles are # at 1200", angles, angleAt("1200")},
        {"commands.md", ", # at 1300 and", angles, angleAt("1300")},
        {"commands.md", "and # at 1400.", angles, angleAt("1400")},
        {"commands.md",
         "over one hour (# ppb in the city)",
         cat(kCity, kCityCalc, "PRINT=TAV=1.5;<"),
         {peak}},
        {"commands.md", "over two (#)", cat(kCity, kCityCalc, "PRINT=TAV=1.9;<"), {"2 hour ave O3   ="}},
        {"commands.md",
         "a CALC at VOC 0.4 peaks at # ppb",
         cat(kCity, "CALC=VOC=0.4; NOX=0.00949; CO=1.2;<"),
         {peak}},
        {"output.md",
         "beside a mixing height of # m",
         cat(kCity, "MET=DILU=MHI,300, MHF,1200, TIN,0800, TFI,1410;<\n", kCityCalc, "PRINT[CON];<"),
         {"1400.   HOURS", "MIXING HEIGHT is"}},
    };

    std::vector<std::size_t> checked;  // where the figures of the commands page stand
    for (const auto& [page, words, commands, markers] : figures) {
        const std::string text = prose(page);
        const std::optional<std::size_t> place = placeOf(text, words);
        if (!place) {
            ADD_FAILURE() << page << " does not have, or has more than once: " << words;
            continue;
        }
        if (page == "commands.md") checked.push_back(*place);
        const std::string quoted = text.substr(*place, numberLength(text.substr(*place)));
        const Outcome outcome = succeed(commands);
        std::string printed = outcome.console + outcome.listing;
        for (const std::string& marker : markers) printed = after(printed, marker);
        EXPECT_EQ(quoted, asQuoted(numbersIn(printed).at(0), quoted)) << page << ": " << words;
    }

    // Every figure with two decimals that the traps give outside a command is one of them.
    const std::string page = prose("commands.md");
    const std::size_t traps = page.find("## Traps");
    std::string section = page.substr(traps, page.find(" ## ", traps) - traps);
    bool inCode = false;
    for (char& c : section) {
        if (c == '`') inCode = !inCode;
        if (inCode) c = ' ';
    }
    for (std::size_t at = 1; at < section.size(); ++at) {
        if (!isDigit(section[at]) || isDigit(section[at - 1]) || section[at - 1] == '.') continue;
        const std::string figure = section.substr(at, numberLength(section.substr(at)));
        at += figure.size();
        const std::size_t point = figure.find('.');
        if (point == std::string::npos || figure.size() - point != 3) continue;
        if (figure == "1013.25") continue;  // the hectopascals of an atmosphere
        const std::size_t place = traps + at - figure.size();
        EXPECT_NE(std::find(checked.begin(), checked.end(), place), checked.end())
            << "no run checks " << figure << " in: " << page.substr(place - 40, 60);
    }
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
        {"The hour count of ... is missing", city + "MET=TEMP[C]=20;<"},
        {"The count of the ... list is ..., but it names ...",
         city + "CALC=VOC=1.0; PRINT=AVG[2]=O3,PAN,HNO3;<"},
        {"The count of the ... list is missing", city + "CALC=VOC=1.0; PRINT=AVG=O3,PAN;<"},
        {"The ZENI table ... has ... values", city + "ZENI=L1=1,1,1,1,1,1,1,1,1;<"},
        {"... takes no count", city + "BOUN=CDEP[2]=O3,0.5;<"},
        {"Rate symbol not found in reaction",
         "MECH; CNUM=HC=1; REACTIONS;\nNO2 = NO + O3 #1.0/L1;\nZENI=L1=.5,.5,.5,.5,.5,.5,.5,.5,.5,.5;<"},
        {"Cannot have zero or third order falloff rxn.", tinyModel("HC + NO + NO2 = P #1E-31&1E-11;") + calc},
        {"Cannot have M in a falloff rxn.", tinyModel("HC + M = P #1E-31&1E-11;") + calc},
        {R"(Title can be up to 72 chr, Check for missing ";")",
         cat(city, "TITL=", std::string(73, 'T'), ";")},
        {R"(City can be upto 24 chr, Check for missing ";")",
         cat(city, "PLAC=CITY=", std::string(25, 'C'), ";<")},
        {"PLAC LON= ... and TZ= ... put solar noon at ...", city + "PLAC=TZ=-7;<"},
        {"PRES of ... atm is above any air at the ground, or PRES of ... atm is below any air at the ground",
         city + "MET=PRES=1013;<"},
        {"PRES of ... atm is above any air at the ground, or PRES of ... atm is below any air at the ground",
         city + "MET=PRES[TORR]=100;<"},
        {"TRAN surface ozone O3SU of ... ppm is more than air holds, 0.5 ppm", city + "BOUN=TRAN=O3SU,40;<"},
        {"Biogenic species: ... is the name of the ... group of EMIS and MASS", city + "BIOG=VOC=1.0*ISO;<"},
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
        {"IREA increment INC must be above 0 and at most 1", city + "IREA=VOC=1.0; NOX=0.1; CO=1.2; INC=0;<"},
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
