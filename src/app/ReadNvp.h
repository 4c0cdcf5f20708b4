#pragma once
#include <string>

namespace utils {

// Splits one "name = value" line. The name is the first run of letters, digits and '_' (what
// stands before it is skipped) and must have at least one character after it; the value starts
// after the first '=' behind the name, past any blanks and further '=', and runs to the end of
// the line with its trailing blanks. True only when all three were found and the value is not
// empty. The name is stored as soon as it is found, the value only on success: a failed line
// leaves the caller's previous value in place.
bool ReadNvp(const std::string& str, std::string& name, std::string& value);

}  // namespace utils
