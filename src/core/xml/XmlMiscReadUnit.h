#pragma once
#include "core/object/Interface.h"
#include "core/object/ObjectWeakPointer.h"

class TiXmlNode;
class XmlOutText;

// What the reader keeps of the layout around the root element: runs of space and comments.
class XmlMiscReadUnit : public Interface {
public:
    // The unit as it was read.
    virtual void Write(const ObjectWeakPointer<XmlOutText>& out) = 0;
    // Nothing for a space; a comment appends its TinyXML equivalent.
    virtual void ToTinyXml(TiXmlNode* parent) = 0;
};
