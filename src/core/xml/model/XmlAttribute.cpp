/*
 * Builds attributes, links them into an element's attribute list, and writes them out. The list is
 * a ring closed by a barrier the element holds: each previous-link owns its neighbour and each
 * next-link only observes it. InsertBefore, Remove and ReplaceWith relink one member in place.
 * Remove and ReplaceWith first check that both neighbours point back at this attribute, and leave
 * the list untouched when they do not. The visited mark is set by copying, by GetNextAttribute and
 * by Write. WriteMarked uses that mark to choose between the plain form and the bracketed dump of
 * an attribute never read.
 */
#include "core/xml/model/XmlAttribute.h"

#include "core/xml/read/XmlInText.h"
#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/XmlUtil.h"

XmlAttribute::XmlAttribute(const std::string& name, const std::string& value) {
    // Both setters require the field to be empty, which holds for a newly built attribute.
    SetName(name);
    SetValue(XmlString(value));
}

XmlAttribute::XmlAttribute(const XmlAttribute* source) {
    // A null source leaves both name and value empty.
    if (source == nullptr) return;
    _name = source->_name;
    _value = source->_value;
    // Copying counts as reading the source, so a later marked dump shows the source as read.
    source->MarkVisited();
}

void XmlAttribute::SetName(const std::string& name) {
    XML_CHECK(_name.empty(), "_name == \"\"");
    XmlUtil::CheckName(name);
    _name = XmlString(name);
}

void XmlAttribute::ReadName(XmlInText* in) {
    XML_CHECK(_name.empty(), "_name == \"\"");
    _name = in->ReadName();
    if (_name.empty() || !XmlUtil::IsFirstNameLetter(_name[0])) XmlUtil::CheckName(_name.str());
}

void XmlAttribute::SetValue(XmlString value) {
    XML_CHECK(_value.empty(), "_value == \"\"");
    _value = std::move(value);
}

ObjectWeakPointer<XmlAttribute> XmlAttribute::GetThisPointer() { return ObjectWeakPointer<XmlAttribute>(this); }

std::string XmlAttribute::GetName() const {
    XML_CHECK(_name.size() > 0, "_name.length() > 0");
    return _name.str();
}

ObjectWeakPointer<XmlAttribute> XmlAttribute::GetNextAttribute() const {
    XmlAttribute* next = XmlRaw(_nextAttribute);
    if (next == nullptr) return ObjectWeakPointer<XmlAttribute>();
    ObjectWeakPointer<XmlAttribute> result = next->GetThisPointer();
    // A barrier answers empty from GetThisPointer, so stepping past the last member returns empty
    // and marks nothing.
    if (result != NULL) next->MarkVisited();
    return result;
}

void XmlAttribute::InsertBefore(ObjectSmartPointer<XmlAttribute> newAttribute) {
    XmlAttribute* attribute = newAttribute.operator->();
    if (attribute == nullptr) return;
    XML_CHECK(attribute->_nextAttribute == NULL, "newAttribute->_nextAttribute == NULL");
    XML_CHECK(attribute->_prevAttribute == NULL, "newAttribute->_prevAttribute == NULL");
    // Linking an attribute that sits in another list would tie two lists together.
    if (attribute->_nextAttribute != NULL || attribute->_prevAttribute != NULL || attribute == this) return;
    // Example: an element has barrier B and one member A. B's previous-link owns A, A's
    // previous-link owns B, A's next-link observes B, and B's next-link observes A. Calling
    // B->InsertBefore(N) takes this branch: N's next-link takes A's observing link to B, and A's
    // next-link now observes N. Below, N's previous-link takes B's owning link to A, and B's
    // previous-link owns N.
    XmlAttribute* prev = XmlRaw(_prevAttribute);
    if (prev != nullptr && XmlRaw(prev->_nextAttribute) == this) {
        // The predecessor's link to this one moves over to the new member unchanged, and the
        // predecessor observes the new member instead: one count changes, not three.
        attribute->_nextAttribute = std::move(prev->_nextAttribute);
        prev->_nextAttribute = ObjectWeakPointer<XmlAttribute>(attribute);
    } else {
        // With no predecessor, this attribute stands alone: the new one observes it and takes over
        // its empty previous-link.
        if (prev != nullptr) XML_CHECK(false, "_prevAttribute->_nextAttribute == thisAttribute");
        attribute->_nextAttribute = ObjectWeakPointer<XmlAttribute>(this);
        if (prev != nullptr) prev->_nextAttribute = newAttribute;
    }
    attribute->_prevAttribute = std::move(_prevAttribute);
    // newAttribute is a by-value parameter, so moving from it here leaves this attribute as the
    // new member's one owner from inside the list.
    _prevAttribute = std::move(newAttribute);
}

