#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/model/XmlString.h"
#include "core/xml/model/XmlVisitable.h"

#include <string>

class TiXmlAttribute;
class TiXmlElement;
class XmlElement;
class XmlInText;
class XmlOutText;

// One name="value" pair of an element, a member of the element's attribute list. The list works
// like the child list: the previous-link owns, the next-link observes. Name and value are set
// once; a changed attribute is a new attribute put in the old one's place.
class XmlAttribute : public XmlVisitable {
public:
    // The name passes the name check; any value is accepted.
    XmlAttribute(const std::string& name, const std::string& value);
    // A copy of name and value, unchecked; marks the source visited.
    explicit XmlAttribute(const XmlAttribute* source);
    // From a TinyXML attribute; the name passes the name check.
    explicit XmlAttribute(const TiXmlAttribute* attribute);

    void Visit() override { _isVisited = true; }
    // The attribute itself; a barrier answers empty.
    virtual ObjectWeakPointer<XmlAttribute> GetThisPointer();
    // ` name="value"` with the value escaped.
    virtual void Write(const ObjectWeakPointer<XmlOutText>& out);
    // Write, or for an attribute never read ` <<name="value">>`.
    void WriteMarked(const ObjectWeakPointer<XmlOutText>& out);
    // Sets this attribute on a TinyXML element and marks it visited.
    void ToTinyXml(TiXmlElement* element);

    std::string GetName() const;
    std::string GetValue() const { return _value.str(); }
    ObjectWeakPointer<XmlAttribute> GetNextAttribute() const;

    void InsertBefore(ObjectSmartPointer<XmlAttribute> newAttribute);
    ObjectSmartPointer<XmlAttribute> Remove();
    ObjectWeakPointer<XmlAttribute> ReplaceWith(const ObjectSmartPointer<XmlAttribute>& newAttribute);

    // Name and value without a mark, a check or a copy, for the writer, the searches and the
    // conversions.
    const XmlString& PeekName() const { return _name; }
    const XmlString& PeekValue() const { return _value; }
    XmlAttribute* GetNextLinked() const { return XmlRaw(_nextAttribute); }

protected:
    friend class XmlElement;

    // Empty name and value, for the reader and the list barriers.
    XmlAttribute() = default;
    void SetName(const std::string& name);
    // Reads the name with XmlInText::ReadName, a view of the text. Its later bytes are name
    // letters by construction, so only a bad first byte (or an empty name) needs the full check.
    void ReadName(XmlInText* in);
    void SetValue(XmlString value);
    // The marked dump of an attribute never read: ` <<name="value">>`.
    void WriteUnvisited(XmlOutText& out) const;
    static void WriteEscapedValue(XmlOutText& out, const XmlString& value);

    XmlString _name;
    XmlString _value;
    ObjectWeakPointer<XmlAttribute> _nextAttribute;
    ObjectSmartPointer<XmlAttribute> _prevAttribute;
};
