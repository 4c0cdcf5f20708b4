/*
 * Shortens long values and report texts to a fixed length plus their byte count, cutting only
 * where a UTF-8 character starts.
 */
#include "core/report/QuotedValue.h"

std::string QuoteValue(const std::string& value, char quote) { return QuoteValue(value.data(), value.size(), quote); }

std::string QuoteValue(const char* value, size_t size, char quote) {
    if (size <= kQuotedValueLength) return quote + std::string(value, size) + quote;
    // Cut at a character's start, so a UTF-8 character is never split in the log.
    size_t cut = kQuotedValueLength;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    // value[cut] is the first byte left out; stepping back over bytes of the form 10xxxxxx makes
    // the kept part end on a whole character.
    return quote + std::string(value, cut) + "..." + quote + " (" + std::to_string(size) + " bytes)";
}

std::string CutReport(const std::string& text) {
    if (text.size() <= kLongestReport) return text;
    size_t cut = kLongestReport;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // A 5000-byte report keeps at most 4096 bytes, cut the same way, and names its 5000.
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}
