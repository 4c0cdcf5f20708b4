#include "gui/templates/CommonTemplateCollection.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/XmlTreeOrigins.h"
#include "gui/templates/TemplateLib.h"

CommonTemplateCollection::CommonTemplateCollection(const ObjectWeakPointer<XmlElement>& xe) : Definition(xe) {
    const ElementReader reader(xe);
    const ElementReader base = reader.GetChild("base");
    if (!base) return;  // nothing to build from: reported by the reader
    if (base.Has("collectionName")) {
        // A registered collection is a template whose element is that collection's "base".
        _collectionXml = TemplateLib::CopyTemplate(base.GetString("collectionName"), true);
    } else {
        _collectionXml = ObjectSmartPointer<XmlElement>(new XmlElement(base.GetElement()));
    }
    // Reports about the collection's entries name the file the collection stands in.
    XmlTreeOrigins::Note(XmlRaw(_collectionXml), reader.GetElement(), "collection " + reader.GetPath());
    const ElementReader changes = reader.FindChild("changes");
    TemplateLib::ApplyChanges(ObjectWeakPointer<XmlElement>(changes.GetElement()), _collectionXml);
}

CommonTemplateCollection::~CommonTemplateCollection() = default;

ObjectWeakPointer<XmlElement> CommonTemplateCollection::GetCollectionXml() const {
    ASSERT(_collectionXml != NULL);
    return ObjectWeakPointer<XmlElement>(_collectionXml);
}
