#include "core/report/QuotedValue.h"

std::string QuoteValue(const std::string& value, char quote) {
    if (value.size() <= kQuotedValueLength) return quote + value + quote;
    // Cut at a character's start, so a UTF-8 character is never split in the log.
    size_t cut = kQuotedValueLength;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return quote + value.substr(0, cut) + "..." + quote + " (" + std::to_string(value.size()) + " bytes)";
}
