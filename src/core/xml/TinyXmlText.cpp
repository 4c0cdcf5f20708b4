/*
 * Copies the bytes up to the first NUL, folding CR LF and lone CR into LF, then appends the
 * padding and hands the result to TinyXML's Parse.
 */
#include "core/xml/TinyXmlText.h"

#include <tinyxml.h>

TinyXmlText::TinyXmlText(const char* bytes, size_t size) {
    _padded.reserve(size + PADDING);
    for (size_t i = 0; i < size && bytes[i] != 0; ++i) {
        if (bytes[i] == '\r') {
            _padded += '\n';
            // Skips the LF of a CR LF pair, so "a\r\nb" becomes "a\nb".
            if (i + 1 < size && bytes[i + 1] == '\n') ++i;
        } else {
            _padded += bytes[i];
        }
    }
    _padded.append(PADDING, '\0');
}

bool TinyXmlText::ParseInto(TiXmlDocument& document) const {
    document.Parse(_padded.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return !document.Error();
}
