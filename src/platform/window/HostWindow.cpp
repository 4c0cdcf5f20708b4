#include "platform/window/HostWindow.h"

namespace windowing {

bool ParseHostWindowId(const std::string& text, unsigned long* id) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    // Longer than any id below 2^29 (after leading zeros) is refused before it can overflow.
    if (digits.empty() || digits.size() > 12 || digits.find_first_not_of(allowed) != std::string::npos) return false;
    const unsigned long long value = std::stoull(digits, nullptr, hex ? 16 : 10);
    if (value == 0 || value >= (1ull << 29)) return false;
    *id = static_cast<unsigned long>(value);
    return true;
}

}  // namespace windowing
