#pragma once
#include "gui/templates/CommonTemplateCollection.h"

#include <string>

// A named collection of template definitions, registered in the template library under
// "collectionName" while it lives. Nothing of it is built: its entries stay text until a
// FinalTemplateCollection names it as its base.
class AbstractTemplateCollection : public CommonTemplateCollection {
public:
    explicit AbstractTemplateCollection(const ObjectWeakPointer<XmlElement>& xe);
    // Removes the name while it still holds this collection.
    ~AbstractTemplateCollection() override;

private:
    std::string _collectionName;
    bool _isRegistered = false;
};
