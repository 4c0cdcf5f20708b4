#pragma once
#include <cstddef>
#include <string>

class TiXmlDocument;

// A file's bytes made ready for TinyXML's parser the way its LoadFile makes them ready (line ends
// CR LF and CR become LF, and the text ends at its first NUL byte), with one difference: the text
// is followed by PADDING NUL bytes where LoadFile leaves one.
//
// TinyXML 2.6 steps over a multi-byte UTF-8 character by the length its lead byte announces,
// without looking for the terminating NUL inside it. A text that ends in a lead byte (a cut or
// spoilt file) thus sends the parser up to three bytes past the terminator, into whatever follows
// the buffer, and it goes on reading there. Behind the padding every such step lands on a NUL,
// which ends every scan of the parser.
class TinyXmlText {
public:
    static constexpr size_t PADDING = 16;

    TinyXmlText(const char* bytes, size_t size);

    // The text followed by its padding.
    const std::string& Padded() const { return _padded; }

    // Parses the text into an empty document, detecting the encoding as LoadFile does; false when
    // the document holds an error afterwards.
    bool ParseInto(TiXmlDocument& document) const;

private:
    std::string _padded;
};
