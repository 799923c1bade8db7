// Runs the snippets of the manual, so that its pages cannot drift from the program.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <iomanip>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "support/program.h"

namespace merox::test {
namespace {

namespace fs = std::filesystem;

// A fenced block of a page. The kind is whatever follows the opening fence, and decides whether
// the text is run ("merox"), compared ("output") or passed over.
struct Block {
    std::string kind;
    std::string text;
};

// Each fence line flips the state, and just the opening one starts a block. A fence left open
// would therefore turn the text behind it into code and the next block into text.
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
    // blocksOf() ends each line with a line break, so this matches a snippet whose last line
    // closes with END. Such a snippet has to bring its own mechanism and city.
    if (snippet.ends_with("END.\n")) return snippet;
    std::string city = readFile("city.scn");
    // The program allows one EMIS or MASS per simulation. A snippet with its own inventory
    // therefore gets the city cut off ahead of MASS.
    if (occurrences(snippet, "EMIS[") + occurrences(snippet, "MASS[") > 0) city.resize(city.find("MASS["));
    return cat("@radm2.mec\n@radm2.zen\n", city, snippet, kCityCalc, "<");
}

bool isDigit(char c) {
    // The cast is needed because a page may hold bytes outside ASCII, which can be negative as a
    // char, and std::isdigit is undefined for those.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

/// Whether a word of the page reads as a word of the run: the same, or a number of the same layout that
/// differs by one in its last digit, as the mathematical libraries of two machines can make it.
bool sameWord(const std::string& shown, const std::string& written) {
    if (shown == written) return true;
    // Both words must have the same length and be made of number characters, with at least one
    // digit. That keeps a row of dashes from counting as a number.
    const bool numbers = shown.size() == written.size() && std::any_of(shown.begin(), shown.end(), isDigit) &&
                         (shown + written).find_first_not_of("0123456789.-+E") == std::string::npos;
    if (!numbers) return false;
    // Without an E the exponent starts at the end of the word, and the comparison below is between
    // two empty tails. With one, the exponents must agree to the character.
    const std::size_t exponent = std::min(shown.find('E'), shown.size());
    if (shown.compare(exponent, std::string::npos, written, exponent) != 0) return false;
    long long a = 0;
    long long b = 0;
    // Signs and points must stand at the same places, while the digits are gathered into whole
    // numbers without the point. So 0.999 and 1.000 become 999 and 1000 and pass, carry included,
    // but 12.34 and 12.36 do not.
    for (std::size_t i = 0; i < exponent; ++i) {
        if (isDigit(shown[i]) != isDigit(written[i])) return false;
        if (!isDigit(shown[i])) {
            if (shown[i] != written[i]) return false;
            continue;
        }
        a = 10 * a + (shown[i] - '0');
        b = 10 * b + (written[i] - '0');
    }
    return std::abs(a - b) <= 1;
}

/// Whether a line of the page reads as a line of the run, word for word.
bool readsAlike(const std::string& shown, const std::string& written) {
    // Splitting at blanks leaves the widths of columns out of the comparison, so a page may align
    // its output differently.
    const auto wordsOf = [](const std::string& line) {
        std::istringstream stream(line);
        return std::vector<std::string>(std::istream_iterator<std::string>(stream), {});
    };
    const auto a = wordsOf(shown);
    const auto b = wordsOf(written);
    // Given both ends, std::equal also demands the same number of words, so a shown line cannot be
    // just the start of a printed one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameWord);
}

using Manual = Program;

TEST_F(Manual, EverySnippetRunsAndWritesWhatIsShown) {
    std::vector<fs::path> pages{MEROX_SOURCE_DIR "/README.md"};
    for (const fs::path& page : fs::directory_iterator(MEROX_SOURCE_DIR "/docs")) {
        if (page.extension() == ".md") pages.push_back(page);
    }
    int snippets = 0;
    // This outlives the block that fills it: an output block is compared with the latest snippet
    // before it, and several output blocks may share one snippet.
    std::vector<std::string> written;
    for (const fs::path& page : pages) {
        for (const auto& [kind, text] : blocksOf(page)) {
            if (kind == "merox") {
                // A snippet that does not write these files would otherwise be compared with what
                // an earlier one left in them.
                for (const char* file : {"run.rty", "run.IRR"}) fs::remove(file);
                const std::string listing = succeed(completed(text)).listing;
                written = linesOf(listing + readFile("run.rty") + readFile("run.IRR"));
                ++snippets;
            }
            if (kind != "output") continue;
            // Each shown line needs a match somewhere in the output. Their order is not checked,
            // so a page may leave lines out between those that it shows.
            for (const std::string& shown : linesOf(text)) {
                EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                                        [&](const std::string& line) { return readsAlike(shown, line); }))
                    << page << " shows\n"
                    << shown;
            }
        }
    }
    // If the fences or their kinds were renamed, nothing would run and the loop above would pass
    // without having checked a thing.
    EXPECT_GT(snippets, 0);
}