ObjectSmartPointer<XmlAttribute> XmlAttribute::Remove() {
    XML_ASSERT(_nextAttribute != NULL);
    XML_ASSERT(_prevAttribute != NULL);
    XmlAttribute* next = XmlRaw(_nextAttribute);
    XmlAttribute* prev = XmlRaw(_prevAttribute);
    if (next == nullptr || prev == nullptr) return ObjectSmartPointer<XmlAttribute>();
    XML_CHECK(XmlRaw(next->_prevAttribute) == this, "_nextAttribute->_prevAttribute == thisAttributeWeak");
    XML_CHECK(XmlRaw(prev->_nextAttribute) == this, "_prevAttribute->_nextAttribute == thisAttributeWeak");
    if (XmlRaw(next->_prevAttribute) != this || XmlRaw(prev->_nextAttribute) != this) {
        return ObjectSmartPointer<XmlAttribute>();
    }
    // The successor's previous-link is what owns this attribute. Without this extra owner, the
    // reassignment of next's previous-link below would free this attribute while its method is
    // still running.
    ObjectSmartPointer<XmlAttribute> self = next->_prevAttribute;
    prev->_nextAttribute = _nextAttribute;
    next->_prevAttribute = _prevAttribute;
    // Both links are cleared, because InsertBefore refuses an attribute that still has either link
    // set.
    _nextAttribute = ObjectWeakPointer<XmlAttribute>();
    _prevAttribute = ObjectSmartPointer<XmlAttribute>();
    // The caller receives the removed attribute; dropping the result frees it unless something
    // else holds it.
    return self;
}

ObjectWeakPointer<XmlAttribute> XmlAttribute::ReplaceWith(const ObjectSmartPointer<XmlAttribute>& newAttribute) {
    XmlAttribute* attribute = newAttribute.operator->();
    if (attribute == nullptr) return ObjectWeakPointer<XmlAttribute>();
    // Only a same-named attribute may take the place, since an element's lookup by name must keep
    // finding one attribute.
    XML_CHECK(attribute->_name == _name, "newAttribute->_name == thisAttribute->_name");
    XmlAttribute* next = XmlRaw(_nextAttribute);
    XmlAttribute* prev = XmlRaw(_prevAttribute);
    if (next == nullptr || prev == nullptr || attribute == this) {
        XML_ASSERT(_nextAttribute != NULL);
        XML_ASSERT(_prevAttribute != NULL);
        return ObjectWeakPointer<XmlAttribute>();
    }
    XML_CHECK(XmlRaw(next->_prevAttribute) == this, "_nextAttribute->_prevAttribute == thisAttribute");
    XML_CHECK(XmlRaw(prev->_nextAttribute) == this, "_prevAttribute->_nextAttribute == thisAttribute");
    if (XmlRaw(next->_prevAttribute) != this || XmlRaw(prev->_nextAttribute) != this) {
        return ObjectWeakPointer<XmlAttribute>();
    }
    // This attribute is freed by the relinking unless someone else holds it; keep it to the end.
    ObjectSmartPointer<XmlAttribute> self = next->_prevAttribute;
    attribute->_nextAttribute = _nextAttribute;
    attribute->_prevAttribute = _prevAttribute;
    // The predecessor only observes the new member, while the successor's previous-link owns it
    // and lets go of its owning link to this attribute.
    prev->_nextAttribute = newAttribute;
    next->_prevAttribute = newAttribute;
    return ObjectWeakPointer<XmlAttribute>(newAttribute);
}

void XmlAttribute::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    text->WriteDirect(' ');
    text->WriteString(_name);
    text->WriteDirect('=');
    text->WriteDirect('"');
    WriteEscapedValue(*text, _value);
    text->WriteDirect('"');
    // Marked after writing, so a later WriteMarked writes this attribute in its plain form.
    MarkVisited();
}

void XmlAttribute::WriteMarked(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    if (_isVisited) {
        Write(out);
    } else {
        WriteUnvisited(*text);
    }
}

void XmlAttribute::WriteUnvisited(XmlOutText& out) const {
    out.WriteString(" <<");
    out.WriteString(_name);
    out.WriteDirect('=');
    out.WriteDirect('"');
    WriteEscapedValue(out, _value);
    out.WriteDirect('"');
    out.WriteString(">>");
}

void XmlAttribute::WriteEscapedValue(XmlOutText& out, const XmlString& value) {
    // Attribute escaping turns '"' into "&quot;" so the value cannot close the quotes. For
    // example, a"b followed by a tab is written as a&quot;b&#x09;.
    std::string escaped;
    XmlUtil::AppendEscaped(escaped, value.data(), value.size(), XmlUtil::Escaping::Attribute);
    out.WriteString(escaped);
}
