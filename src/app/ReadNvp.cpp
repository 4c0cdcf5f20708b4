/*
 * Splits "name = value": the name is the first run of letters, digits and underscores, the value
 * all after the next '='.
 */
#include "app/ReadNvp.h"

namespace utils {

namespace {

const char* const kNameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_0123456789";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool ReadNvp(const std::string& str, std::string& name, std::string& value) {
    const size_t nameStart = str.find_first_of(kNameChars);
    if (nameStart == std::string::npos) return false;
    size_t nameEnd = str.find_first_not_of(kNameChars, nameStart);
    if (nameEnd == std::string::npos) nameEnd = str.size();
    name = str.substr(nameStart, nameEnd - nameStart);
    // The name is stored even when this returns false.
    if (nameEnd >= str.size()) return false;
    const size_t equals = str.find('=', nameEnd);
    if (equals == std::string::npos) return false;
    size_t valueStart = equals + 1;
    while (valueStart < str.size() && (IsBlank(str[valueStart]) || str[valueStart] == '=')) ++valueStart;
    if (valueStart >= str.size()) return false;
    value = str.substr(valueStart);
    return true;
}

}  // namespace utils