TEST_F(Manual, TheSizesThatThePagesGiveAreThoseOfTheFilesAndTheLimits) {
    const auto number = [](auto n) { return std::to_string(n); };
    // thirdBody() is the index of M, which comes after the real species and so equals their
    // number. The tutorial gives this number for the chemistry, and one more for MLIS, which lists
    // M too.
    const Mechanism mech = readMechanism(readFile("radm2.mec"));
    const std::string tutorial = readFile(MEROX_SOURCE_DIR "/docs/tutorial.md");
    EXPECT_THAT(tutorial, HasSubstr(cat("the chemistry: ", number(mech.thirdBody()), " species, ",
                                        number(mech.NRXN()), " reactions")));
    const std::string listed = succeed(cat(kCity, "MLIS;\n", kCityCalc, "<")).listing;
    const auto listedSpecies = static_cast<int>(numberAfter(listed, "Number of species      ="));
    EXPECT_EQ(listedSpecies, mech.thirdBody() + 1) << "M is one of them";
    EXPECT_THAT(tutorial, HasSubstr(cat("`MLIS` says ", number(listedSpecies), " species")));
    EXPECT_THAT(tutorial, HasSubstr(cat("it is ", number(linesOf(readFile("city.scn")).size()), " lines")));
    // These are the constants that the program is built with, so raising one of them fails here
    // until the README gives the new limit.
    EXPECT_THAT(
        readFile(MEROX_SOURCE_DIR "/README.md"),
        HasSubstr(cat(number(maxspecies), " species, ", number(maxreactnum), " reactions (",
                      number(MAXPHOT - 1), " of them photolysis), ", number(maxhcspecie), " VOC classes, ",
                      number(maxemiss), " emission groups, ", number(maxdeposspecie), " deposited species")));
}

/// A paragraph of a page as it reads: the heading that it stands under, and its text with each run of blanks
/// and line breaks as one blank. Code, indented lines and the rows of tables are no paragraphs; a list item
/// begins one.
struct Paragraph {
    std::string section;
    std::string text;
};

// One pass over the lines, with two states: inside code or not, and a paragraph open or not. A
// line that is no text closes the open paragraph, and the next line of text then starts a new one.
std::vector<Paragraph> paragraphsOf(const std::string& page) {
    std::vector<Paragraph> paragraphs;
    std::string section;
    bool inCode = false;
    bool open = false;
    for (const std::string& line : linesOf(readFile(MEROX_SOURCE_DIR "/" + page))) {
        if (line.starts_with("```")) inCode = !inCode;
        // The section is the heading's text behind its first blank, whatever its level. Inside
        // code a # does not count, as it may belong to a snippet.
        if (!inCode && line.starts_with('#')) section = line.substr(line.find(' ') + 1);
        // The fence has to be excluded by itself, because at a closing one inCode is already false
        // again.
        const bool text = !inCode && !line.starts_with("```") && !line.starts_with('#') && !line.empty() &&
                          !line.starts_with("    ") && !line.starts_with('|');
        if (!text) {
            open = false;
            continue;
        }
        // A numbered item is one digit, a point and a blank. With two digits the ". " stands at 2
        // and the line goes on with the open paragraph.
        const bool item = line.starts_with("- ") || (isDigit(line[0]) && line.find(". ") == 1);
        if (!open || item) paragraphs.push_back({section, ""});
        open = true;
        std::string& paragraph = paragraphs.back().text;
        // The blank added to the line stands for its line break. Together with the test on the
        // last character it makes one blank of each run, and a paragraph starts without any.
        for (const char c : line + " ") {
            const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
            if (!blank || (!paragraph.empty() && paragraph.back() != ' ')) paragraph += blank ? ' ' : c;
        }
    }
    return paragraphs;
}

/// The paragraphs of the page, one to a line.
std::string prose(const std::string& page) {
    std::string text;
    // The line break between paragraphs keeps quoted words from matching across the end of one and
    // the start of the next.
    for (const Paragraph& paragraph : paragraphsOf(page)) text += paragraph.text + "\n";
    return text;
}

/// The length of the number at the front of the text: a sign, digits, and a point with digits after it, or a
/// point and digits alone.
std::size_t numberLength(const std::string& text) {
    const auto digitsFrom = [&](std::size_t at) {
        while (at < text.size() && isDigit(text[at])) ++at;
        return at;
    };
    const std::size_t start = text.starts_with('-') ? 1 : 0;
    const std::size_t whole = digitsFrom(start);
    // A point counts when a digit follows it, so the full stop after a number stays outside. "-3.5
    // m" gives 4, ".85" gives 3, "12." gives 2, and a lone "-" gives 0.
    const bool fraction = whole + 1 < text.size() && text[whole] == '.' && isDigit(text[whole + 1]);
    if (fraction) return digitsFrom(whole + 1);
    return whole == start ? 0 : whole;
}

/// A figure that a page quotes, and a run that prints it.
struct Quoted {
    std::string page;
    std::string words;                 ///< the words around the figure, which stands at "#"
    std::string commands;              ///< the run, without END
    std::vector<std::string> markers;  ///< each found after the one before; the figure follows the last
    int nth = 0;                       ///< the figure is the nth number after them, from 0
    double unit = 1;                   ///< what the page's unit is in the printed one
};

