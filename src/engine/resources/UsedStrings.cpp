/*
 * Keeps the set of string ids asked for, across runs. The constructor loads ids from the "string"
 * children of an XML file, Use adds each id asked for, and Save writes the whole set back to the
 * same file. Every step does nothing outside developer mode.
 */
#include "engine/resources/UsedStrings.h"

#include "core/object/ObjectSmartPointer.h"
#include "core/report/ReportError.h"
#include "core/xml/model/XmlDocument.h"
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/files/DeveloperMode.h"
#include "engine/files/FileUtils.h"

UsedStrings::UsedStrings(const std::string& fileName) : _fileName(fileName) {
    // Outside developer mode, or on a first run without the file, the set starts empty.
    if (!IsDeveloperMode() || !utils::FileExists(fileName)) return;
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(fileName));
    ObjectWeakPointer<XmlElement> rootXml = document->GetRoot();
    // A document without a root is reported and leaves the set empty.
    if (!CHECK(rootXml != NULL)) return;
    for (const ElementReader& child : ElementReader(rootXml).GetChildren("string")) _ids.insert(child.GetString("id"));
}

void UsedStrings::Use(const std::string& id) {
    // The set drops duplicates, so an id asked for many times is stored once.
    if (IsDeveloperMode()) _ids.insert(id);
}

void UsedStrings::Save() {
    if (!IsDeveloperMode()) return;
    // The file is rewritten from the set, which holds the loaded ids plus the used ones, so ids
    // are never dropped and come out in sorted order.
    ObjectSmartPointer<XmlElement> root(new XmlElement("strings"));
    for (const std::string& id : _ids) {
        ObjectSmartPointer<XmlElement> entry(new XmlElement("string"));
        entry->SetAttribute("id", id);
        root->AddChild(entry);
    }
    ObjectSmartPointer<XmlDocument> document(new XmlDocument(root));
    document->Save(_fileName);
}
