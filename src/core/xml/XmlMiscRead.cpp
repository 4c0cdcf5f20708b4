#include "core/xml/XmlMiscRead.h"

#include "core/xml/XmlInText.h"
#include "core/xml/XmlPointers.h"
#include "core/xml/XmlReadArena.h"
#include "core/xml/XmlReadUnits.h"

XmlMiscRead::XmlMiscRead(XmlInText* in) {
    XML_ASSERT(_components.size() == 0);
    for (;;) {
        if (in->IsSpace()) {
            _components.push_back(ObjectSmartPointer<XmlMiscReadUnit>(new XmlSpaceRead(in)));
        } else if (in->GetCurrent() == '<' && in->GetNext() == '!') {
            // Its value is a view of the text: the comment holds the arena like every read node.
            ObjectSmartPointer<XmlComment> comment(new (in->GetArena()) XmlInArena<XmlComment>(in));
            _components.push_back(comment);
            AddComment(comment);
        } else {
            return;
        }
    }
}

void XmlMiscRead::Write(const ObjectWeakPointer<XmlOutText>& out) {
    for (const ObjectSmartPointer<XmlMiscReadUnit>& unit : _components) unit->Write(out);
}
