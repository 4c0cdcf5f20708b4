#pragma once
#include "core/xml/XmlMisc.h"
#include "core/xml/XmlMiscReadUnit.h"

#include <vector>

class XmlInText;

// The spaces and comments before or after the root, in file order.
class XmlMiscRead : public XmlMisc {
public:
    explicit XmlMiscRead(XmlInText* in);

    void Write(const ObjectWeakPointer<XmlOutText>& out) override;

private:
    std::vector<ObjectSmartPointer<XmlMiscReadUnit>> _components;
};
