#pragma once
#include "core/object/Interface.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/xml/model/XmlComment.h"

#include <vector>

class XmlOutText;

// The comments before or after a document's root element.
class XmlMisc : public Interface {
public:
    XmlMisc() = default;

    // Each comment in order.
    virtual void Write(const ObjectWeakPointer<XmlOutText>& out);

    void AddComment(const ObjectSmartPointer<XmlComment>& comment);

protected:
    std::vector<ObjectSmartPointer<XmlComment>> _comments;
};
