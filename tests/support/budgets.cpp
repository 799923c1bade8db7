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
        EXPECT_NEAR(sum, row[kFinal], tolerance * largest + 1E-9)
            << what << " " << name << " " << record.time;
    }
}

}  // namespace merox::test
