#pragma once
#include "gui/templates/CommonTemplateCollection.h"

#include <vector>

// Turns a collection into live definitions: its "Template" and collection entries become
// definitions this collection owns (so their templates exist while it lives), and its
// "Resources" entries are loaded (and stay loaded). Without a child "foreach" the collection is
// instantiated once; with one, once per "changes" child of "foreach", each on its own copy:
//
//   <FinalTemplateCollection>
//     <base collectionName="FishTemplates"/>
//     <foreach><changes id="orange"/><changes id="blue"/></foreach>
//   </FinalTemplateCollection>
class FinalTemplateCollection : public CommonTemplateCollection {
public:
    explicit FinalTemplateCollection(const ObjectWeakPointer<XmlElement>& xe);
    // The built definitions go in building order, each removing what it registered.
    ~FinalTemplateCollection() override;

    size_t GetDefinitionCount() const { return _definitions.size(); }

private:
    void Instantiate(const ObjectWeakPointer<XmlElement>& collection);

    std::vector<ObjectSmartPointer<Definition>> _definitions;
};
