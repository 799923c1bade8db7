// Small operations on texts.
#pragma once

#include <string>
#include <string_view>

namespace merox {

/// The column of the last character that is not a blank or a TAB, counted from 1; 0 for a blank text.
int LASTNB(std::string_view text);

/// The text without its trailing blanks and TABs.
std::string trimmed(std::string_view text);

/// The text with the letters a to z in upper case.
std::string UPCASE(std::string text);

}  // namespace merox
