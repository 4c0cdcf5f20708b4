/*
 * Registers a copy of the collection in TemplateLib under its "collectionName" for as long as the
 * object lives, and removes it when the object is destroyed.
 */
#include "gui/templates/AbstractTemplateCollection.h"

#include "core/report/AssertionFailedException.h"
#include "core/xml/ElementReader.h"
#include "gui/templates/TemplateLib.h"

AbstractTemplateCollection::AbstractTemplateCollection(const ObjectWeakPointer<XmlElement>& xe)
    : CommonTemplateCollection(xe) {
    _collectionName = ElementReader(xe).GetString("collectionName");
    // Without a base nothing is registered, and the destructor then removes nothing.
    if (_collectionXml == NULL) return;
    TemplateLib::AddTemplate(_collectionName, _collectionXml);
    _isRegistered = true;
}

AbstractTemplateCollection::~AbstractTemplateCollection() {
    if (!_isRegistered) return;
    // Reports inside a catch scope are logged already; the release goes on.
    try {
        // Passing the copy lets the library remove the name only while it still holds this
        // collection.
        TemplateLib::RemoveTemplate(_collectionName, ObjectWeakPointer<XmlElement>(_collectionXml));
    } catch (const AssertionFailedException&) {
    }
}
