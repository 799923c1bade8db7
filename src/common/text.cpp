/*
 * Trims and upper-cases text byte by byte without consulting the locale; a blank text has last
 * column 0, so trimmed returns it empty.
 */
#include "common/text.h"

namespace merox {

int LASTNB(std::string_view text) {
    const std::size_t last = text.find_last_not_of(" \t");
    return last == std::string_view::npos ? 0 : static_cast<int>(last) + 1;
}

std::string trimmed(std::string_view text) {
    return std::string(text.substr(0, LASTNB(text)));
}

std::string UPCASE(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace merox
