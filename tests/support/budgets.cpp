#include "support/budgets.h"

#include <cmath>

namespace merox::test {

std::vector<Record> readRecords() {
    std::vector<Record> records;
    for (const std::string& line : linesOf(readFile("run.IRR"))) {
        if (line.starts_with("Time =")) records.push_back({numberAfter(line, "="), {}});
        if (line.starts_with('"') && !records.empty()) {
            records.back().species[line.substr(1, line.find_first_of(" \"", 1) - 1)] =
                numbersIn(line.substr(14));
        }
    }
    return records;
}

void expectBudgetsClose(const Record& record, double tolerance, const std::string& what) {
    for (const auto& [name, row] : record.species) {
        if (name == "H2O" || name == "N2" || name == "O2") continue;
        double largest = 0;
        for (const Column term : {kEntrained, kEmitted, kDeposited, kFinal, kInitial, kProduced, kLost}) {
            largest = std::max(largest, std::abs(row[term]));
        }
        const double sum =
            row[kInitial] + row[kEntrained] + row[kEmitted] - row[kDeposited] + row[kProduced] + row[kLost];
        // A radical of nanosecond lifetime, left at 1E-19 ppm where the integrator no longer follows it,
        // shows a few 1E-9 of loss over the next step.
        EXPECT_NEAR(sum, row[kFinal], tolerance * largest + 1E-8)
            << what << " " << name << " " << record.time;
    }
}

}  // namespace merox::test
