/*
 * Builds a text node from input read up to the next '<', keeping the decoded value and, when the
 * reader has a raw form, that form too. Write prefers the raw form, so text goes out as it was
 * read.
 */
#include "core/XmlTextRead.h"

#include "core/XmlInText.h"
#include "core/XmlOutText.h"
#include "core/XmlReadUnits.h"

XmlTextRead::XmlTextRead(XmlInText* in) {
    // Read straight into the value, then classified as the setter does.
    XmlValueRead value(_value);
    value.Read(in, '<');
    int components = value.GetComponentCount();
    XML_CHECK(components > 0, "_components.size() > 0");
    if (value.HasRaw()) {
        _raw.reset(new std::string());
        value.AppendRaw(in, *_raw);
    }
    ClassifyValue();
}

void XmlTextRead::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    // A pointer whose object is gone writes nothing and leaves the node unmarked.
    if (text == nullptr) return;
    text->WriteString(_raw != nullptr ? *_raw : _value);
    MarkVisited();
}
