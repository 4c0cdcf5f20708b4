/*
 * Holds the comments outside the root element and writes them in the order added; a null comment
 * is reported and not stored.
 */
#include "core/XmlMisc.h"

#include "core/XmlOutText.h"
#include "core/XmlPointers.h"

void XmlMisc::AddComment(const ObjectSmartPointer<XmlComment>& comment) {
    XML_ASSERT(comment != NULL);
    if (comment == NULL) return;
    _comments.push_back(comment);
}

void XmlMisc::Write(const ObjectWeakPointer<XmlOutText>& out) {
    for (const ObjectSmartPointer<XmlComment>& comment : _comments) comment->Write(out);
}
