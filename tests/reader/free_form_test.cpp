/*
 * Tests how command text is turned into words, numbers, quoted strings and commands. The Reader
 * tests drive a FreeForm directly over a string, through Reading for good input and complaint for
 * input that must be refused. The Input tests run the whole program instead, and judge it by its
 * exit status, listing and console output. These cover include files, the column limit, line ends,
 * separators, counts in brackets and the END command. Many of them pair the last accepted input
 * with the first refused one, so a shifted limit fails on one side.
 */
#include "reader/free_form.h"

#include <sstream>

#include "common/fatal.h"
#include "support/program.h"

namespace merox::test {
namespace {

/// A reader that stands on the first character of the text.
struct Reading {
    // An END. line is added so that the reader meets a proper end after the text under test.
    // NEXTCH loads the first character, because the reading methods start from the current
    // character.
    explicit Reading(const std::string& text) : stream(text + "\nEND.") { in.NEXTCH(); }

    // Declared before the reader, which is initialised from it; members are built in the order of
    // their declaration.
    std::istringstream stream;
    FreeForm in{stream};
};

// Runs one reading method on a fresh reader and returns the report of the fatal end it causes. The
// value read is dropped, and a method that succeeds gives an empty string, so an expected message
// is then not found and the test fails.
template <class Read>
std::string complaint(const std::string& text, Read read) {
    try {
        (Reading(text).in.*read)();
    } catch (const FatalEnd& end) {
        return end.ending.report;
    }
    return "";
}

TEST(Reader, WordsEndAtBlanksCommentsAndLineEnds) {
    // A word keeps 12 characters, so Alpha123456789 comes back as Alpha1234567 and its remaining
    // digits are dropped. In the last comment the first } stands inside an open ( and closes
    // nothing; the ) ends the inner comment and the } on the next line the outer one, which leaves
    // J as the next word.
    Reading text("ABC{x}DEF(y)a:b_1\tG\n H\r\n!I\nAlpha123456789;{ a ( b } c ) d\n} J");
    for (const char* word : {"ABC", "DEF", "a:b_1", "G", "H", "Alpha1234567"}) {
        EXPECT_EQ(text.in.GETWORD(), word);
    }
    EXPECT_TRUE(text.in.accept(';'));
    EXPECT_EQ(text.in.GETWORD(), "J");
}

TEST(Reader, ReadsLinesOf141Columns) {
    // 1 + 138 + 2 characters put the C of BC in column 141, the last one allowed. The tab, blank
    // and carriage return after it are not counted.
    Reading text(cat("A", X(138), "BC\t \r\nE"));
    for (const char* word : {"A", "BC", "E"}) EXPECT_EQ(text.in.GETWORD(), word);
}

// 10000 lines of 100 marks open a million levels before the word "no" and close them all again
// after it. A nested call for each level would be likely to exhaust the stack.
TEST(Reader, CommentsNestToAnyDepth) {
    const auto lines = [](char mark) {
        return repeated(10000, [&](int) { return cat(std::string(100, mark), "\n"); });
    };
    EXPECT_EQ(Reading(cat(lines('{'), "no", lines('}'), "yes")).in.GETWORD(), "yes");
}

TEST(Reader, ReadsEveryFormOfNumber) {
    // An exponent may follow E or D, may have a blank before its sign, or may be a bare sign and
    // digits: 1.5-3 is 0.0015 and 2+1 is 20. Values too small for a float become 0, and a zero
    // mantissa stays 0 whatever its exponent. The comparison is exact, so the long decimals must
    // round to the same float as the literal.
    const std::vector<std::pair<std::string, float>> cases{
        {"5", 5},
        {"+5.", 5},
        {"-.5", -0.5F},
        {"1.0e-3", 0.001F},
        {"1D-3", 0.001F},
        {"1.0E -3", 0.001F},
        {"1.5-3", 0.0015F},
        {"2+1", 20},
        {"3.3E-39", 3.3E-39F},
        {"0E999", 0},
        {"1E-99", 0},
        {"3.4E38", 3.4E38F},
        {"0.250000000000000000", 0.25F},
        {"0.33333333333333333333", 1 / 3.0F},  // as a program writes a third, with 22 characters
        {"-0.00033333333333333335E2", -1 / 30.0F},
        {"0.0000000000000000000125", 1.25E-20F},
        {"1234567890123456789", 1234567890123456789.0F},  // 19 characters without a point
    };
    for (const auto& [text, value] : cases) {
        Reading reading(text + ";");
        EXPECT_EQ(reading.in.GETNUM(), value) << text;
        // The reader must stop on the character after the number, since the caller still has to
        // read it as a separator.
        EXPECT_EQ(reading.in.CH(), ';') << text;
    }
    // In an integer a second sign ends the number, where GETNUM would take it as the start of an
    // exponent. The reader stays on that sign.
    Reading integers("-12-3");
    EXPECT_EQ(integers.in.GETINT(), -12);
    EXPECT_EQ(integers.in.CH(), '-');
}

TEST(Reader, RefusesBadNumbers) {
    // These lack digits, repeat a sign or an exponent, put a point in the exponent, or exceed the
    // range of a float. The largest float is about 3.403E38, so 3.5E38 fails while 3.4E38 is read
    // above; 1+99 means 1E99 and overflows as well.
    for (const char* text : {"1-;", ".;", "-;", "+-1;", "1+2+3;", "1+2.;", "3.5E38;", "1E999999;", "1+99;"}) {
        EXPECT_THAT(complaint(text, &FreeForm::GETNUM), HasSubstr("Error Reading a Number, tried to read: "))
            << text;
    }
    // 20 characters without a point had five implied decimals.
    for (const char* text : {"12345678901234567890;", "-1234567890123456789;", "123456789012345678901E3;"}) {
        // The sign counts towards the limit: the second text has 19 digits but 20 characters. The
        // same 19 digits without a sign are accepted in the test above.
        EXPECT_THAT(complaint(text, &FreeForm::GETNUM), HasSubstr("Too many digits in a number, Read: "))
            << text;
    }
    EXPECT_THAT(complaint("1.2.3", &FreeForm::GETNUM), HasSubstr("Two decimal points read in a number"));
    EXPECT_THAT(complaint(";", &FreeForm::GETNUM), HasSubstr("Error Reading first chr in a number: ;"));
    EXPECT_THAT(complaint("7.", &FreeForm::GETINT), HasSubstr("Decimal point read in an Integer"));
    EXPECT_THAT(complaint("x", &FreeForm::GETINT), HasSubstr("Error Reading an Integer, tried to read: x"));
    // One more than the largest 32-bit signed integer, 2147483647, so it has to be refused instead
    // of wrapping to a negative value.
    EXPECT_THAT(complaint("2147483648;", &FreeForm::GETINT), HasSubstr("read: \"  2147483648\""));
}

TEST(Reader, ReadsQuotedAndTerminatedTexts) {
    Reading text("\"two words\" a (b;) c ; first line\n{remark} ;");
    EXPECT_EQ(text.in.GetString(), "two words");
    // Parentheses belong to the text here, and the semicolon inside them does not end it. The
    // blank before the a is skipped, but the one after the c is kept.
    EXPECT_EQ(text.in.textUpTo(";", 10, ""), "a (b;) c ");
    // The first text leaves the reader on its semicolon. Without this step the next call would
    // meet that terminator at once.
    text.in.NEXTCH();
    // A text also ends with its line, and the remark on the following line is not part of it.
    // "first line" has exactly the 10 characters that the call allows.
    EXPECT_EQ(text.in.textUpTo(";", 10, ""), "first line");
    EXPECT_THAT(complaint("\"\"", &FreeForm::GetString), HasSubstr("zero length string"));
    EXPECT_THAT(complaint("\"open", &FreeForm::GetString), HasSubstr("Check for missing end \""));
    const std::string longest(80, 'x');
    // A string of 80 characters is read whole, and one of 81 is refused.
    EXPECT_EQ(Reading(cat("\"", longest, "\"")).in.GetString(), longest);
    EXPECT_THAT(complaint(cat("\"", longest, "x\""), &FreeForm::GetString), HasSubstr("String be < 80 chr"));
}

using Input = Program;

TEST_F(Input, AnErrorIsShownInItsFrame) {
    const Outcome outcome = runCommands("! remark\n\nECHO; WHAT=1;\n");
    const std::string stars(67, '*');
    // The frame shows the input up to the character last read, then the arrow, with the rest of
    // the line moved below. The arrow follows the "=" because the reader stops on the character
    // after a word. The empty line between the remark and ECHO is not shown.
    EXPECT_THAT(outcome.console,
                testing::EndsWith(cat("\n An Error occured while reading an input file.\n",
                                      " The Error occurred in the follow text:\n\n", stars, "\n\n",
                                      " \n ! remark\n ECHO; WHAT=<--\n           1;\n\n", stars, "\n\n\n",
                                      " MESSAGE: Read an Unrecognized Command: WHAT\n",
                                      "Error in Input File - Press Enter to Exit\nBad exit in FreeForm\n")));
}

TEST_F(Input, IncludesNestTwoDeep) {
    writeFile("outer", "@ inner\nNOEC;");
    writeFile("inner", "ECHO;");
    // The order shows that reading resumes after each include: ECHO comes from inner, NOEC from
    // outer, and the last ECHO from the main input. The two blanks before Echo Input keep the
    // pattern from matching inside NoEcho Input.
    EXPECT_THAT(succeed("@outer\r\nECHO;").listing,
                testing::ContainsRegex("  Echo Input.*NoEcho Input.*  Echo Input"));
    EXPECT_THAT(runCommands("@absent").console, HasSubstr("\n @<--\n absent\n"));
    // A file that includes itself is stopped by the depth limit: the main input opens it once, it
    // opens itself a second time, and the third call is refused.
    writeFile("self", "@self");
    writeFile("broken", "@absent");
    // A directory and a device are refused at opening, just like a file that does not exist.
    // Reading /dev/zero would otherwise never reach an end.
    expectRefusals("", {
                           {"@self", "Called a file from a second called file: @self"},
                           {"@absent", "ERR opening first  nested file on line: @absent"},
                           {"@broken", "ERR opening second nested file on line: @absent"},
                           {"@.", "ERR opening first "},
                           {"@/dev/zero", "ERR opening first "},
                       });
}

TEST_F(Input, ACommentEndsInTheFileThatOpensIt) {
    writeFile("inner", "NOEC;");
    writeFile("open", "NOEC; {a remark without its end");
    // Include lines inside a comment are plain remark text. Neither file is opened, so inner
    // causes no NoEcho line and the absent file causes no error.
    const std::string setAside = "ECHO; {set aside:\n@inner\n@absent\n}\n";
    EXPECT_EQ(occurrences(succeed(setAside).listing, "NoEcho Input"), 0);
    // In the first case the braces would balance if the comment could run on into the main input,
    // but the end of the include file already makes it an error. In the second case another file
    // was included before, and the message must still name open.
    expectRefusals("", {
                           {"@open\nECHO; { base } }", "A comment crosses the end of the include file open"},
                           {"@inner\n@open", "A comment crosses the end of the include file open"},
                       });
}

TEST_F(Input, TextPastColumn141IsAnInputError) {
    const std::string comment = cat("!", std::string(1 << 17, '-'));  // longer than the columns that are kept
    // 5 + 131 + 5 characters end NOEC; in column 141. The tab, blank and carriage return beyond it
    // do no harm.
    EXPECT_THAT(succeed(cat(comment, "\nECHO;", X(131), "NOEC;\t \r")).listing,
                testing::ContainsRegex("  Echo Input.*NoEcho Input"));

    // A comment next to an item may run on; only what it hides lies past the column.
    const std::string remark = cat("{", std::string(200, '-'), "}");
    EXPECT_THAT(
        succeed(cat("ECHO; ", remark, "\n{", std::string(200, '='), "\n}NOEC; (", std::string(150, '~'), ")"))
            .listing,
        testing::ContainsRegex("  Echo Input.*NoEcho Input"));

    writeFile("wide", cat("ECHO;\n", X(141), "}"));
    const std::string tooLong = " columns long; commands must end by column 141";
    expectRefusals("", {
                           {cat("ECHO;", X(132), "NOEC;"), cat("Line 2 is 142", tooLong)},
                           {cat("ECHO; ", remark, " NOEC;"), cat("Line 2 is 214", tooLong)},
                           {"ECHO;\n\n@wide", cat("Line 2 of wide is 142", tooLong)},
                           {cat("@", std::string(150, 'w')), cat("Line 2 is 151", tooLong)},
                           // A remark longer than the kept columns might hide a command past them.
                           {cat("ECHO; {", std::string(1 << 17, '-'), "}"), cat("Line 2 is 131080", tooLong)},
                       });
}

TEST_F(Input, AWindowsLineEndTakesNoColumn) {
    // Rewrites each line feed as a carriage return and line feed, so that every limit can be tried
    // again with Windows line ends.
    const auto windows = [](const std::string& text) {
        std::string lines;
        for (const char c : text) lines += c == '\n' ? "\r\n" : std::string(1, c);
        return lines;
    };
    // With its carriage return the second line of fits is 142 characters long, yet its commands
    // end in column 136 + 5 = 141 and it must pass. The file wide has one blank more and must
    // fail.
    writeFile("fits", windows(cat("NOEC;\n", X(136), "ECHO;\n")));
    writeFile("wide", windows(cat("NOEC;\n", X(137), "ECHO;\n")));
    EXPECT_THAT(succeed(windows(cat("ECHO;", X(131), "NOEC;\n@fits\n"))).listing,
                testing::ContainsRegex("NoEcho Input.*NoEcho Input.*  Echo Input"));
    const std::string tooLong = " columns long; commands must end by column 141";
    expectRefusals("", {
                           {windows(cat("ECHO;", X(132), "NOEC;\n")), cat("Line 2 is 142", tooLong)},
                           {windows("ECHO;\n@wide\n"), cat("Line 2 of wide is 142", tooLong)},
                       });

    // The arrow of the frame stands where it does in the same file with plain line ends.
    const std::string commands = "! remark\n\nECHO; WHAT=1;\n";
    const std::string plain = after(runCommands(commands).console, "follow text:");
    // Only the part after the heading is compared, which holds the frame and its arrow. A carriage
    // return counted as a character would move them.
    EXPECT_EQ(after(runCommands(windows(commands)).console, "follow text:"), plain);
    EXPECT_THAT(plain, HasSubstr(" ! remark\n ECHO; WHAT=<--\n           1;\n"));
}

TEST_F(Input, ALetterDigitSignOrPointIsNeverSteppedOverAsASeparator) {
    const std::string refused = ". A separator cannot be a letter, digit, sign or point";
    // Builds the expected message from the character found and the item before it; within this
    // test it hides the helper of the same name used above.
    const auto after = [&](const char* character, const char* item) {
        return cat("Read: \"", character, "\" after ", item, refused);
    };
    // Taking any of these characters as the separator would silently change the input: TIME 1000
    // would lose its 1 and be read as 000. A word also takes digits, so in NOX0.1 the item is NOX0
    // and the point is what stands in the place of the "=".
    expectRefusals(tinyModel(), {
                                    {"CALC=VOC=1.0; NOX0.1;<", after(".", "NOX0")},
                                    {"CALC=VOC1.0; NOX=0.1;<", after(".", "VOC1")},
                                    {"CALC=VOC=1.0; NOX 0.1;<", after("0", "NOX")},
                                    {"PLAC=LAT=45E-1 -3;<", after("-", "45E-1")},
                                    {"CALC=PRINT=TST 30;<", after("3", "TST")},
                                    {"TIME 1000,1400;", after("1", "TIME")},
                                    {"TIME=0800 1400;", after("1", "0800")},
                                    {"TITL 1990;", after("1", "TITL")},
                                    {"PLAC=LAT-45;<", after("-", "LAT")},
                                    {"MET=MIXI[2] 500,600;<", after("5", "2")},
                                    {"BOUN=CDEP=O3 .5;<", after(".", "O3")},
                                    {"BOUN=DEPO[1] .5;<", after(".", "1")},
                                    {"EMIS[1]=VOC 1;<", after("1", "VOC")},
                                    {"MASS[1]=P[30] 1,1;<", after("1", "30")},
                                    {"BIOG=T=.6*HC .4*P;<", after(".", "HC")},
                                    {"ZENI=L1 .5,.5,.5,.5,.5,.5,.5,.5,.5,.5;<", after(".", "1")},
                                    {mechanismWith("[A 1] HC = #1;"), R"(Missing "]" after a Rxn label)"},
                                    {"TITL Base case;", after("B", "TITL")},
                                    {"PLAC=CITY Milan;<", after("M", "CITY")},
                                    {"BOUN REAC=HC,1,1,1;<", after("R", "BOUN")},
                                    {"BOUN=INIT=HC,1 HNO3,2;<", after("H", "1")},
                                    {"BOUN=ALOF=HC,1 HNO3,2;<", after("H", "1")},
                                    {"ISOP=SURF ASCII;<", after("A", "SURF")},
                                    {"IREA=SPEC=HC NOX;<", after("N", "HC")},
                                    {"INST CALC=", after("C", "INST")},
                                    {"MECH; CNUM=A=1 B=2;", after("B", "1")},
                                });
}

TEST_F(Input, AnItemThatTakesNoCountSaysSo) {
    // The "[" had been stepped over as the separator, and the count read as the first value or name.
    const auto none = [](const std::string& item) {
        return cat(item, " takes no count or unit in brackets: write it without them");
    };
    // The message names the item that the bracket follows, which in a list is the species and not
    // the command. PRES has a message of its own because it does accept a unit in brackets, and so
    // do a plain number and the ZENI table.
    expectRefusals(tinyModel(), {
                                    {"BOUN=CDEP[2]=O3,.5;<", none("CDEP")},
                                    // within a list, where the item is written with a comma, not "="
                                    {"BOUN=CDEP=HC[2],.5;<", none("HC")},
                                    {"BOUN=INIT=HC[2],1.8;<", none("HC")},
                                    {"EMIS[2]=VOC[14.5],.15,.12;<", none("VOC")},
                                    {"MASS[2]=P[30][2],1,1,1;<",
                                     R"(Read: "[" after 30. A number takes nothing in brackets)"},
                                    {"ISOP=PLOT[2]=P,HC;<", none("PLOT")},
                                    {"IREA=SPEC[2]=HC,NOX;<", none("SPEC")},
                                    {"PLAC=LAT[1]=45;<", none("LAT")},
                                    {"TIME[2]=0800,1400;", none("TIME")},
                                    {"BOUN=TRAN[1]=O3SU,.04;<", none("TRAN")},
                                    {"MET=PRES[2]=1;<",
                                     "PRES takes no count: write PRES= for atm, or a unit in brackets, "
                                     "PRES[TORR]="},
                                    {"ZENI=L1[10]=1,1,1,1,1,1,1,1,1,1;<",
                                     "The ZENI table L1 takes no count: write L1= and its ten values"},
                                });
    // The items that take a count or a unit still read it.
    succeed(cat(tinyModel(), "MET=PRES[TORR]=700; TEMP[1,C]=20;< MASS[1]=P[30],1,1;<",
                "CALC=VOC=1; FILE[1]=HC; PRINT=AVG[1]=HC;<"));
}

TEST_F(Input, ACountAClockTimeOrADateWithAFractionIsRefused) {
    // Each would have run on the integer part, or on one more: 8.30 as 0008, MIXI[2.9] as three hours.
    const std::string hhmm = " must be a whole HHMM such as 0830, Read:";
    // The messages print the value in eight columns with three decimals, hence the blanks before
    // 8.300 and none before 1759.500. MIXI[2.9] comes with three values and MIXI[2.6] with two, so
    // the refusal cannot depend on how many values follow.
    expectRefusals(tinyModel(),
                   {
                       {"TIME=8.30,17.30;", cat("TIME start time", hhmm, "   8.300")},
                       {"TIME=0800,17.30;", cat("TIME end time", hhmm, "  17.300")},
                       {"TIME=0800,1759.5;", cat("TIME end time", hhmm, "1759.500")},
                       {"MET=DILU=TIN,8.5;<", cat("DILU clock time TIN", hhmm, "   8.500")},
                       {"MET=DILU=TFI,1500.25;<", cat("DILU clock time TFI", hhmm, "1500.250")},
                       {"MET=MIXI[2.9]=300,400,500;<", "MIXI hour count must be whole, Read:   2.900"},
                       {"MET=MIXI[2.6]=300,400;<", "MIXI hour count must be whole, Read:   2.600"},
                       {"MET=TEMP[1.5,C]=20;<", "TEMP hour count must be whole, Read:   1.500"},
                       {"MET=WATER[1.5]=1E4;<", "WATER hour count must be whole, Read:   1.500"},
                       {"MET=RH[2.5]=50,50;<", "RH hour count must be whole, Read:   2.500"},
                       {"BOUN=DEPO[2.4]=O3,.5,.5;<", "DEPO hour count must be whole, Read:   2.400"},
                       {"EMIS[1.5]=VOC,1;<", "Emissions hour count must be whole, Read:   1.500"},
                       {"MASS[2.4]=VOC,1,1,1;<", "Emissions hour count must be whole, Read:   2.400"},
                       {"CALC=FILE[2.4]=O3,NO;<", "The count of the FILE list must be whole, Read:   2.400"},
                       {"CALC=PRINT=NAM[1.5]=O3;<", "The count of the NAMES list must be whole"},
                       {"CALC=PRINT=CDUM[1.5]=O3;<", "The count of the CDUMP list must be whole"},
                       {"CALC=PRINT=RDUM[1.5]=1;<", "The count of the RDUMP list must be whole"},
                       {"CALC=PRINT=AVG[1.1]=O3;<", "The count of the AVG list must be whole"},
                       {"ISOP=NODE=2.5;<", "ISOP NODE must be whole, Read:   2.500"},
                       {"EMIS[1]=VOC,1;< EKMA=EXT=TRYS=2.5;<", "EKMA TRYS must be whole, Read:   2.500"},
                       {"MOD=WID=132.5;<", "MOD width WID must be whole, Read: 132.500"},
                       {"PLAC=DAY=21.5;<", "PLAC day must be whole, Read:  21.500"},
                       {"PLAC=MONTH=6.5;<", "PLAC month must be whole, Read:   6.500"},
                       {"PLAC=YEAR=1990.5;<", "PLAC year must be whole, Read:1990.500"},
                   });
}

TEST_F(Input, AWholeNumberMayBeWrittenWithAPoint) {
    const auto listing = [](const std::string& commands) {
        return succeed(cat(tinyModel(), "MOD=AC=1E-3;<\n", commands, "\nCALC=VOC=1;NOX=.1;<")).listing;
    };
    // Shows first that the listing does contain the times as they were read; otherwise equal
    // listings below would prove little.
    EXPECT_THAT(listing("TIME=0830.,1400.0;"),
                HasSubstr(" Time         830   TO   1400     Local Daylight Time\n"));
    // What counts is the value and not its spelling, so 1.3E3 serves as the clock time 1300. The
    // date is 29 February of a leap year, which is valid only if year, month and day are all read
    // correctly.
    for (const auto& [plain, pointed] : {
             std::pair{"TIME=0830,1400;", "TIME=0830.,1400.0;"},
             {"MET=DILU=TIN,0900,TFI,1300;<", "MET=DILU=TIN,900.0,TFI,1.3E3;<"},
             {"MET=MIXI[2]=500,600; TEMP[3]=300,305,310;<", "MET=MIXI[2.]=500,600; TEMP[3.0]=300,305,310;<"},
             {"BOUN=DEPO[2]=O3,.5,.6;< EMIS[2]=VOC,1,2;<", "BOUN=DEPO[2.0]=O3,.5,.6;< EMIS[2.]=VOC,1,2;<"},
             {"PLAC=YEAR=1992;MONTH=2;DAY=29;<", "PLAC=YEAR=1992.;MONTH=2.0;DAY=29.;<"},
             {"MOD=WID=132;< CALC=FILE[1]=O3; PRINT=NAM[1]=O3,AVG[1]=O3,CDUM[1]=O3,RDUM[1]=1;<",
              "MOD=WID=132.;< CALC=FILE[1.]=O3; PRINT=NAM[1.0]=O3,AVG[1.]=O3,CDUM[1.0]=O3,RDUM[1.]=1.0;<"},
             {"ISOP=NODE=2;<", "ISOP=NODE=2.0;<"},
         }) {
        EXPECT_EQ(listing(pointed), listing(plain)) << pointed;
    }
}

TEST_F(Input, ATabIsABlankAndAByteOrderMarkIsSkipped) {
    const std::string mark = "\xEF\xBB\xBF";
    writeFile("inner", mark + "NOEC;\t");
    // The two includes differ only in the tabs and blanks around the file name. Two NoEcho lines
    // show that both found the file, and that the mark at its start did not spoil the first
    // command.
    EXPECT_EQ(occurrences(succeed(cat(mark, "ECHO;\n@inner\t\n@ \tinner \t")).listing, "NoEcho Input"), 2);

    writeFile("typed.inp", mark + "ECHO;\nEND.");
    // Here the name of the input file is typed at the console. The tab and carriage return after
    // it must not become part of the name, or the output would not be called typed.OUT.
    EXPECT_EQ(runProgram({}, "typed.inp\t\r\n").status, 0);
    EXPECT_TRUE(std::filesystem::exists("typed.OUT"));
    // The mark is skipped only at the start of a file. After a command its first byte is an
    // ordinary character that cannot begin a word.
    expectRefusals("", {{"ECHO;" + mark, "Read: \"\xEF\". First letter of a word must be"}});
}

TEST_F(Input, EndNeedsNoTerminatorButMustBeThere) {
    writeFile("ends", "ECHO;\n! THE END OF THE DAY");
    writeFile("last", "ECHO;\nEND");
    // Any word that starts with END ends the run, even without a point or semicolon, and what
    // follows it is not read. An END in an include file ends the whole run as well, not just that
    // file.
    for (const char* commands : {"END", "ENDING; never read", "ECHO; END {of the day}",
                                 "END\n! the end of the day", "@last", "ECHO;\n@last\n! and after it"}) {
        const Outcome outcome = runCommands(commands);
        EXPECT_EQ(outcome.status, 0) << commands;
        EXPECT_THAT(outcome.listing, HasSubstr(" End time = ")) << commands;
    }
    // END in a comment, a text or a name is not the command: nothing stands in for a "." nobody wrote.
    for (const char* commands :
         {"", "ECHO;", "TITL=open END", "ECHO; { END", "ECHO;\n! THE END OF THE DAY", "ECHO; {THE END}",
          "ECHO; (THE END)\n", "ECHO;\n(THE\nEND)", "@ends", "ECHO;\n@ends\n", "TITL=THE END;"}) {
        const Outcome outcome = runCommands(commands);
        EXPECT_EQ(outcome.status, 1) << commands;
        // The report must name the missing command. A complaint about a "." would point the user
        // to a character that is not in the input.
        EXPECT_THAT(outcome.console, HasSubstr("EOF read - missing \"END.\" cmd")) << commands;
        EXPECT_THAT(outcome.console, Not(HasSubstr("Read: \".\""))) << commands;
    }
}

}  // namespace
}  // namespace merox::test
