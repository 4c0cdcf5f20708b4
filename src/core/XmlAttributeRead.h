#pragma once
#include "core/XmlAttribute.h"

#include <cstdint>
#include <string>

class XmlInText;

// An attribute as read: the space before its name, the '=' with its spacing, the quote byte and
// the value as written (references as they stood), so it is written back unchanged.
//
// The written pieces share one string, `_form`: the space before the name, the spaces before and
// after '=', then the value as written when it held references. A usual attribute (one blank, a
// bare '=', no reference) keeps a single byte there, inside the string itself: files have many
// attributes, and each byte of an object is filled on allocation and again on release.
class XmlAttributeRead : public XmlAttribute {
public:
    // Reads name="value" at the current position; space is the run read before the name.
    XmlAttributeRead(XmlInText* in, std::string space);
    // The same, the space being the bytes from spaceBegin to the current position.
    XmlAttributeRead(XmlInText* in, size_t spaceBegin);

    void Write(const ObjectWeakPointer<XmlOutText>& out) override;

private:
    void Read(XmlInText* in);

    std::string _form;
    uint32_t _spaceLength = 0;
    uint32_t _eqBeforeLength = 0;
    uint32_t _eqAfterLength = 0;
    unsigned char _quote = '"';
    // The value as written differs from the value (it held references) and ends _form.
    bool _hasRaw = false;
};
