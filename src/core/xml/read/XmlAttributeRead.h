#pragma once
#include "core/xml/model/XmlAttribute.h"

#include <cstddef>
#include <cstdint>

class XmlInText;

// An attribute as read: the space before its name, the '=' with its spacing, the quote byte and
// the value as written (references as they stood), so it is written back unchanged.
//
// The written pieces are views of the document's text and are not stored apart: the space ends
// where the name begins, the space before '=' starts where the name ends, and the space after it
// follows the '=' byte. Only their lengths are kept, and the value as written when it differs
// from the value (it held references).
class XmlAttributeRead : public XmlAttribute {
public:
    // Reads name="value" at the current position; the space before it is the run of bytes from
    // spaceBegin to the current position.
    XmlAttributeRead(XmlInText* in, size_t spaceBegin);

    void Write(const ObjectWeakPointer<XmlOutText>& out) override;

private:
    // The usual attribute: a name, '=' with optional spaces, a quoted value of plain bytes. Reads
    // it when that is what stands at the current position and answers true; otherwise reads
    // nothing and answers false, and the attribute is read step by step with every report.
    bool ReadPlain(XmlInText* in);
    void ReadChecked(XmlInText* in);

    const char* _raw = nullptr;
    uint32_t _rawSize = 0;
    uint32_t _spaceLength = 0;
    uint32_t _eqBeforeLength = 0;
    uint32_t _eqAfterLength = 0;
    unsigned char _quote = '"';
    // The value as written differs from the value (it held references) and is _raw.
    bool _hasRaw = false;
};
