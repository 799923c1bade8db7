// How a run ends when it cannot go on.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace merox {

/// What the console shows when the program ends.
struct Ending {
    std::string report;         ///< what happened; may be empty
    std::string_view prompt;    ///< if not empty, shown next, and the program waits for ENTER
    std::string_view farewell;  ///< if not empty, the last line
};

/// The program's only exception. `Meromain` catches it, closes the files and shows the ending.
struct FatalEnd : std::exception {
    explicit FatalEnd(Ending shown) : ending(std::move(shown)) {}
    [[nodiscard]] const char* what() const noexcept override { return ending.report.c_str(); }

    Ending ending;
};

/// Ends the run with a message and a prompt.
[[noreturn]] void BADEXIT(std::string_view message);

/// Ends the run with this text and no prompt.
[[noreturn]] void STOP(std::string_view text);

/// A table's limit, as its overflow report describes it.
struct Limit {
    enum class Layout { ThreeLines, TwoLines };

    std::string_view what;  ///< what the table holds, with the blanks that the report shows around it
    int size;               ///< the most entries it takes
    std::string_view name;  ///< the constant that sets the size
    Layout layout = Layout::ThreeLines;
};

std::string overflowReport(const Limit& limit);

/// Ends the run with the overflow report if `entries` do not fit.
void checkLimit(int entries, const Limit& limit);

}  // namespace merox
