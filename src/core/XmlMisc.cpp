#include "core/XmlMisc.h"

#include "core/XmlOutText.h"

void XmlMisc::AddComment(const ObjectSmartPointer<XmlComment>& comment) {
    ASSERT(comment != NULL);
    if (comment == NULL) return;
    _comments.push_back(comment);
}

void XmlMisc::Write(const ObjectWeakPointer<XmlOutText>& out) {
    for (const ObjectSmartPointer<XmlComment>& comment : _comments) comment->Write(out);
}
