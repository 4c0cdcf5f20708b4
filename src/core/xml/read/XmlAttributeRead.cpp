#include "core/xml/read/XmlAttributeRead.h"

#include "core/xml/read/XmlInText.h"
#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlReadUnits.h"

namespace {

// Consumes the run of spaces at the current position, if any; returns its length.
uint32_t SkipSpace(XmlInText* in) {
    if (!in->IsSpace()) return 0;
    const size_t begin = in->SkipWhile(XmlUtil::SPACE);
    return static_cast<uint32_t>(in->GetPosition() - begin);
}

}  // namespace

XmlAttributeRead::XmlAttributeRead(XmlInText* in, size_t spaceBegin) {
    _spaceLength = static_cast<uint32_t>(in->GetPosition() - spaceBegin);
    if (!ReadPlain(in)) ReadChecked(in);
}

bool XmlAttributeRead::ReadPlain(XmlInText* in) {
    // Every loop stops at the END bytes after the text: they are no letter, space or value byte.
    const char* text = in->GetData();
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    const size_t nameBegin = in->GetPosition();
    size_t pos = nameBegin;
    if (!XmlUtil::IsFirstNameLetter(bytes[pos])) return false;
    ++pos;
    while (XmlUtil::IsSecondNameLetter(bytes[pos])) ++pos;
    const size_t nameEnd = pos;
    while (XmlUtil::Is(bytes[pos], XmlUtil::SPACE)) ++pos;
    if (bytes[pos] != '=') return false;
    const size_t eqEnd = ++pos;
    while (XmlUtil::Is(bytes[pos], XmlUtil::SPACE)) ++pos;
    const unsigned char quote = bytes[pos];
    uint8_t mask;
    if (quote == '"') {
        mask = xml_detail::DATA_IN_DOUBLE_QUOTES;
    } else if (quote == '\'') {
        mask = xml_detail::DATA_IN_SINGLE_QUOTES;
    } else {
        return false;
    }
    const size_t valueBegin = ++pos;
    const uint8_t* bits = xml_detail::dataTable.bits;
    while ((bits[bytes[pos]] & mask) != 0) ++pos;
    if (bytes[pos] != quote) return false;
    _name.SetView(text + nameBegin, nameEnd - nameBegin);
    _eqBeforeLength = static_cast<uint32_t>(eqEnd - 1 - nameEnd);
    _eqAfterLength = static_cast<uint32_t>(valueBegin - 1 - eqEnd);
    _quote = quote;
    _value.SetView(text + valueBegin, pos - valueBegin);
    in->SetPosition(pos + 1);
    return true;
}

void XmlAttributeRead::ReadChecked(XmlInText* in) {
    ReadName(in);
    // '=' with its optional spaces; a byte that is not '=' is reported and stands in for it.
    _eqBeforeLength = SkipSpace(in);
    XML_ASSERT(in->GetCurrent() == '=');
    in->Advance();
    _eqAfterLength = SkipSpace(in);
    XML_ASSERT(in->IsQuote());
    _quote = in->GetCurrent();
    in->Advance();
    XmlValueRead value(in, _quote);
    // The setter's check, that the value was still empty, holds here.
    SetValue(value.TakeValue());
    // The closing quote (absent only at the end of the text, which was reported).
    in->Advance();
    _hasRaw = value.HasRaw();
    if (_hasRaw) {
        _raw = value.GetRaw().data();
        _rawSize = static_cast<uint32_t>(value.GetRaw().size());
    }
}

void XmlAttributeRead::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    const char* name = _name.data();
    const char* nameEnd = name + _name.size();
    text->WriteBytes(name - _spaceLength, _spaceLength);
    text->WriteString(_name);
    text->WriteBytes(nameEnd, _eqBeforeLength);
    text->WriteChar('=');
    text->WriteBytes(nameEnd + _eqBeforeLength + 1, _eqAfterLength);
    text->WriteChar(static_cast<char>(_quote));
    if (_hasRaw) {
        text->WriteBytes(_raw, _rawSize);
    } else {
        text->WriteString(_value);
    }
    text->WriteChar(static_cast<char>(_quote));
    MarkVisited();
}
