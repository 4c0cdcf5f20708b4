#include "core/XmlReadUnits.h"

#include "core/XmlInText.h"
#include "core/XmlOutText.h"

XmlSpaceRead::XmlSpaceRead(XmlInText* in) : _value(Read(in)) {}

std::string XmlSpaceRead::Read(XmlInText* in) {
    ASSERT(in->IsSpace());
    size_t begin = in->SkipWhile(XmlUtil::SPACE);
    return std::string(in->GetText(), begin, in->GetPosition() - begin);
}

void XmlSpaceRead::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text != nullptr) text->WriteString(_value);
}

XmlEqRead::XmlEqRead(XmlInText* in) {
    if (in->IsSpace()) _spaceBefore = XmlSpaceRead::Read(in);
    ASSERT(in->GetCurrent() == '=');
    in->Advance();
    if (in->IsSpace()) _spaceAfter = XmlSpaceRead::Read(in);
}

void XmlEqRead::Write(XmlOutText& out) const {
    out.WriteString(_spaceBefore);
    out.WriteChar('=');
    out.WriteString(_spaceAfter);
}

XmlCharReferenceRead::XmlCharReferenceRead(XmlInText* in) {
    size_t begin = in->GetPosition();
    in->Expect('&');
    int value = 0;
    if (in->GetCurrent() == '#') {
        in->Advance();
        const bool hex = in->GetCurrent() == 'x';
        if (hex) {
            in->Advance();
            ASSERT(in->IsHex());
        } else {
            ASSERT(in->IsDec());
        }
        const uint8_t digitClass = hex ? XmlUtil::HEX : XmlUtil::DEC;
        if (XmlUtil::Is(in->GetCurrent(), digitClass)) {
            value = hex ? in->HexValue() : in->DecValue();
            in->Advance();
            while (XmlUtil::Is(in->GetCurrent(), digitClass)) {
                int digit = hex ? in->HexValue() : in->DecValue();
                // Past 255 the value is only reported; holding it there keeps a long run of
                // digits from overflowing.
                value = value > 255 ? 256 : value * (hex ? 16 : 10) + digit;
                ASSERT(0 <= value && value <= 255);
                in->Advance();
            }
        }
    } else {
        std::string name = in->ReadName();
        if (name == "lt") {
            value = '<';
        } else if (name == "gt") {
            value = '>';
        } else if (name == "amp") {
            value = '&';
        } else if (name == "quot") {
            value = '"';
        } else if (name == "apos") {
            value = '\'';
        } else {
            ASSERT(false);
        }
    }
    in->Expect(';');
    _char = static_cast<char>(value & 0xFF);
    _image = in->GetSubstring(begin, in->GetPosition());
}

void XmlValueRead::Read(XmlInText* in, unsigned char stop) {
    for (;;) {
        unsigned char c = in->GetCurrent();
        if (c == stop && !in->IsAtEnd()) return;
        if (c == '&') {
            XmlCharReferenceRead reference(in);
            if (!_hasRaw) {
                _raw = _value;
                _hasRaw = true;
            }
            _raw += reference.GetImage();
            _value += reference.GetChar();
            ++_components;
        } else if (c == '<') {
            ASSERT(false);
            in->Advance();
        } else if (in->IsChar()) {
            size_t begin = in->SkipCharData(stop);
            const char* data = in->GetText().data();
            _value.append(data + begin, in->GetPosition() - begin);
            if (_hasRaw) _raw.append(data + begin, in->GetPosition() - begin);
            ++_components;
        } else {
            // A control byte, or the end of the text inside the value.
            ASSERT(false);
            if (in->IsAtEnd()) return;
            in->Advance();
        }
    }
}
