#include "core/XmlTextRead.h"

#include "core/XmlInText.h"
#include "core/XmlOutText.h"
#include "core/XmlReadUnits.h"

XmlTextRead::XmlTextRead(XmlInText* in) {
    XmlValueRead value;
    value.Read(in, '<');
    int components = value.GetComponentCount();
    XML_CHECK(components > 0, "_components.size() > 0");
    _hasRaw = value.HasRaw();
    if (_hasRaw) _raw = value.GetRaw();
    SetValue(value.TakeValue());
}

void XmlTextRead::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    text->WriteString(_hasRaw ? _raw : _value);
    MarkVisited();
}