/// Whether the text has the words at the place, with the figure at the "#".
bool standsAt(const std::string& text, const std::string& words, std::size_t figure) {
    const std::string before = words.substr(0, words.find('#'));
    const std::string behind = words.substr(words.find('#') + 1);
    // The first test keeps the subtraction from wrapping around when the figure stands nearer to
    // the start than the words before it are long.
    if (figure < before.size() || text.compare(figure - before.size(), before.size(), before) != 0)
        return false;
    // The words behind must begin exactly where the number ends. For "to # ppb" a page with "to
    // 250 ppb" fits, but "to about 250 ppb" does not.
    const std::size_t length = numberLength(text.substr(figure));
    return length > 0 && text.compare(figure + length, behind.size(), behind) == 0;
}

/// Where the page has the words with a number at the "#", if it has them just once.
std::optional<std::size_t> placeOf(const std::string& page, const std::string& words) {
    const std::string before = words.substr(0, words.find('#'));
    std::optional<std::size_t> found;
    // Finding the words a second time gives nothing, just as not finding them does: with two
    // places it would be open which figure the run is to confirm. The place returned is that of
    // the number, not of the words.
    for (auto at = page.find(before); at != std::string::npos; at = page.find(before, at + 1)) {
        if (!standsAt(page, words, at + before.size())) continue;
        if (found) return std::nullopt;
        found = at + before.size();
    }
    return found;
}

/// The printed number as the page would quote it: with as many decimals as the figure, with a leading 0 as
/// the figure has it or not, and as a magnitude where the figure has no sign (the words give its direction).
std::string asQuoted(double printed, const std::string& quoted) {
    // The figure on the page sets the rounding. A printed 0.2463 becomes "0.25" for a quoted
    // "0.31", "0.2" for "0.3" and ".25" for ".31".
    const std::size_t point = quoted.find('.');
    const std::size_t decimals = point == std::string::npos ? 0 : quoted.size() - point - 1;
    std::ostringstream stream;
    stream << std::fixed << std::setprecision(static_cast<int>(decimals))
           << (quoted.starts_with('-') ? printed : std::abs(printed));
    std::string text = stream.str();
    const std::size_t digit = text.find_first_not_of('-');
    // This holds when the quoted figure starts with its point, after any sign. The 0 is then taken
    // from the text, but a number such as 1.25 keeps its first digit.
    if (quoted.find_first_not_of('-') == point && text.compare(digit, 2, "0.") == 0) text.erase(digit, 1);
    return text;
}

/// A figure of a paragraph: where it stands, and its text.
struct Figure {
    std::size_t place;
    std::string text;
};

/// The numbers of the text that stand apart from words, each with its sign after a blank and its exponent.
std::vector<Figure> figuresIn(const std::string& text) {
    std::vector<Figure> figures;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t length = numberLength(text.substr(at));
        if (length == 0) continue;
        const char before = at > 0 ? text[at - 1] : ' ';
        std::size_t end = at + length;
        // The exponent is taken along when a digit follows the E, directly or after a sign.
        // "1.0E-4" is thus one figure, and in "5 E" or "5E" the figure is just the 5.
        if (end + 1 < text.size() && text[end] == 'E') {
            const std::size_t digits = text[end + 1] == '-' || text[end + 1] == '+' ? end + 2 : end + 1;
            if (digits < text.size() && isDigit(text[digits]))
                end = digits + numberLength(text.substr(digits));
        }
        // The digit in HC3 has a letter before it and is part of a name. The point, underscore and
        // dash in the list drop digits that continue something longer, as the last part of "1.2.3"
        // does.
        const bool apart = std::isalnum(static_cast<unsigned char>(before)) == 0 &&
                           std::string("._-").find(before) == std::string::npos;
        if (apart) figures.push_back({at, text.substr(at, end - at)});
        // The loop adds one, so the search goes on right behind the number, also when it was not
        // kept. Otherwise the 50 in 250 would be looked at again.
        at = end - 1;
    }
    return figures;
}

/// The digits of a figure before its exponent.
int digitsOf(const std::string& figure) {
    // Leading zeros count, so 0.9 has two digits and 7 has one. The exponent is left out: 1.0E-4
    // has two.
    const std::string mantissa = figure.substr(0, figure.find('E'));
    return static_cast<int>(std::count_if(mantissa.begin(), mantissa.end(), isDigit));
}

/// The light tables with every rate of an L table multiplied by the factor, and the ratios of the R tables as
/// they are.
std::string dimmed(const std::string& tables, double factor) {
    std::string text;
    for (const std::string& line : linesOf(tables)) {
        // A table is recognised by the first letter of its line and must stand whole on that line,
        // from the "=" to the ";".
        if (!line.starts_with('L')) {
            text += line + "\n";
            continue;
        }
        const std::size_t start = line.find('=') + 1;
        std::string values = line.substr(start, line.find(';') - start);
        std::replace(values.begin(), values.end(), ',', ' ');
        text += line.substr(0, start);
        // std::to_string writes six decimals, so a rate of 0.5 dimmed by 0.9 becomes 0.450000. The
        // values are separated by blanks instead of commas from here on.
        for (const double rate : numbersIn(values)) text += cat(" ", std::to_string(factor * rate));
        text += ";\n";
    }
    return text;
}

