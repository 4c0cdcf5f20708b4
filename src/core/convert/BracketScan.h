#pragma once
#include "core/report/ReportError.h"

#include <cstddef>
#include <string>

// The scan for "[name]" parameters in a game text. Each step looks for the next '[' and the next
// ']' from where the last piece ended, so whatever a replacement put in is never scanned again.
// piece(open, close) is called for each piece text[open..close] and answers where the scan goes
// on; it may change the text through its own reference.
//
// A malformed text (a '[' without a ']' after it, a ']' before the next '[') is reported once and
// the scan of that text ends there: looking again from the same place would never end, and a
// piece cut from a stray bracket would reach past the text. The answer is false then.
template <class Piece>
bool ScanBrackets(const std::string& text, Piece piece) {
    size_t openPos = text.find('[');
    size_t closePos = text.find(']');
    while (openPos != std::string::npos || closePos != std::string::npos) {
        // One report per text: the first check that fails ends the scan.
        if (!CHECK(openPos != std::string::npos) || !CHECK(closePos != std::string::npos) || !CHECK(openPos < closePos))
            return false;
        const size_t next = piece(openPos, closePos);
        openPos = text.find('[', next);
        closePos = text.find(']', next);
    }
    return true;
}

// Replaces every piece that is exactly the parameter ("[locale]") by the value; changed is set
// when one was. A malformed text is reported and left as it was, every piece of it: half a
// replacement would hand on a text that is neither the written one nor the filled one.
inline void ReplaceBracketed(std::string& text, const std::string& parameter, const std::string& value, bool& changed) {
    std::string result = text;
    bool replaced = false;
    const bool wellFormed = ScanBrackets(result, [&](size_t openPos, size_t closePos) {
        const size_t pieceLength = closePos - openPos + 1;
        if (result.compare(openPos, pieceLength, parameter) != 0) return closePos + 1;
        result.replace(openPos, pieceLength, value);
        replaced = true;
        return openPos + value.size();
    });
    if (!wellFormed || !replaced) return;
    text.swap(result);
    changed = true;
}
