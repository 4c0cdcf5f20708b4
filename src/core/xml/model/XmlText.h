#pragma once
#include "core/xml/model/XmlNode.h"
#include "core/xml/model/XmlString.h"

#include <string>

class TiXmlText;

// Character data between tags, references already decoded. A text of blanks, tabs and line feeds
// only (the layout between elements) is a space text: visited at once and left out of copies.
class XmlText : public XmlNode {
public:
    explicit XmlText(const std::string& value);
    explicit XmlText(const TiXmlText* text);

    void Visit() override;
    void Write(const ObjectWeakPointer<XmlOutText>& out) override;
    ObjectSmartPointer<XmlNode> Clone() override;
    bool IsSignificant() const override { return !_isSpace; }
    void WriteMarked(const ObjectWeakPointer<XmlOutText>& out) override;
    void ToTinyXml(TiXmlNode* parent) override;

    std::string GetValue() const { return _value.str(); }
    // The value without a copy.
    const XmlString& PeekValue() const { return _value; }
    bool IsSpace() const { return _isSpace; }

    // The escaped form of a text value: '<', '>', '&' as entities, control bytes other than tab
    // and line feed as hexadecimal references.
    static void WriteEscaped(XmlOutText& out, const XmlString& value);

protected:
    // An empty text, for the reader.
    XmlText() = default;
    // Set once; a space text is marked visited at once.
    void SetValue(XmlString value);
    // Sets _isSpace from _value, and marks a space text visited.
    void ClassifyValue();

    XmlString _value;
    bool _isSpace = true;
};
