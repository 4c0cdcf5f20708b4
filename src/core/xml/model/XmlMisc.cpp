#include "core/xml/model/XmlMisc.h"

#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlPointers.h"

void XmlMisc::AddComment(const ObjectSmartPointer<XmlComment>& comment) {
    XML_ASSERT(comment != NULL);
    if (comment == NULL) return;
    _comments.push_back(comment);
}

void XmlMisc::Write(const ObjectWeakPointer<XmlOutText>& out) {
    for (const ObjectSmartPointer<XmlComment>& comment : _comments) comment->Write(out);
}
