/*
 * Records whether the input had an XML declaration and which encoding it named, and writes the
 * declaration back in the form `<?xml version="1.0" encoding="name"?>`.
 */
#include "core/XmlDeclaration.h"

#include "core/XmlOutText.h"

// Called at most once, and before SetEncoding, which asserts that the declaration is present.
void XmlDeclaration::SetPresent() {
    ASSERT(!_doesDeclarationPresent);
    _doesDeclarationPresent = true;
}

void XmlDeclaration::SetEncoding(const std::string& name) {
    ASSERT(_doesDeclarationPresent);
    ASSERT(_encodingName == "");
    _encodingName = name;
}

// Writes nothing for a null output or an absent declaration; the encoding part appears only for a
// non-empty name, and MarkDeclaration follows the closing "?>".
void XmlDeclaration::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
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
