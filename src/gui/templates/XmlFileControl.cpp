/*
 * Builds one child control from the root element of a separate XML file, named by the "name"
 * attribute of the "file" element. Each failed step returns with no child set: no file element, no
 * name, a path that ReadGameFilePath rejects, a missing file, or a nesting that BuildNesting
 * refuses.
 */
#include "gui/templates/XmlFileControl.h"

#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/files/FileUtils.h"
#include "engine/files/Log.h"
#include "engine/resources/Locale.h"
#include "gui/templates/BuildNesting.h"

XmlFileControl::XmlFileControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SingleChildControl(parent, xe) {
    const ElementReader file = ElementReader(xe).GetChild("file");
    if (!file) return;
    Locale::SubstituteLocale(ObjectWeakPointer<XmlElement>(file.GetElement()));
    if (!file.Has("name")) {
        file.GetString("name");  // reports where it is missing
        return;
    }
    const std::string path = ReadGameFilePath(file, "name");
    if (path.empty()) return;  // outside the game's folder: reported
    if (!utils::FileExists(path)) {
        Log::WriteErrorOnce("Ignoring file", path);
        return;
    }
    // The nesting guard stays in scope until the constructor ends, so it also covers the child
    // that SetChild builds from the file's root.
    const BuildNesting nesting("file " + path, file);
    if (!nesting) return;
    // The child keeps nothing of the document, which goes with this constructor.
    const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(path));
    const ObjectWeakPointer<XmlElement> root = document->GetRoot();
    if (root != NULL) SetChild(root);
}
