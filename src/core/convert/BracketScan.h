#pragma once
#include "core/report/ReportError.h"

#include <cstddef>
#include <string>

// What a scan does after a ']' that comes before the next '['.
enum class StrayBracket { EndsTheScan, IsPassedOver };

// The scan for "[name]" parameters in a game text. Each step looks for the next '[' and the next
// ']' from where the last piece ended, so whatever a replacement put in is never scanned again.
// piece(open, close) is called for each piece text[open..close] and answers where the scan goes
// on; it may change the text through its own reference. An unmatched bracket is reported and ends
// the scan; so is a ']' before the next '[', unless the scan passes over it to the ']' after
// that '['.
template <class Piece>
void ScanBrackets(const std::string& text, StrayBracket stray, Piece piece) {
    size_t openPos = text.find('[');
    size_t closePos = text.find(']');
    while (openPos != std::string::npos || closePos != std::string::npos) {
        if (!CHECK(openPos != std::string::npos)) return;
        if (!CHECK(closePos != std::string::npos)) return;
        if (!CHECK(openPos < closePos)) {
            if (stray == StrayBracket::EndsTheScan) return;
            // Looking for the next ']' from the same place again would never end.
            closePos = text.find(']', openPos);
            continue;
        }
        const size_t next = piece(openPos, closePos);
        openPos = text.find('[', next);
        closePos = text.find(']', next);
    }
}

// Replaces every piece that is exactly the parameter ("[locale]") by the value; changed is set
// when one was.
inline void ReplaceBracketed(std::string& text, const std::string& parameter, const std::string& value,
                             bool& changed, StrayBracket stray) {
    ScanBrackets(text, stray, [&](size_t openPos, size_t closePos) {
        const size_t pieceLength = closePos - openPos + 1;
        if (text.compare(openPos, pieceLength, parameter) != 0) return closePos + 1;
        text.replace(openPos, pieceLength, value);
        changed = true;
        return openPos + value.size();
    });
}
