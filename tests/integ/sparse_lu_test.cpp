/*
 * Checks the sparse factorisation against a plain dense solve, then its elimination order, its
 * answer to a zero pivot and its storage limits. A test builds a pattern, constructs SparseLu from
 * it, fills values() through slot(), and calls NUMFACT before LUSOLVE, which overwrites the
 * right-hand side with the solution.
 */
#include "integ/sparse_lu.h"

#include <cmath>
#include <random>
#include <sstream>

#include "common/fatal.h"
#include "support/program.h"

namespace merox::test {
namespace {

/// Gaussian elimination on rows that end in their right-hand side.
Numbers solveDense(Table rows) {
    const int n = count(rows);
    // Clears column k above the pivot as well as below, so no back substitution is needed. Rows
    // are not exchanged, so the pivots must not be zero.
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < n; ++i) {
            const double factor = i == k ? 0 : rows[i][k] / rows[k][k];
            for (int j = 0; j <= n; ++j) rows[i][j] -= factor * rows[k][j];
        }
    }
    Numbers x(n);
    for (int i = 0; i < n; ++i) x[i] = rows[i][n] / rows[i][i];
    return x;
}

Pattern patternWhere(int n, const std::function<bool(int, int)>& hasEntry) {
    Pattern pattern(n);
    for (int i = 0; i < n; ++i) {
        // The diagonal is set whatever hasEntry says, since the pivots lie there.
        for (int j = 0; j < n; ++j) pattern[i][j] = i == j || hasEntry(i, j);
    }
    return pattern;
}

struct Sparse : testing::Test {
    std::ostringstream text;
    TextFile log{text};
};

TEST_F(Sparse, AgreesWithADenseSolveOnRandomPatterns) {
    std::mt19937 random(1);
    std::uniform_real_distribution<float> uniform(-1, 1);
    for (int n = 1; n <= maxspecies; ++n) {
        const Pattern pattern = patternWhere(n, [&](int, int) { return random() % n < 2; });
        SparseLu lu(pattern, log);
        Table dense(n, Numbers(n + 1));
        SpeciesVector x{};
        for (int i = 0; i < n; ++i) {
            for (const int j : members(pattern[i])) {
                // Off-diagonal values stay within 1 while the diagonal lies between 4 and 6, which
                // keeps the pivots away from zero.
                dense[i][j] = lu.values()[lu.slot(i, j)] = uniform(random) + (i == j ? 5.0F : 0.0F);
            }
            dense[i][n] = x[i] = uniform(random);
        }
        ASSERT_TRUE(lu.NUMFACT());
        lu.LUSOLVE(x);
        const Numbers expected = solveDense(dense);
        for (int i = 0; i < n; ++i) ASSERT_NEAR(x[i], expected[i], 1E-6) << n;
    }
}

TEST_F(Sparse, AHubIsEliminatedLateSoThatNothingFillsIn) {
    const Pattern arrow = patternWhere(40, [](int i, int j) { return i == 0 || j == 0; });
    // The arrow has 40 + 39 + 39 = 118 entries. Eliminating species 0 first would fill the whole
    // remaining block.
    EXPECT_EQ(count(SparseLu(arrow, log).values()), entryCount(arrow));
}

TEST_F(Sparse, AZeroPivotFails) {
    SparseLu lu(patternWhere(2, [](int, int) { return true; }), log);
    // With equal entries the second pivot is 2 - 2 * 2 / 2 = 0, exactly.
    std::fill(lu.values().begin(), lu.values().end(), 2.0F);
    EXPECT_FALSE(lu.NUMFACT());
}

TEST_F(Sparse, TooDenseAPatternIsTheStorageFailure) {
    const auto full = [](int n) { return patternWhere(n, [](int, int) { return true; }); };
    EXPECT_NO_THROW(SparseLu(full(31), log));  // three times 961 entries fit
    EXPECT_THROW(SparseLu(full(32), log), FatalEnd);
    // The log accumulates, so this exact comparison has to come before the next failure adds its
    // text.
    EXPECT_EQ(text.str(), "\n\n INSUFFICIENT WORKING STORAGE IN IW2 OR W2\n\n\n");
    EXPECT_THROW(SparseLu(full(80), log), FatalEnd);
    // After k rows, 80 heads and k (159 - k) neighbours are stored, which passes 1506 at k = 10.
    EXPECT_THAT(text.str(), HasSubstr(" ROW     10 EXCEEDS STORAGE    \n"));
}

}  // namespace
}  // namespace merox::test
