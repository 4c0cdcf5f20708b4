/*
 * Writes a document's four parts in file order, skipping any part left empty. Save builds an
 * XmlOutText for the file and answers with its Flush result.
 */
#include "core/xml/model/XmlDocument.h"

#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlPointers.h"

XmlDocument::XmlDocument(const ObjectSmartPointer<XmlElement>& root)
    : _declaration(new XmlDeclaration()), _leadingMisc(new XmlMisc()), _root(root), _trailingMisc(new XmlMisc()) {
    XML_ASSERT(root != NULL);
}

void XmlDocument::Write(const ObjectWeakPointer<XmlOutText>& out) {
    // The reader's constructor leaves every part empty until it sets them, so each part is checked
    // before it is written.
    if (_declaration != NULL) _declaration->Write(out);
    if (_leadingMisc != NULL) _leadingMisc->Write(out);
    if (_root != NULL) _root->Write(out);
    if (_trailingMisc != NULL) _trailingMisc->Write(out);
}

bool XmlDocument::Save(const std::string& fileName, platform::AtLink atLink) {
    ObjectSmartPointer<XmlOutText> out(new XmlOutText(fileName, atLink));
    Write(ObjectWeakPointer<XmlOutText>(out));
    // Save's answer is Flush's.
    return out->Flush();
}
