// The conversions between the own XML model and TinyXML trees, kept in one unit so only this
// file sees TinyXML's header. Both directions are deep and keep attribute and child order.
#include "core/xml/model/XmlAttribute.h"

#include "core/xml/model/XmlComment.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlReadUnits.h"
#include "core/xml/model/XmlText.h"

#include <tinyxml.h>

#include <cstring>

namespace {

// Searches the value's full size, so a zero byte anywhere counts, not only one at its end.
bool HasZeroByte(const XmlString& value) { return std::memchr(value.data(), 0, value.size()) != nullptr; }

}  // namespace

XmlAttribute::XmlAttribute(const TiXmlAttribute* attribute) {
    XML_ASSERT(attribute != NULL);
    // After the assertion, a null attribute leaves the object without a name or value.
    if (attribute == nullptr) return;
    SetName(attribute->Name());
    // Value() is zero-terminated, so the copy holds the text up to its first NUL.
    SetValue(XmlString(std::string(attribute->Value())));
}

void XmlAttribute::ToTinyXml(TiXmlElement* element) {
    XML_ASSERT(element != NULL);
    XML_CHECK(_name.size() > 0, "_name.length() > 0");
    // A zero byte cannot cross into TinyXML's zero-terminated strings: the value is cut there.
    XML_CHECK(!HasZeroByte(_value), "_value == _value.c_str()");
    if (element != nullptr) element->SetAttribute(_name.str().c_str(), _value.str().c_str());
    // Marked visited even when the element is null and nothing was set.
    MarkVisited();
}

TiXmlElement* XmlElement::CreateTinyXmlElement() const {
    XML_CHECK(_name.size() > 0, "_name.length() > 0");
    // The caller owns the new element until it is linked into a parent, as ToTinyXml does.
    TiXmlElement* element = new TiXmlElement(_name.str().c_str());
    for (XmlAttribute* a = GetFirstAttributeLinked(); a != nullptr && !IsAttributeTail(a); a = a->GetNextLinked()) {
        a->ToTinyXml(element);
    }
    // The layout between tags goes over as the texts of spaces it was read as.
    auto space = [element](const XmlString& run) {
        // An empty run adds no text node, so an element built without layout gets no extra texts.
        if (!run.empty()) element->LinkEndChild(new TiXmlText(run.str().c_str()));
    };
    for (XmlNode* n = GetFirstChildLinked(); n != nullptr && !IsChildTail(n); n = n->GetNextLinked()) {
        // Each child is preceded by the space read before it, and the space after the last child
        // closes the list, so the TinyXML tree keeps the read layout as text nodes.
        space(n->GetSpaceBefore());
        n->ToTinyXml(element);
    }
    space(GetSpaceAfterChildren());
    MarkVisited();
    return element;
}

void XmlElement::ToTinyXml(TiXmlNode* parent) {
    XML_ASSERT(parent != NULL);
    if (parent == nullptr) return;
    parent->LinkEndChild(CreateTinyXmlElement());
}

XmlElement::XmlElement(const TiXmlElement* element) {
    _isElement = true;
    XML_ASSERT(element != NULL);
    if (element == nullptr) return;
    SetName(element->ValueStr());
    for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
        AddAttribute(ObjectSmartPointer<XmlAttribute>(new XmlAttribute(a)));
    }
    for (const TiXmlNode* child = element->FirstChild(); child != nullptr; child = child->NextSibling()) {
        // Children are added in TinyXML's order; layout texts come over as XmlText, where
        // space-only values are classed as space.
        switch (child->Type()) {
            case TiXmlNode::TINYXML_TEXT:
                AddChild(ObjectSmartPointer<XmlNode>(new XmlText(child->ToText())));
                break;
            case TiXmlNode::TINYXML_COMMENT:
                AddChild(ObjectSmartPointer<XmlNode>(new XmlComment(child->ToComment())));
                break;
            case TiXmlNode::TINYXML_ELEMENT:
                AddChild(ObjectSmartPointer<XmlNode>(new XmlElement(child->ToElement())));
                break;
            default:
                // Declarations, documents and unknown nodes have no place in the own model.
                XML_ASSERT(false);
                break;
        }
    }
}

XmlText::XmlText(const TiXmlText* text) {
    XML_ASSERT(text != NULL);
    // The text goes through SetValue, which classes it as space or not.
    if (text != nullptr) SetValue(XmlString(text->ValueStr()));
}

void XmlText::ToTinyXml(TiXmlNode* parent) {
    XML_ASSERT(parent != NULL);
    // The same zero-byte rule as for attribute values.
    XML_CHECK(!HasZeroByte(_value), "_value == _value.c_str()");
    if (parent != nullptr) parent->LinkEndChild(new TiXmlText(_value.str().c_str()));
    MarkVisited();
}

XmlComment::XmlComment(const TiXmlComment* comment) {
    // A comment taken from TinyXML counts as visited from the start.
    MarkVisited();
    XML_ASSERT(comment != NULL);
    if (comment != nullptr) SetValue(comment->ValueStr());
}

void XmlComment::ToTinyXml(TiXmlNode* parent) {
    // The comment exists before the parent check, so a null parent means it must be deleted here
    // rather than dropped.
    TiXmlComment* comment = new TiXmlComment();
    comment->SetValue(_value.str().c_str());
    XML_ASSERT(parent != NULL);
    if (parent != nullptr) {
        parent->LinkEndChild(comment);
    } else {
        delete comment;
    }
}
