/*
 * Pins the exact text of number and text fields, wrapped rows and free-format lines, and the
 * results of clock arithmetic and string helpers. Expected strings are compared whole, so blanks,
 * asterisks and line breaks all count. A number that is not finite yields no text but throws
 * FatalEnd.
 */
#include "common/fields.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/clock.h"
#include "common/fatal.h"
#include "common/text.h"

namespace merox {
namespace {

TEST(Fields, NumbersFollowTheirLayouts) {
    // A number too wide for its field turns into asterisks: PE(10, 4, -1) would need the 11
    // columns of -1.0000E+00. A value that rounds to zero loses its minus sign, and digits after
    // the seventh significant one print as zeros, so 123456.789 becomes 123456.80000.
    const std::vector<std::pair<std::string, std::string>> cases{
        {I(5, -42), "  -42"},
        {I(2, 100), "**"},
        {F(8, 4, 0.5F), "   .5000"},
        {F(5, 3, -0.5F), "-.500"},
        {F(5, 4, 0.1234F), ".1234"},
        {F(7, 0, 510), "   510."},
        {F(4, 0, 0), "  0."},
        {F(6, 2, 0.004F), "   .00"},
        {F(6, 2, -0.004F), "   .00"},
        {F(6, 2, 9.996F), " 10.00"},
        {F(5, 2, 99.996F), "*****"},
        {F(15, 5, 123456.789F), "   123456.80000"},
        {F(12, 0, 123456789.0F), "  123456800."},
        {F(14, 10, 0.00123456789F), "   .0012345680"},
        {F(9, 3, 3.0E38F), "*********"},
        {E(10, 3, 150), "  .150E+03"},
        {E(16, 8, -1.0F / 3), "  -.33333330E+00"},
        {E(15, 6, 0), "    .000000E+00"},
        {PE(10, 3, 150), " 1.500E+02"},
        {PE(10, 3, 9.9996E-5F), " 1.000E-04"},
        {PE(8, 1, 3.3E-39F), " 3.3E-39"},
        {PE(10, 4, -1), "**********"},
        {PE(13, 6, -0.0F), " 0.000000E+00"},
        {A(4, "MIX"), " MIX"},
        {A(4, "NOx IR"), "NOx "},
        {padded(4, "O3"), "O3  "},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Fields, ANumberThatIsNotFiniteEndsTheRun) {
    EXPECT_THROW(F(8, 2, NAN), FatalEnd);
    EXPECT_THROW(PE(10, 3, INFINITY), FatalEnd);
    EXPECT_THROW(freeFormat(-INFINITY), FatalEnd);
}

TEST(Fields, RowsWrapAndEndWithTheirValues) {
    const auto digit = [](int i) { return I(2, i); };
    EXPECT_EQ(wrapped({2, 3, 1}, 6, digit), " 0 1\n  2 3 4\n  5");
    EXPECT_EQ(wrapped({2, 3, 1}, 2, digit), " 0 1");
    // Two values fill the first row exactly; the fourth number makes the break after it appear
    // even so. Five values, which also fill the second row, end without one.
    EXPECT_EQ(wrapped({2, 3, 1, 1}, 2, digit), " 0 1\n");
    EXPECT_EQ(wrapped({2, 3, 1, 1}, 5, digit), " 0 1\n  2 3 4");
    EXPECT_EQ(wrapped({2}, 0, digit), "");
}

TEST(Fields, FreeFormatSetsNumbersOffAndWrapsAtColumn80) {
    EXPECT_EQ(freeFormat(), " ");
    EXPECT_EQ(freeFormat("n=", 12, "x", 0.25F, 1500.0F, " ppb", 2.5E-5F),
              " n= 12 x .2500000 1500.000 ppb 2.500000E-05");
    EXPECT_EQ(freeFormat(std::string(79, 'a')), cat(" ", std::string(79, 'a')));
    EXPECT_EQ(freeFormat(std::string(81, 'a')), cat(" ", std::string(79, 'a'), "\n aa"));
    EXPECT_EQ(freeFormat(std::string(75, 'a'), 123), cat(" ", std::string(75, 'a'), " 123"));
    // The leading blank, 76 letters, a separator and 123 would take 81 columns, so the number
    // moves whole to the next line. A long text is split instead.
    EXPECT_EQ(freeFormat(std::string(76, 'a'), 123), cat(" ", std::string(76, 'a'), "\n  123"));
    EXPECT_EQ(freeFormat(std::string(77, 'a'), 123), cat(" ", std::string(77, 'a'), "\n  123"));
}

TEST(ClockTimes, CarryMinutesIntoHours) {
    EXPECT_EQ(CLKMIN(1330), 810);
    EXPECT_EQ(CLKMIN(829.95F), 510);
    EXPECT_EQ(CLKADD(845, 30), 915);
    EXPECT_EQ(CLKADD(800, 150), 1030);
    EXPECT_EQ(CLKADD(2330, 60), 2430);
    EXPECT_EQ(CLKADD(800, -30), 770);
    // CLKADD runs on to 2430, while wallClock starts again after midnight and counts 60.9 minutes
    // as 60.
    EXPECT_EQ(wallClock(2330, 60.9F), 30);
    EXPECT_EQ(wallClock(2300, 60), 2400);
}

TEST(ClockTimes, EveryMinuteOfTheHourCarries) {
    for (int minute = 0; minute < 60; ++minute) {
        const int clock = 700 + minute;
        EXPECT_EQ(CLKMIN(static_cast<float>(clock)), 7 * 60 + minute) << clock;
        for (const int step : {1, 10, 59, 60, 61, 150}) {
            const int later = 7 * 60 + minute + step;  // minutes since midnight
            EXPECT_EQ(CLKADD(static_cast<float>(clock), step), later / 60 * 100 + later % 60)
                << clock << "+" << step;
        }
    }
}

TEST(Text, TrimsAndRaises) {
    EXPECT_EQ(LASTNB(" a b  "), 4);
    EXPECT_EQ(LASTNB("   "), 0);
    EXPECT_EQ(LASTNB("a\t \t"), 1);
    // The brace and the backtick are the ASCII neighbours of z and a, so they catch a letter range
    // that is one too wide.
    EXPECT_EQ(UPCASE("no2_{az}`"), "NO2_{AZ}`");
}

}  // namespace
}  // namespace merox
