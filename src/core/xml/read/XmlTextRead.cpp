#include "core/xml/read/XmlTextRead.h"

#include "core/xml/read/XmlInText.h"
#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlReadUnits.h"

XmlTextRead::XmlTextRead(XmlInText* in) {
    // The usual text, plain bytes up to the next tag, is a view of the text as it stands.
    const size_t begin = in->SkipCharData('<');
    if (in->GetCurrent() == '<' && !in->IsAtEnd()) {
        _value.SetView(in->GetData() + begin, in->GetPosition() - begin);
        ClassifyValue();
        return;
    }
    in->SetPosition(begin);
    XmlValueRead value(in, '<');
    XML_CHECK(value.GetComponentCount() > 0, "_components.size() > 0");
    if (value.HasRaw()) {
        _raw = value.GetRaw().data();
        _rawSize = static_cast<uint32_t>(value.GetRaw().size());
    }
    // Classified as the setter does: a text of spaces only is visited at once.
    SetValue(value.TakeValue());
}

void XmlTextRead::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    if (_raw != nullptr) {
        text->WriteBytes(_raw, _rawSize);
    } else {
        text->WriteString(_value);
    }
    MarkVisited();
}
