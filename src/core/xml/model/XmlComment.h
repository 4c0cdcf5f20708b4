#pragma once
#include "core/xml/model/XmlNode.h"
#include "core/xml/model/XmlString.h"

#include <string>

class TiXmlComment;
class XmlInText;

// A comment: the text between "<!--" and "-->". Comments are visited from construction on.
class XmlComment : public XmlNode {
public:
    XmlComment();
    // Reads "<!--" ... "-->" from the current position.
    explicit XmlComment(XmlInText* in);
    explicit XmlComment(const TiXmlComment* comment);

    void Visit() override {}
    void Write(const ObjectWeakPointer<XmlOutText>& out) override;
    ObjectSmartPointer<XmlNode> Clone() override;
    void ToTinyXml(TiXmlNode* parent) override;

    // Reports control bytes, an inner "--" and a final '-' (none can be written back as a
    // comment), and stores the value all the same.
    void SetValue(const std::string& value);
    std::string GetValue() const { return _value.str(); }
    const XmlString& PeekValue() const { return _value; }

private:
    XmlString _value;
};
