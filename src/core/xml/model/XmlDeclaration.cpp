/*
 * Records whether a read document had a declaration and which encoding it named, and writes it
 * back. SetPresent comes first and SetEncoding after it, each at most once.
 */
#include "core/xml/model/XmlDeclaration.h"

#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlPointers.h"

void XmlDeclaration::SetPresent() {
    XML_ASSERT(!_doesDeclarationPresent);
    _doesDeclarationPresent = true;
}

void XmlDeclaration::SetEncoding(const std::string& name) {
    XML_ASSERT(_doesDeclarationPresent);
    XML_ASSERT(_encodingName == "");
    _encodingName = name;
}

void XmlDeclaration::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    // An absent declaration writes nothing, so a document built in code begins with its root.
    if (text == nullptr || !_doesDeclarationPresent) return;
    text->WriteString("<?xml version=\"1.0\"");
    if (!_encodingName.empty()) {
        text->WriteString(" encoding=\"");
        text->WriteString(_encodingName);
        text->WriteChar('"');
    }
    text->WriteString("?>");
    text->MarkDeclaration();
}
