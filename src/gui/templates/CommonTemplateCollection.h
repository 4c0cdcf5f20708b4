#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/xml/Definition.h"

// The base of the two template collections. A collection is an element whose children are its
// entries ("Template", the collections themselves, "Resources"); it is read from the required
// child "base": a copy of the registered collection it names ("collectionName"), or a copy of
// the "base" element itself with its entries. The optional child "changes" fills the copy.
class CommonTemplateCollection : public Definition {
public:
    explicit CommonTemplateCollection(const ObjectWeakPointer<XmlElement>& xe);
    ~CommonTemplateCollection() override;

    ObjectWeakPointer<XmlElement> GetCollectionXml() const;

protected:
    // Empty when the element had no "base" (reported).
    ObjectSmartPointer<XmlElement> _collectionXml;
};
