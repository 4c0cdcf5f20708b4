/*
 * Builds the definitions and resources of a collection copy, once or once per "foreach" changes,
 * and owns the definitions it builds until it is destroyed.
 */
#include "gui/templates/FinalTemplateCollection.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/XmlTreeOrigins.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/templates/TemplateLib.h"

#include <utility>

FinalTemplateCollection::FinalTemplateCollection(const ObjectWeakPointer<XmlElement>& xe)
    : CommonTemplateCollection(xe) {
    // With no base there is nothing to instantiate, and the final visit check is skipped as well.
    if (_collectionXml == NULL) return;  // reported: no base
    const ElementReader foreach = ElementReader(xe).FindChild("foreach");
    if (!foreach) {
        Instantiate(ObjectWeakPointer<XmlElement>(_collectionXml));
    } else {
        for (const ElementReader& changes : foreach.GetChildren()) {
            // Another name is reported and used as a "changes" all the same.
            CHECK_AS(changes.GetName() == "changes", "changesXml->GetName() == \"changes\"");
            // Every pass starts from an unchanged copy of the base, so the changes of one
            // "changes" child never reach the next.
            ObjectSmartPointer<XmlElement> copy(new XmlElement(XmlRaw(_collectionXml)));
            // Reports about entries in the copy are then located the same way as those about the
            // base.
            XmlTreeOrigins::NoteCopy(XmlRaw(copy), XmlRaw(_collectionXml));
            TemplateLib::ApplyChanges(ObjectWeakPointer<XmlElement>(changes.GetElement()), copy);
            Instantiate(ObjectWeakPointer<XmlElement>(copy));
        }
    }
    // Checks that every element of the base itself has been read.
    _collectionXml->CheckAllVisited();
}

FinalTemplateCollection::~FinalTemplateCollection() {
    for (ObjectSmartPointer<Definition>& definition : _definitions) definition = nullptr;
}

void FinalTemplateCollection::Instantiate(const ObjectWeakPointer<XmlElement>& collection) {
    XmlElement* collectionXml = XmlRaw(collection);
    // A null collection builds nothing.
    if (collectionXml == nullptr) return;
    const std::vector<ElementReader> entries = ElementReader(collectionXml).GetChildren();
    // An empty collection is reported and builds nothing.
    CHECK_AS(!entries.empty(), "childXml != NULL");
    for (const ElementReader& entry : entries) {
        const std::string name = entry.GetName();
        const ObjectWeakPointer<XmlElement> entryXml(entry.GetElement());
        if (name == "Template" || name == "FinalTemplateCollection" || name == "AbstractTemplateCollection") {
            // A nested final collection builds its own entries here and now.
            ObjectSmartPointer<Definition> definition = ControlFactory::CreateDefinition(entryXml);
            // Only definitions that were created are kept; a failed creation adds nothing.
            if (definition != NULL) _definitions.push_back(std::move(definition));
        } else if (name == "Resources") {
            // The entry is checked before its resources are loaded.
            TemplateLib::CheckFullyInstantiated(entryXml);
            resourceManager.LoadResources(entryXml);
        } else {
            // Any other entry name is reported and skipped.
            ReportAssertionFailed("false", __FILE__, __LINE__);
        }
    }
    // Checks that the build read every element of the collection passed in.
    collectionXml->CheckAllVisited();
}
