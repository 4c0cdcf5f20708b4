#pragma once
#include "core/xml/model/XmlDeclaration.h"
#include "core/xml/read/XmlReadUnits.h"

#include <string>

class XmlInText;

// A declaration as read: "<?xml" version, optional encoding, "?>", with its spacing and quotes.
// Reads something only when the text starts with "<?".
class XmlDeclarationRead : public XmlDeclaration {
public:
    explicit XmlDeclarationRead(XmlInText* in);

    void Write(const ObjectWeakPointer<XmlOutText>& out) override;

private:
    std::string _versionSpace;
    XmlEqRead _versionEq;
    unsigned char _versionQuote = '"';
    std::string _encodingSpace;
    XmlEqRead _encodingEq;
    unsigned char _encodingQuote = '"';
    std::string _closingSpace;
};