/// The city with its MASS cut to the first hours.
std::string cityEmittingFor(int hours) {
    // The hours must be fewer than the 12 of the file: the last field of a row carries its
    // semicolon, and another one is added below.
    const std::string city = readFile("city.scn");
    std::string text = cat(city.substr(0, city.find("MASS[")), "MASS[", std::to_string(hours), "]=\n");
    for (const std::string& line : linesOf(after(city, "MASS[12]="))) {
        // A line without a semicolon holds no complete row and is dropped, such as the rest of the
        // heading's line.
        if (line.find(';') == std::string::npos) continue;
        std::istringstream fields(line);
        std::vector<std::string> kept;
        // A row is the species, one more value and then the hours, so 6 hours keep 8 fields. The
        // count is tested first, which stops the reading once there are enough.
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
    // Two ways to dim the light by a tenth: here the factor in the mechanism is changed where a
    // rate is 1.0/L1, and in the next run all L tables are.
    const std::string cloudy =
        cat(replaced(readFile("radm2.mec"), "#1.0/L1;", "#0.9/L1;"), "\n@radm2.zen\n@city.scn\n", calc);
    const std::string dim = cat("@radm2.mec\n", dimmed(readFile("radm2.zen"), 0.9), "@city.scn\n", calc);
    const std::string shortMass = cat("@radm2.mec\n@radm2.zen\n", cityEmittingFor(6), calc);
    const std::string west = cat(kCity, "PLAC=LON=-118.25;<\n", calc);
    const std::string angles = cat(kCity, kCityCalc, "PRINT[CON];<");
    const std::string peak = "1 hour ave O3   =";
    // The first marker finds the hour and the second the angle printed after it. Blanks and point
    // must be as in the listing, since a marker is searched for to the letter.
    const auto angleAt = [](const std::string& clock) {
        return std::vector<std::string>{cat(clock, ".   HOURS"), "ZENITH ANGLE is"};
    };
    // The three runs print at the same clock time from different starts: 700 minutes after 0800
    // and 670 minutes after 0830 are both 1940, where the third run begins.
    const std::string light = cat(kCity, kCityCalc, "PRINT[HV]=TIN=700, TST=20;<");
    const std::string lightFrom1940 = cat(kCity, "TIME=1940,2000;\n", kCityCalc, "PRINT[HV]=TIN=0;<");
    const std::string lightFrom0830 =
        cat(kCity, "TIME=0830,2000;\n", kCityCalc, "PRINT[HV]=TIN=670, TST=10;<");
    const std::vector<std::string> lightAt1940{"1940.   HOURS", "PHOTOLYTIC RATE CONSTANTS are:"};
    const std::string irea = cat(kCity, "MOD=AC=1.0E-5; < IREA=VOC=1.0; NOX=0.1; CO=1.2; SPEC=TOL; <");
    const std::vector<std::string> ireaBase{"\"HC (ppbC)\"", "\"TOL \""};
    // The numbers of the second run follow those of the first and lie 8 further on, so the pairs 6
    // and 14, 3 and 11, and 1 and 9 below are the same columns.
    const std::vector<std::string> ireaRuns{"\"HCReact\"", "\"TOL \""};  // the run with less, then with more
    const std::string irr = cat(kCity, "IRR; ", calc);
    const std::vector<std::string> tolueneAt720{"Time =   720.", "\"TOL         \""};
    const std::string noTarget = cat(kCity, "EKMA=BASE=O3=0.10, RATIO=10, CO=1.2; FUTURE=DELN=-10;<");
    const std::vector<std::string> tries{"EKMA Simulations were done.", "Time"};
    const std::string listedHNO4 = "HO2  + NO2         ------>        HNO4";
    // One sentence of a page may need several entries, each with its own "#". Words can also hold
    // another figure literally, as "KinReac is 8.5 / #" does, so a change of that figure on the
    // page must be made in both entries. A unit of 1000 turns a printed 0.012 ppm into 12 ppb, and
    // 1E-3 takes out the E+03 that the page writes behind its figure.
    const std::vector<Quoted> figures{
        {"docs/commands.md", "takes the city from # to", city, {peak}},
        {"docs/commands.md", "to # ppb. To dim", cloudy, {peak}},
        {"docs/commands.md", "(by 0.9: # ppb)", dim, {peak}},
        {"docs/commands.md", "peaks at # ppb instead of", shortMass, {peak}},
        {"docs/commands.md", "ppb instead of #. Give", city, {peak}},
        {"docs/commands.md", "its peak is # ppb at", west, {peak}},
        {"docs/commands.md", "ppb at # instead of", west, {peak, "centered at"}},
        {"docs/commands.md", "instead of # at", city, {peak}},
        {"docs/commands.md", "at #. Only EKMA", city, {peak, "centered at"}},
        {"docs/commands.md",
         "\"Solar Noon #\"",
         cat(kCity, "EKMA=BASE=O3=0.18, RATIO=10, CO=1.2;<"),
         {"Solar Noon"}},
        {"docs/commands.md", "the angles are # at 1200", angles, angleAt("1200")},
        {"docs/commands.md", ", # at 1300 and", angles, angleAt("1300")},
        {"docs/commands.md", "and # at 1400.", angles, angleAt("1400")},
        {"docs/commands.md",
         "over one hour (# ppb in the city)",
         cat(kCity, kCityCalc, "PRINT=TAV=1.5;<"),
         {peak}},
        {"docs/commands.md", "over two (#)", cat(kCity, kCityCalc, "PRINT=TAV=1.9;<"), {"2 hour ave O3   ="}},
        {"docs/commands.md",
         "a CALC at VOC 0.4 peaks at # ppb",
         cat(kCity, "CALC=VOC=0.4; NOX=0.00949; CO=1.2;<"),
         {peak}},
        {"docs/output.md",
         "beside a mixing height of # m",
         cat(kCity, "MET=DILU=MHI,300, MHF,1200, TIN,0800, TFI,1410;<\n", kCityCalc, "PRINT[CON];<"),
         {"1400.   HOURS", "MIXING HEIGHT is"}},
        {"docs/commands.md",
         "the city peaks at # ppb with it",
         cat(kCity, "CALC=VOC=1.0; NOX=0.1; CO2=400;<"),
         {peak}},
        {"docs/commands.md",
         "prints first at #, 100 minutes",
         cat(kCity, kCityCalc, "PRINT=TIN=0100;<"),
         {"(LDT)      Total     Total"},
         5},
        {"docs/commands.md", "the base year has # ppm of NOx", noTarget, tries, 21},
        {"docs/commands.md", "and the future #, at which", noTarget, tries, 25},
        {"docs/commands.md", "COULD NOT FIND # OZONE", noTarget, {"COULD NOT FIND"}},
        {"docs/commands.md", "OZONE IN # TRYS", noTarget, {"OZONE IN"}},
        {"docs/model.md", "a run from 0800 has # per minute", light, lightAt1940},
        {"docs/model.md", "at 1940, at # degrees", light, angleAt("1940")},
        {"docs/model.md",
         "the table gives #, as a run from 1940",
         lightFrom1940,
         {"PHOTOLYTIC RATE CONSTANTS are:"}},
        {"docs/model.md", "from 0830 has #. The hours", lightFrom0830, lightAt1940},
        {"docs/output.md", "run had # ppbC", irea, ireaBase, 4},
        {"docs/output.md", "of which # reacted", irea, ireaBase, 6},
        {"docs/output.md", "With # less,", irea, ireaRuns, 6},
        {"docs/output.md", "less, # less reacted", irea, ireaRuns, 1},
        {"docs/output.md", "fell by # ppb", irea, ireaRuns, 3},
        {"docs/output.md", "with # more it rose", irea, ireaRuns, 14},
        {"docs/output.md", "rose by #. So", irea, ireaRuns, 11},
        {"docs/output.md", "KinReac is # /", irea, ireaRuns, 9},
        {"docs/output.md", "KinReac is 8.5 / #, and", irea, ireaRuns, 14},
        {"docs/output.md", "about 2.1 / #.", irea, ireaRuns, 14},
        {"docs/output.md", "began with # ppb", irr, tolueneAt720, 5, 1000},
        {"docs/output.md", "got # from emissions", irr, tolueneAt720, 1, 1000},
        {"docs/output.md", "Dilution took # and", irr, tolueneAt720, 0, 1000},
        {"docs/output.md", "with OH, took #, which", irr, tolueneAt720, 7, 1000},
        {"docs/output.md", "which left #.", irr, tolueneAt720, 4, 1000},
        {"docs/mechanism.md",
         "listed at #E+03 where",
         cat(kCity, "MET=PRES=0.85;<\nMLIS;\n", calc),
         {listedHNO4},
         0,
         1E-3},
        {"docs/mechanism.md", "1 atm gives #E+03.", cat(kCity, "MLIS;\n", calc), {listedHNO4}, 0, 1E-3},
    };

    // The output by commands. Many entries share a run, and each distinct text of commands is run
    // once.
    std::map<std::string, std::string> printedBy;
    for (const Quoted& figure : figures) {
        const std::string text = prose(figure.page);
        const std::optional<std::size_t> place = placeOf(text, figure.words);
        // A failure is noted and the loop goes on, so one run of the test reports all figures that
        // no longer fit.
        if (!place) {
            ADD_FAILURE() << figure.page << " does not have, or has more than once: " << figure.words;
            continue;
        }
        const std::string quoted = text.substr(*place, numberLength(text.substr(*place)));
        if (!printedBy.contains(figure.commands)) {
            for (const char* file : {"run.rty", "run.IRR"}) fs::remove(file);
            const Outcome outcome = runCommands(figure.commands + "\nEND.\n");  // some end with a refusal
            printedBy[figure.commands] =
                outcome.console + outcome.listing + readFile("run.rty") + readFile("run.IRR");
        }
        // A copy, because the markers cut it down. Each is sought in what the one before left,
        // which is why their order matters.
        std::string printed = printedBy[figure.commands];
        for (const std::string& marker : figure.markers) printed = after(printed, marker);
        const Numbers numbers = numbersIn(printed);
        if (count(numbers) <= figure.nth) {
            ADD_FAILURE() << figure.page << ": the run prints no figure for " << figure.words;
            continue;
        }
        // Texts are compared, not numbers, so the page must show the printed value correctly
        // rounded to its own decimals.
        EXPECT_EQ(quoted, asQuoted(figure.unit * numbers[figure.nth], quoted))
            << figure.page << ": " << figure.words;
    }

    // Every figure of two digits or more that these parts of the pages give outside code is one of them, or
    // one that a comment of its paragraph names as not printed by a run.
    const std::vector<std::pair<std::string, std::string>> parts{
        {"README.md", "Accuracy"},          {"docs/model.md", ""},
        {"docs/commands.md", "Traps"},      {"docs/commands.md", "EKMA"},
        {"docs/output.md", "Reactivities"}, {"docs/output.md", "Integrated rates"},
    };
    for (const auto& [page, part] : parts) {
        int seen = 0;
        for (const auto& [section, text] : paragraphsOf(page)) {
            if (!part.empty() && section != part) continue;
            // The comments and the code are blanked out in this copy without changing its length.
            // A place found in it is therefore also a place in the text, which standsAt() needs
            // below.
            std::string reading = text;
            std::vector<std::string> notPrinted;
            for (auto open = reading.find("<!--"); open != std::string::npos;
                 open = reading.find("<!--", open)) {
                const std::size_t close = reading.find("-->", open);
                const std::string comment = reading.substr(open + 4, close - open - 4);
                // Figures are exempted as they are written, so a comment that names 0.50 does not
                // cover 0.5. The exemption ends with the paragraph.
                if (comment.find("not printed:") != std::string::npos) {
                    for (const Figure& each : figuresIn(comment)) notPrinted.push_back(each.text);
                }
                reading.replace(open, close + 3 - open, close + 3 - open, ' ');
            }
            bool inCode = false;
            // The backticks become blanks too, so a number right behind a piece of code still
            // stands apart.
            for (char& c : reading) {
                if (c == '`') inCode = !inCode;
                if (inCode || c == '`') c = ' ';
            }
            for (const auto& [place, figure] : figuresIn(reading)) {
                // One digit is mostly a count or a step in running text and would need an entry
                // for each.
                if (digitsOf(figure) < 2) continue;
                ++seen;
                const bool checked = std::any_of(figures.begin(), figures.end(), [&](const Quoted& each) {
                    return each.page == page && standsAt(text, each.words, place);
                });
                const bool exempt =
                    std::find(notPrinted.begin(), notPrinted.end(), figure) != notPrinted.end();
                // The message shows up to 50 characters ahead of the figure. The minimum keeps the
                // start from falling below 0 near the front of a paragraph.
                EXPECT_TRUE(checked || exempt) << "no run checks " << figure << " in " << page << ": "
                                               << text.substr(place - std::min<std::size_t>(place, 50), 80);
            }
        }
        // A section that was renamed or emptied would otherwise pass with nothing looked at.
        EXPECT_GT(seen, 0) << page << " " << part;
    }
}

/// The first cell of each row of the table of errors.
std::vector<std::string> messagesOfTheTable() {
    const std::string page = readFile(MEROX_SOURCE_DIR "/docs/output.md");
    std::vector<std::string> messages;
    for (const std::string& line : linesOf(after(page, "## Common errors"))) {
        // The rule under the header must be written without a blank after its bar, as in |---|, or
        // it would be taken for a message.
        if (!line.starts_with("| ") || line.starts_with("| message")) continue;
        // The cell ends at the first bar with a blank on either side, and the 2 skips the bar and
        // blank in front of it.
        messages.push_back(line.substr(2, line.find(" | ") - 2));
    }
    return messages;
}

/// The pieces of the text between the separators, without blanks at their ends.
std::vector<std::string> piecesOf(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // At the last piece `end` is npos, and the length is then large enough to take the rest of
        // the text. A text without the separator comes back as one piece.
        std::string piece = text.substr(start, end - start);
        // A piece of blanks alone is emptied here. On the empty piece the next search finds
        // nothing, and npos + 1 is 0, so that erase does nothing.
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
        // Each piece is sought behind the one before, so their order counts. "Cannot run ...
        // without ..." gives "Cannot run", "without" and an empty piece, which is found at once
        // and moves nothing.
        at = console.find(piece, at);
        if (at == std::string::npos) return false;
        at += piece.size();
    }
    return true;
}

