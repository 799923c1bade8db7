/*
 * Runs the whole program on small command files and checks what a user would see: the exit status,
 * the console text, the listing and the files left on disk. Most tests build their input from a
 * model plus a few commands, then either expect success and inspect the outcome, or pass a common
 * beginning and a table of commands paired with the message that must refuse them. Files are named
 * relative to the working directory, and the listing takes its name from the command file, so a
 * run of run.inp writes run.OUT. Tests that occupy such a name beforehand rely on that rule.
 */
#include "support/program.h"

#include <unistd.h>

namespace merox::test {
namespace {

namespace fs = std::filesystem;

TEST_F(Program, StartsAndEndsWithItsStamps) {
    const Outcome outcome = succeed("");
    EXPECT_THAT(outcome.console, HasSubstr("                    *              M E R O X              *\n"));
    EXPECT_THAT(outcome.console,
                testing::EndsWith("Succesful Completion -- Press \"ENTER\" to quit\nNormal Exit\n"));
    // The exact date and time can match only while the run sees a fixed clock.
    EXPECT_THAT(outcome.listing, HasSubstr("\n  Start time:      03/05/13 09:07:04"));
    EXPECT_THAT(outcome.listing,
                HasSubstr("\n Integrated OH Conc (ppm) =    0.000E+00\n \n\n\n  End time = 03/05/13"));
}

TEST_F(Program, AnEndInAnIncludeFileEndsTheInputAndSaysWhere) {
    writeFile("part.inp", "ECHO;\n\n! the last line\nEND\n");
    // NOEC stands after the include, so it would be carried out if END closed just the included
    // file instead of the whole input.
    const Outcome outcome = succeed("@part.inp\nNOEC;");
    const std::string said = " END at line 4 of the include file part.inp ended the input.\n";
    EXPECT_THAT(outcome.console, HasSubstr(said));
    EXPECT_THAT(outcome.listing, HasSubstr(said));
    EXPECT_THAT(outcome.listing, Not(HasSubstr("NoEcho")));
    EXPECT_THAT(succeed("ECHO;").console, Not(HasSubstr(" END at")));
}

TEST_F(Program, WritesBesideTheCommandFile) {
    const std::string deep = cat("v1.2/", std::string(80, 'd'));
    fs::create_directories(deep);
    // Only the file's own name is cut, at its first dot: a.b.inp gives a.OUT, while the dots in
    // v1.2 and in ".." stay as they are.
    for (const std::string& folder : {std::string("."), std::string("v1.2"), std::string("v1.2/.."), deep}) {
        writeFile(folder + "/a.b.inp", "END.");
        EXPECT_EQ(runProgram({folder + "/a.b.inp"}).status, 0);
        // Removing the listing both proves that it was written and clears it for the next round.
        // "." and "v1.2/.." are the same folder, so a leftover a.OUT would hide a failure.
        EXPECT_TRUE(fs::remove(folder + "/a.OUT")) << folder;
    }
    writeFile("v1.2/b.INP", "END.");
    // Without an argument the name is read from the prompt. It comes with no extension and with a
    // carriage return, and must still find b.INP.
    EXPECT_THAT(runProgram({}, "v1.2/b\r\n").console, HasSubstr("Enter Path and Name of Input File"));
    EXPECT_TRUE(fs::exists("v1.2/b.OUT"));

    // The second name is a folder, which must be refused as input just like a name that does not
    // exist.
    for (const std::string& name : {deep + "/none.inp", std::string("v1.2/.")}) {
        const Outcome outcome = runProgram({name});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(
            outcome.console,
            testing::EndsWith(cat(" Error opening Input file: ", name, " \n",
                                  "Bad Exit - press \"ENTER\" to quit\nStop - Program terminated.\n")));
    }
}

TEST_F(Program, NeverWritesOverItsInput) {
    const std::string refused = "Error creating output file: run.OUT (it is an input of this run)\n";
    // The listing for run.OUT would be run.OUT itself. Creating it would empty the input.
    writeFile("run.OUT", "END.");
    EXPECT_THAT(runProgram({"run.OUT"}).console, HasSubstr(refused));
    // Reaches the same file through two includes and under another spelling, so comparing names as
    // text would not be enough to notice it.
    writeFile("outer", "@./run.OUT");
    expectRefusals("", {{"ECHO;\n@outer", refused}});
    EXPECT_EQ(readFile("run.OUT"), "END.");

    writeFile("run.dat", tinyModel());
    expectRefusals("@run.dat",
                   {{"ISOP=SURF=ASCII;<",
                     "Error Creating Iso File: run.dat (it is an input of this run)\n  Unit =  11\n"}});
    EXPECT_EQ(readFile("run.dat"), tinyModel());
}

TEST_F(Program, AFileThatCannotBeCreatedIsNamedWithTheReason) {
    // A folder that holds the output's name makes creation fail for every user, the superuser
    // included, unlike a permission.
    for (const char* name : {"run.cmp", "run.PRN", "run.ISO", "run.iso"}) fs::create_directory(name);
    expectRefusals(tinyModel(),
                   {
                       {"CMP;", " Error creating output file: run.cmp (Is a directory)\nBad Exit"},
                       {"CALC=FILE=O3;<", "  Error creating output file: run.PRN (Is a directory)\n"},
                       {"ISOP=NODE=2;<", "  Error Creating Iso File: run.ISO (Is a directory)\n"},
                       {"IREA=MIR=ISO;<", "Error Opening ISOPLETH File run.iso (Is a directory)\n"},
                   });

    fs::create_directory("listing");
    fs::create_directory("listing/run.OUT");
    writeFile("listing/run.inp", "END.");
    EXPECT_THAT(runProgram({"listing/run.inp"}).console,
                HasSubstr(" Error creating output file: listing/run.OUT (Is a directory)\nBad Exit"));

    // With ".in" the name has 255 characters, the usual limit for one name; with ".OUT" it has
    // 256.
    const std::string base(252, 'b');  // a name that fits, whose listing's name does not
    writeFile(base + ".in", "END.");
    const Outcome tooLong = runProgram({base + ".in"});
    EXPECT_EQ(tooLong.status, 1);
    EXPECT_THAT(tooLong.console,
                HasSubstr(cat("Error creating output file: ", base, ".OUT (File name too long)")));

    if (geteuid() == 0) return;  // permissions do not bind the superuser
    fs::create_directory("locked");
    writeFile("locked/run.inp", "END.");
    fs::permissions("locked", fs::perms::owner_write, fs::perm_options::remove);
    const Outcome outcome = runProgram({"locked/run.inp"});
    // Write permission comes back before the check, so the folder can be emptied again whatever
    // the check finds.
    fs::permissions("locked", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_THAT(outcome.console, HasSubstr("Error creating output file: locked/run.OUT (Permission denied)"));
}

TEST_F(Program, AFullDiskIsAFailure) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no device that is always full";
    const std::vector<Refusal> cases{{"", "run.OUT"},
                                     {"CMP;", "run.cmp"},
                                     {"ISOP=NODE=2;<", "run.ISO"},
                                     {"IRR,TIME; CALC=VOC=1;NOX=0;<", "run.IRR"}};
    for (const auto& [commands, name] : cases) {
        // Opening the device works and writing to it fails, so the error shows up only when data
        // is written out. The empty command covers the listing itself.
        fs::create_symlink("/dev/full", name);
        expectRefusals(tinyModel(), {{commands, cat(" Error writing output file: ", name, "\nBad Exit")}});
        fs::remove(name);
    }
}

TEST_F(Program, AFatalEndLeavesTheFilesComplete) {
    // CALC completes and fills run.PRN before BOUN is refused, so the fatal end comes with results
    // already produced.
    const Outcome outcome = runCommands(cat(tinyModel(), "CALC=VOC=1;NOX=0;FILE=P;< BOUN=INIT=O3,1;<\nEND."));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.console, testing::EndsWith("Use BOUN/TRAN\n"));  // a plain stop does not prompt
    EXPECT_THAT(outcome.listing, HasSubstr(" Maximum O3 "));
    // Looks at the last row because output still held in a buffer would be missing from the tail.
    EXPECT_GT(tableIn(readFile("run.PRN")).back().at(0), 760);
}

TEST_F(Program, CommandsNeedWhatTheyBuildOn) {
    const std::string mech = mechanismWith("HC = #1;");
    const std::string light = "ZENI=L1=1,1,1,1,1,1,1,1,1,1;<";
    // The beginnings grow step by step, from nothing to a mechanism, then light, then a full
    // model, so each command fails for the one thing it still lacks. Those ending in "=" are
    // refused before any value is read. The title of 73 characters is one too long; the one with a
    // line break is short, yet gets the same message.
    expectRefusals(
        "", {
                {"mech;", "Read an Unrecognized Command: mech"},
                {"MEC;", "Read an Unrecognized Command: MEC "},
                {"MOD=XY=1;<", "  Word read was XY"},
                {"MOD=ACCURACY=-1E-3;<", "MOD accuracy AC must be greater than 0"},
                {cat("TITL=", std::string(73, 't'), ";"), " Title can be up to 72 chr"},
                {"TITL=Short day\nTIME=0800,1200;", " Title can be up to 72 chr"},
                {"IRR,HOURLY;", "Unrecognized command in IRR option: HOURLY"},
                {"CMP;", "ERROR: CMP must follow  MECH in input"},
                {light, " ERROR:  ZENI option must follow MECH"},
                {"BOUN=", "ERROR: BOUN must follow MECH in input"},
                {"CALC=", "Cannot run CALC without a MECHanism"},
                {mech + "ISOP=", "Cannot run ISOP without ZENIth data"},
                {mech + light + "IREA=", "Cannot run REAC without REAC data"},
                {tinyModel() + "EKMA=", "Cannot run EKMA without Emissions data"},
                {tinyModel() + "MOD=AC=0;< CALC=VOC=1;NOX=0;<", "MOD accuracy AC must be greater than 0"},
            });
}

TEST_F(Program, AMechanismAtEveryLimitRunsWithEveryOutput) {
    const std::string twelveProducts =
        cat("HC =", listOf(12, "+", [](const std::string& i) { return "S" + i; }), "#1E-3;");
    // The lists add 1 + 75 + 33 + 139 = 248 reactions, 33 of them with a light rate; the model's
    // own bring the totals to 251 and 34.
    const std::string model = tinyModel(
        cat(twelveProducts, listOf(75, "", [](const std::string& i) { return cat("S", i, " = P #1E-3;"); }),
            listOf(33, "", [](auto) { return "P = HC #1E-4/L1;"; }),
            listOf(139, "", [](auto) { return "S0 + S1 = S74 #1E-3;"; })));
    const Mechanism mech = readMechanism(model);
    // Stops the test if the sizes drift, since the runs below would then no longer be at the
    // limits. The extra parentheses keep the macro from splitting the braces at their commas.
    ASSERT_EQ((std::array{mech.thirdBody(), mech.NRXN(), mech.NPHOT()}), (std::array{80, 251, 34}));

    succeed(model +
            "CMP; MLIS; IRR,TIME,MASS; CALC=VOC=1;NOX=.1;PRINT[FULL];FILE=ALL;PHOT;< IREA=VOC=1;NOX=.1;<");
    EXPECT_EQ(count(tableIn(readFile("run.PRN")).back()), 81);
    expectRefusals(model, {{"CALC=RATE;<", "CalcOpt: Must increase MaxSpecie"},
                           {"CALC=RCON;<", "CalcOpt: Must increase MaxSpecie"},
                           {"CALC=OHLOS;<", "CalcOpt: Must increase MaxSpecie"}});
}

TEST_F(Program, ABinaryFileIsAnInputError) {
    // The bytes are the same on every run and include zeros and values above 127. The largest
    // square, 39999 x 39999, still fits a 32-bit int.
    const Outcome outcome =
        runCommands(repeated(40000, [](int i) { return static_cast<char>(i * i % 251); }));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.console, HasSubstr(" MESSAGE: "));
}

