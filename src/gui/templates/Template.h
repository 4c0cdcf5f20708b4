#pragma once
#include "core/object/ObjectWeakPointer.h"
#include "core/xml/Definition.h"

#include <string>

// A template defined in a screen file, registered in the template library while the definition
// lives (as long as its screen, or the collection that built it):
//
//   <Template templateName="Fish"><StaticTextureControl>...</StaticTextureControl></Template>
//   <Template templateName="RedFish"><base templateName="Fish"/><changes colour="red"/></Template>
//
// The first child element is the template, copied as written; a first child "base" instead
// names the template to copy ("templateName") or holds it (its first child element), and the
// optional "changes" then fill the copy's parameters.
class Template : public Definition {
public:
    explicit Template(const ObjectWeakPointer<XmlElement>& xe);
    // Removes the name while it still holds this definition's element.
    ~Template() override;

private:
    std::string _templateName;
    ObjectWeakPointer<XmlElement> _registered;
};