// A row that lists alternatives, joined by ", or ", is named here in full, and needs at least one
// case for each of them.
struct Provoked {
    std::string message;   ///< the row of the table
    std::string commands;  ///< what makes the program print one of its messages
};

TEST_F(Manual, EveryErrorOfTheTableIsPrintedAsWritten) {
    const std::string city = kCity;
    const std::string calc = "CALC=VOC=1.0; NOX=0.1; <\n";  // the small mechanism has no CO
    // The 75 species added to the small mechanism are too many for CALC=RATE, which one of the
    // cases relies on.
    const std::string eightySpecies =
        tinyModel(listOf(75, "", [](const std::string& i) { return cat("S", i, " = P #1E-3;"); }));
    // A ring of 70 species, each of which makes the next 12: too many entries for the sparse Jacobian.
    constexpr int kRing = 70;
    const std::string crowded = tinyModel(listOf(kRing, "", [](const std::string& i) {
        std::string products;
        // The remainder closes the ring: for species 69 the first product is (69 + 1) % 70, which
        // is S0. Each product is thus itself a species of the ring.
        for (int k = 1; k <= MAXPROD; ++k) {
            products += cat(k > 1 ? " + S" : "S", std::to_string((std::stoi(i) + k) % kRing));
        }
        return cat("S", i, " = ", products, " #1E-3;");
    }));
    // The cases stay close to the limits where there is one: a title of 73 characters where 72
    // fit, a city of 25 where 24 do. In the case of the long line, 13 characters and 130 blanks
    // put NOX beyond column 141.
    const std::vector<Provoked> cases{
        {"A separator cannot be a letter, digit, sign or point", city + "CALC=VOC 1.5; NOX=0.1;<"},
        {"A separator cannot be a letter, digit, sign or point", city + "BOUN REAC=HC3,1,1,1;<"},
        {"Line ... columns long; commands must end by column 141",
         cat(city, "CALC=VOC=1.0;", std::string(130, ' '), "NOX=0.1;<")},
        {R"(First letter of a word must be "A" - "Z")",
         city + "BOUN=TRAN=O3AL,0,0.04, 2000,0.07, VOCA,0.03;<"},
        {"Missing ; after option in MET file", city + "MET=MIXI[2]=300,400,500;<"},
        {"Reached ; before last MIXI number, or Reached ; before last TEMP value",
         city + "MET=MIXI[3]=300,400;<"},
        {"Reached ; before last MIXI number, or Reached ; before last TEMP value",
         city + "MET=TEMP[3,C]=20,22;<"},
        {"Incorrect Temp units read in TEMP: ...", city + "MET=TEMP[2,X]=20,22;<"},
        {"Unrecognized units in PRESSURE option: ...", city + "MET=PRES[HPA]=1013;<"},
        {"The hour count of ... is missing", city + "MET=TEMP[C]=20;<"},
        {"The count of the ... list is ..., but it names ...",
         city + "CALC=VOC=1.0; PRINT=AVG[2]=O3,PAN,HNO3;<"},
        {"The count of the ... list is missing", city + "CALC=VOC=1.0; PRINT=AVG=O3,PAN;<"},
        {"The ZENI table ... has ... values", city + "ZENI=L1=1,1,1,1,1,1,1,1,1;<"},
        {"... takes no count or unit in brackets, or A number takes nothing in brackets",
         city + "BOUN=CDEP=O3[2],0.5;<"},
        {"... takes no count or unit in brackets, or A number takes nothing in brackets",
         "@radm2.mec\nMASS[2]=VOC[14.5][2], 1.0, 26, 22;<"},
        {"Rate symbol not found in reaction",
         "MECH; CNUM=HC=1; REACTIONS;\nNO2 = NO + O3 #1.0/L1;\nZENI=L1=.5,.5,.5,.5,.5,.5,.5,.5,.5,.5;<"},
        {"Cannot have zero or third order falloff rxn.", tinyModel("HC + NO + NO2 = P #1E-31&1E-11;") + calc},
        {"Cannot have M in a falloff rxn.", tinyModel("HC + M = P #1E-31&1E-11;") + calc},
        {"Number of reactions exceed max parameter.",
         mechanismWith(listOf(maxreactnum, "", [](const std::string&) { return "A = #1;"; }))},
        {"The rate constant of Rxn ... is not finite", tinyModel("A = B #1@-1E6;") + calc},
        {"Error in Zenith angle input file.",
         mechanismWith("HC = P #1/L2;") + "ZENI=L1=1,1,1,1,1,1,1,1,1,1;<"},
        {R"(Title can be up to 72 chr, Check for missing ";")",
         cat(city, "TITL=", std::string(73, 'T'), ";")},
        {R"(City can be upto 24 chr, Check for missing ";")",
         cat(city, "PLAC=CITY=", std::string(25, 'C'), ";<")},
        {"PLAC LON= ... and TZ= ... put solar noon at ..., or PLAC LON= ... and TZ= ... put the clock behind "
         "universal time",
         city + "PLAC=TZ=-7;<" + calc},
        {"PLAC LON= ... and TZ= ... put solar noon at ..., or PLAC LON= ... and TZ= ... put the clock behind "
         "universal time",
         city + "PLAC=LAT=-33.87; LON=-151.2; TZ=-10;<" + calc},
        {"PRES of ... atm is above any air at the ground, or PRES of ... atm is below any air at the ground",
         city + "MET=PRES=1013;<"},
        {"PRES of ... atm is above any air at the ground, or PRES of ... atm is below any air at the ground",
         city + "MET=PRES[TORR]=100;<"},
        {"... surface ozone ... of ... ppm is more than air holds, 0.5 ppm", city + "BOUN=TRAN=O3SU,40;<"},
        {"... surface ozone ... of ... ppm is more than air holds, 0.5 ppm",
         city + "EKMA=BASE=O3=0.18, VOC=1.0, NOX=0.1, CO=1.2; FUTURE=DELN=-10, O3S=40;<"},
        {"Biogenic species: ... is the name of the ... group of EMIS and MASS", city + "BIOG=VOC=1.0*ISO;<"},
        {R"(EOF read - missing "END." cmd)", city + calc},
        {"A comment crosses the end of the include file", "@remark.scn\n" + city + calc},
        {"ERR opening first  nested file", "@nothere.mec\n"},
        {"Tried to read unknown species", city + "BOUN=INIT=FOO,1;<" + calc},
        {"This species is not defined as VOC", city + "BOUN=REAC=CH4,0,0,0;<"},
        {"ERROR - ... reactivities total over 1.00: ...", city + "BOUN=REAC=ETH,20.84,0.15,0.15;<" + calc},
        {"Error Reading first chr in a number", city + "BOUN=REAC=ETH,0.04,0.15;<"},
        {"Error Reading first chr in a number", city + "BOUN=TRAN=O3AL,0,0.04;<"},
        {"Error creating output file: ... (...)", city + "CMP;"},
        {"Cannot run ... without ...", calc},
        {"Cannot run ... without ...", "@radm2.mec\n" + calc},
        {"Only one EMIS or MASS allowed per simulation", city + "EMIS[1]=VOC,0.1;<"},
        {"DILU has no valid scaling", city + "MET=DILU=MHI,300, MHF,1100, TIN,0200, TFI,0400;<" + calc},
        {"DILU has no valid scaling", city + "PLAC=LAT=80; MONTH=12;<" + calc},
        {"Error setting OZALOFT", city + "BOUN=TRAN=O3AL,600,.1 900,.1,COSU,0;<" + calc},
        {"CO conc in EMIS and CALC differ", city + "EKMA=BASE=O3=0.18, CO=1.0;<"},
        {"Initial CO not set", city + "ISOP=VOC=2.0; NOX=0.2; NODE=2;<"},
        {"COULD NOT FIND ... OZONE", city + "EKMA=BASE=O3=0.18, RATIO=10, CO=1.2; EXTRA=TRYS=1;<"},
        {"IREA increment INC must be from 0.001 to 1", city + "IREA=VOC=1.0; NOX=0.1; CO=1.2; INC=1E-8;<"},
        {"Divide by Zero in REAC", city + "IREA=VOC=0; NOX=0.1; CO=1.2; SPEC=TOL;<"},
        {"STOP  in DRIVES", city + "CALC=VOC=1.0E30; NOX=0.1; CO=1.2;<"},
        {"STOP 1 in DRIVES", city + "MOD=AC=1E-8;< CALC=VOC=1.0; NOX=0.1; CO=1.2;<"},
        {"CalcOpt: Must increase MaxSpecie", eightySpecies + "CALC=RATE;<"},
        {"STOP 7 in DRIVES, or Array overflow", crowded + calc},
        {"STOP 7 in DRIVES, or Array overflow",
         city +
             "CALC=FILE=O3,NO,NO2,HNO3,PAN,H2O2,OH,HO2,ETH,HC3,HC5,HC8,OL2,OLT,OLI,TOL,XYL,HCHO,ALD,KET,CO,"
             "SO2,ISO,CH4;<"},
        {"A result is not a finite number", city + "CALC=VOC=1.0E38; NOX=1.0E38; CO=1.2;<"},
    };

    // The brace is left open on purpose, so that the comment is still running when the included
    // file ends.
    writeFile("remark.scn", "{the city, after the inventory of");
    // A directory of this name stands where CMP would create its file, which makes the creation
    // fail.
    std::filesystem::create_directory("run.cmp");
    const std::vector<std::string> messages = messagesOfTheTable();
    // Guards against a heading or a table layout that is no longer recognised and would leave next
    // to nothing to compare.
    EXPECT_GT(messages.size(), 20U);
    std::vector<std::string> printed;
    for (const auto& [message, commands] : cases) {
        // The message must be a row of the table to the letter, so a row cannot be reworded
        // without its case.
        EXPECT_NE(std::find(messages.begin(), messages.end(), message), messages.end()) << message;
        // The missing END is itself the error in the case of EOF, so that one is run without it.
        const Outcome outcome = runCommands(message.starts_with("EOF") ? commands : commands + "\nEND.\n");
        EXPECT_EQ(outcome.status, 1) << commands;
        const std::vector<std::string> alternatives = piecesOf(message, ", or ");
        // The first alternative that the console shows is the one this case counts for. The others
        // of the row stay open until another case prints them.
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
    // The other direction: each alternative of each row must have been printed by some case. A
    // message added to the table therefore needs a case above.
    for (const std::string& message : messages) {
        for (const std::string& each : piecesOf(message, ", or ")) {
            EXPECT_NE(std::find(printed.begin(), printed.end(), each), printed.end())
                << "no case provokes " << each;
        }
    }
}

}  // namespace
}  // namespace merox::test
