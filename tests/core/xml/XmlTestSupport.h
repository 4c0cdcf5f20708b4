#pragma once
// Small helpers the XML tests share: reading from a string, writing to a string.
#include "core/object/ObjectSmartPointer.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/XmlOutText.h"

#include <string>

inline ObjectSmartPointer<XmlDocumentRead> ReadXml(const std::string& text) {
    return ObjectSmartPointer<XmlDocumentRead>(new XmlDocumentRead(text.data(), text.data() + text.size()));
}

// The text a node or document writes, before the file's line-end conversion.
template <class T>
std::string WriteXml(const ObjectSmartPointer<T>& item) {
    ObjectSmartPointer<XmlOutText> out(new XmlOutText());
    item->Write(ObjectWeakPointer<XmlOutText>(out));
    return out->GetText();
}
