#pragma once
#include "core/object/Interface.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/xml/model/XmlDeclaration.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlMisc.h"
#include "platform/files/AtomicWrite.h"

#include <string>

class XmlOutText;

// A whole document: an optional declaration, the comments before the root, the root element and
// the comments after it.
class XmlDocument : public Interface {
public:
    // A document built by the program: no declaration and no comments, so it is written as its
    // root element alone.
    explicit XmlDocument(const ObjectSmartPointer<XmlElement>& root);

    ObjectWeakPointer<XmlElement> GetRoot() const { return ObjectWeakPointer<XmlElement>(_root); }
    ObjectWeakPointer<XmlDeclaration> GetDeclaration() const { return ObjectWeakPointer<XmlDeclaration>(_declaration); }

    void Write(const ObjectWeakPointer<XmlOutText>& out);
    // Writes the document to the file. The old file stays whole until the new text is safely on
    // disk; a failure is reported, leaves the old file as it was and answers false. A symbolic
    // link at fileName is written through, or replaced by the file when atLink says so.
    bool Save(const std::string& fileName, platform::AtLink atLink = platform::AtLink::Follow);

protected:
    // All four parts empty: the reader fills them.
    XmlDocument() = default;
    void SetDeclaration(const ObjectSmartPointer<XmlDeclaration>& declaration) { _declaration = declaration; }
    void SetLeadingMisc(const ObjectSmartPointer<XmlMisc>& misc) { _leadingMisc = misc; }
    void SetRoot(const ObjectSmartPointer<XmlElement>& root) { _root = root; }
    void SetTrailingMisc(const ObjectSmartPointer<XmlMisc>& misc) { _trailingMisc = misc; }

private:
    ObjectSmartPointer<XmlDeclaration> _declaration;
    ObjectSmartPointer<XmlMisc> _leadingMisc;
    ObjectSmartPointer<XmlElement> _root;
    ObjectSmartPointer<XmlMisc> _trailingMisc;
};
