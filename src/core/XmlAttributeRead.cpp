#include "core/XmlAttributeRead.h"

#include "core/XmlInText.h"
#include "core/XmlOutText.h"

XmlAttributeRead::XmlAttributeRead(XmlInText* in, std::string space) : _space(std::move(space)) {
    SetName(in->ReadName());
    _eq = XmlEqRead(in);
    ASSERT(in->IsQuote());
    _quote = in->GetCurrent();
    in->Advance();
    XmlValueRead value;
    value.Read(in, _quote);
    // The closing quote (absent only at the end of the text, which was reported).
    in->Advance();
    _hasRaw = value.HasRaw();
    if (_hasRaw) _raw = value.GetRaw();
    SetValue(value.TakeValue());
}

void XmlAttributeRead::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    text->WriteString(_space);
    text->WriteString(_name);
    _eq.Write(*text);
    text->WriteChar(static_cast<char>(_quote));
    text->WriteString(_hasRaw ? _raw : _value);
    text->WriteChar(static_cast<char>(_quote));
    MarkVisited();
}
