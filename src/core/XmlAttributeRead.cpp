#include "core/XmlAttributeRead.h"

#include "core/XmlInText.h"
#include "core/XmlOutText.h"
#include "core/XmlPointers.h"
#include "core/XmlReadUnits.h"

namespace {

// The run of spaces at the current position, if any, appended to form; returns its length.
uint32_t AppendSpace(XmlInText* in, std::string& form) {
    if (!in->IsSpace()) return 0;
    const size_t begin = in->SkipWhile(XmlUtil::SPACE);
    const size_t length = in->GetPosition() - begin;
    form.append(in->GetText(), begin, length);
    return static_cast<uint32_t>(length);
}

}  // namespace

XmlAttributeRead::XmlAttributeRead(XmlInText* in, std::string space) : _form(std::move(space)) { Read(in); }

XmlAttributeRead::XmlAttributeRead(XmlInText* in, size_t spaceBegin) {
    const size_t pos = in->GetPosition();
    if (spaceBegin < pos) _form.append(in->GetText(), spaceBegin, pos - spaceBegin);
    Read(in);
}

void XmlAttributeRead::Read(XmlInText* in) {
    _spaceLength = static_cast<uint32_t>(_form.size());
    ReadName(in);
    // '=' with its optional spaces.
    _eqBeforeLength = AppendSpace(in, _form);
    XML_ASSERT(in->GetCurrent() == '=');
    in->Advance();
    _eqAfterLength = AppendSpace(in, _form);
    XML_ASSERT(in->IsQuote());
    _quote = in->GetCurrent();
    in->Advance();
    // Read straight into the value: the setter's check, that it was still empty, holds here.
    XmlValueRead value(_value);
    value.Read(in, _quote);
    // The closing quote (absent only at the end of the text, which was reported).
    in->Advance();
    _hasRaw = value.HasRaw();
    value.AppendRaw(in, _form);
}

void XmlAttributeRead::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    const char* form = _form.data();
    text->WriteString(std::string(form, _spaceLength));
    text->WriteString(_name);
    text->WriteString(std::string(form + _spaceLength, _eqBeforeLength));
    text->WriteChar('=');
    text->WriteString(std::string(form + _spaceLength + _eqBeforeLength, _eqAfterLength));
    text->WriteChar(static_cast<char>(_quote));
    const size_t rawBegin = _spaceLength + _eqBeforeLength + _eqAfterLength;
    text->WriteString(_hasRaw ? _form.substr(rawBegin) : _value);
    text->WriteChar(static_cast<char>(_quote));
    MarkVisited();
}
