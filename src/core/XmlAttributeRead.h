#pragma once
#include "core/XmlAttribute.h"
#include "core/XmlReadUnits.h"

#include <string>

class XmlInText;

// An attribute as read: the space before its name, the '=' with its spacing, the quote byte and
// the value as written (references as they stood), so it is written back unchanged.
class XmlAttributeRead : public XmlAttribute {
public:
    // Reads name="value" at the current position; space is the run read before the name.
    XmlAttributeRead(XmlInText* in, std::string space);

    void Write(const ObjectWeakPointer<XmlOutText>& out) override;

private:
    std::string _space;
    XmlEqRead _eq;
    unsigned char _quote = '"';
    // The value as written, kept only when it differs from the value (it held references).
    std::string _raw;
    bool _hasRaw = false;
};