TEST_F(Program, ASecondMechanismFindsEverySpeciesAgainByName) {
    const std::string light = "ZENI=L1=1,1,1,1,1,1,1,1,1,1;<\n";
    const std::string first =
        "MECH;CNUM=A=1,B=2;REAC; NO2 = NO + O3 #1/L1; A = X #.001; B = Y #.002;|\n" + light;
    // Holds the same chemistry with classes, reactions and reactants in another order, so anything
    // remembered by position instead of by name would land on the wrong species.
    const std::string second =
        "MECH;CNUM=B=2,A=1;REAC; Y + X = O3 + NO #0; B = Y #.002; A = X #.001; NO2 = NO + O3 #1/L1;|\n";
    const std::string lists =
        "BOUN=REAC=A,.7,1,1,B,.3,0,0; ALOF=X,1; CDEP=Y,1; INIT=Y,.1;< MASS[1]=X[30],.1,50;<\n"
        "MOD=AC=1E-5;< CALC=PRINT=AVG[2]=X,Y,CDUM[1]=B;<\n";
    const std::string calc = "CALC=VOC=1;NOX=0;<";

    const Outcome once = succeed(first + lists + calc);
    // The lists are given once, before the second mechanism, and must carry over to it; ZENI is
    // given again because its rates do not.
    const Outcome twice = succeed(cat(first, lists, second, light, calc));
    EXPECT_THAT(printedRows(twice).back(),
                testing::Pointwise(testing::DoubleNear(0.3), printedRows(once).back()));
    // Each ZENI's rates are listed before the next printed run, as in a file that gives them once.
    const std::string reference = "REFERENCE PHOTOLYSIS RATES";
    EXPECT_EQ(occurrences(once.listing, reference), 1);
    EXPECT_EQ(occurrences(twice.listing, reference), 1);
    // Here a run follows each ZENI, so both tables are listed. Above, the first table was replaced
    // before any run, and below, a second run without a new ZENI lists nothing again.
    EXPECT_EQ(occurrences(succeed(cat(first, lists, calc, second, light, calc)).listing, reference), 2);
    EXPECT_EQ(occurrences(succeed(cat(first, lists, calc, light, calc)).listing, reference), 2);
    EXPECT_EQ(occurrences(succeed(cat(first, lists, calc, calc)).listing, reference), 1);

    const std::string withoutX = replaced(replaced(second, "+ X", "+ Z"), "= X", "= Z");
    // A stays a species in the reactions but is no longer a class, so its share in the earlier
    // REAC list has nowhere to go.
    const std::string withoutClassA = replaced(second, ",A=1", "");
    expectRefusals(first + lists, {
                                      {second + calc, "Cannot run CALC without ZENIth data"},
                                      {second + "ZENI=R2=", "the L1 table must precede R tables"},
                                      {cat(withoutX, light, calc), "unknown species: X"},
                                      {cat(withoutClassA, light, calc), "not defined as VOC: A"},
                                  });
    // New shares given after the second mechanism let it run. If A's old .7 still counted beside
    // B's 1, the total would be 1.7, over the limit of 1.
    succeed(cat(first, lists, withoutClassA, light, "BOUN=REAC=B,1,1,1;<", calc));
}

}  // namespace
}  // namespace merox::test
