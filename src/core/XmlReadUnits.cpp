/*
 * Readers for the small pieces of tag syntax: space runs, '=' with its surrounding space,
 * character and entity references, and attribute values. A value is read first by a fast path for
 * well-formed input. If that path meets anything the checked reader would report, the position is
 * reset and the checked reader reads the value again, with reports. Both paths fill the decoded
 * value and a component count, and when references occurred they also record the written form.
 */
#include "core/XmlReadUnits.h"

#include "core/XmlInText.h"
#include "core/XmlOutText.h"
#include "core/XmlPointers.h"

#include <cstring>

XmlSpaceRead::XmlSpaceRead(XmlInText* in) : _value(Read(in)) {}

// Asserts that the current byte is a space, then returns the whole run of spaces as a copy.
std::string XmlSpaceRead::Read(XmlInText* in) {
    XML_ASSERT(in->IsSpace());
    size_t begin = in->SkipWhile(XmlUtil::SPACE);
    return std::string(in->GetText(), begin, in->GetPosition() - begin);
}

void XmlSpaceRead::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text != nullptr) text->WriteString(_value);
}

// Space on either side of '=' is optional and kept as read; a missing '=' is reported, but a byte
// is still consumed.
XmlEqRead::XmlEqRead(XmlInText* in) {
    if (in->IsSpace()) _spaceBefore = XmlSpaceRead::Read(in);
    XML_ASSERT(in->GetCurrent() == '=');
    in->Advance();
    if (in->IsSpace()) _spaceAfter = XmlSpaceRead::Read(in);
}

void XmlEqRead::Write(XmlOutText& out) const {
    out.WriteString(_spaceBefore);
    out.WriteChar('=');
    out.WriteString(_spaceAfter);
}

// Accepts "&#65;" (decimal), "&#x41;" (hex, lowercase x only) and the five named references; the
// image is the bytes from '&' through ';' as written.
XmlCharReferenceRead::XmlCharReferenceRead(XmlInText* in) {
    size_t begin = in->GetPosition();
    in->Expect('&');
    int value = 0;
    if (in->GetCurrent() == '#') {
        in->Advance();
        const bool hex = in->GetCurrent() == 'x';
        if (hex) {
            in->Advance();
            XML_ASSERT(in->IsHex());
        } else {
            XML_ASSERT(in->IsDec());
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
                XML_ASSERT(0 <= value && value <= 255);
                in->Advance();
            }
        }
    } else {
        // An unknown name is reported and stands for byte 0.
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
            XML_ASSERT(false);
        }
    }
    in->Expect(';');
    // A value held at 256 by the clamp keeps only its low byte, so an out-of-range reference
    // stores 0.
    _char = static_cast<char>(value & 0xFF);
    _image = in->GetSubstring(begin, in->GetPosition());
}

namespace {

// The length of the well-formed reference at p ("&lt;", "&#65;", "&#x41;", ...) and the byte it
// stands for; 0 for anything the checked reader would report.
size_t DecodeReference(const char* p, const char* end, unsigned char* byte) {
    // The shortest possible reference, such as "&#1" with its ';', needs more than three bytes, so
    // fewer than three bytes fail at once.
    const size_t available = static_cast<size_t>(end - p);
    if (available < 3 || p[0] != '&') return 0;
    if (p[1] == '#') {
        const bool hex = p[2] == 'x';
        const uint8_t digitClass = hex ? XmlUtil::HEX : XmlUtil::DEC;
        size_t i = hex ? 3 : 2;
        int value = 0;
        size_t digits = 0;
        // Digits accumulate until a non-digit. Exceeding 255, having no digits, or missing the ';'
        // gives 0, so the checked reader re-reads the value and reports it. For example, "&#x41;"
        // gives 65 and length 6.
        for (; i < available && XmlUtil::Is(static_cast<unsigned char>(p[i]), digitClass); ++i, ++digits) {
            const unsigned char c = static_cast<unsigned char>(p[i]);
            // OR-ing with 0x20 lowercases the hex letters A-F, so both cases map to 10-15.
            const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
            value = value * (hex ? 16 : 10) + digit;
            if (value > 255) return 0;
        }
        if (digits == 0 || i >= available || p[i] != ';') return 0;
        *byte = static_cast<unsigned char>(value);
        return i + 1;
    }
    // Named references must match in full, including the ';'.
    static const struct {
        const char* text;
        size_t length;
        unsigned char byte;
    } names[] = {{"&lt;", 4, '<'}, {"&gt;", 4, '>'}, {"&amp;", 5, '&'}, {"&quot;", 6, '"'}, {"&apos;", 6, '\''}};
    for (const auto& name : names) {
        if (available >= name.length && std::memcmp(p, name.text, name.length) == 0) {
            *byte = name.byte;
            return name.length;
        }
    }
    return 0;
}

}  // namespace

// The fast path leaves the position unchanged when it fails, so the checked reader starts from the
// same byte.
void XmlValueRead::Read(XmlInText* in, unsigned char stop) {
    if (!ReadWellFormed(in, stop)) ReadChecked(in, stop);
}

// Alternates character-data runs with decoded references until the stop byte. Each run and each
// reference counts as one component. For example, `a&lt;b"` with stop '"' gives the value "a<b", 3
// components, and a raw range over `a&lt;b`.
bool XmlValueRead::ReadWellFormed(XmlInText* in, unsigned char stop) {
    const size_t start = in->GetPosition();
    const std::string& text = in->GetText();
    const char* data = text.data();
    const char* end = data + text.size();
    for (;;) {
        const size_t begin = in->SkipCharData(stop);
        const size_t pos = in->GetPosition();
        if (pos > begin) {
            _value.append(data + begin, pos - begin);
            ++_components;
        }
        // Reaching the end of the text before the stop byte is a failure, left for the checked
        // reader to report.
        if (pos >= text.size()) break;
        if (static_cast<unsigned char>(data[pos]) == stop) {
            if (_hasRaw) {
                // The written form is the input itself: kept as a range, copied only by its user.
                _rawIsRange = true;
                _rawBegin = start;
                _rawEnd = pos;
            }
            return true;
        }
        unsigned char byte = 0;
        // Only a well-formed reference continues the fast path; '<', a control byte or a bad
        // reference sends the value to the checked reader.
        const size_t length = data[pos] == '&' ? DecodeReference(data + pos, end, &byte) : 0;
        if (length == 0) break;
        _hasRaw = true;
        _value += static_cast<char>(byte);
        ++_components;
        in->SetPosition(pos + length);
    }
    // Everything the fast path gathered is discarded, so the checked reader starts afresh.
    in->SetPosition(start);
    _value.clear();
    _hasRaw = false;
    _components = 0;
    return false;
}

// Appends nothing when the value held no reference; otherwise it appends the input range or the
// stored _raw, whichever path filled it.
void XmlValueRead::AppendRaw(const XmlInText* in, std::string& text) const {
    if (!_hasRaw) return;
    if (_rawIsRange) {
        text.append(in->GetText(), _rawBegin, _rawEnd - _rawBegin);
    } else {
        text += _raw;
    }
}

void XmlValueRead::ReadChecked(XmlInText* in, unsigned char stop) {
    for (;;) {
        unsigned char c = in->GetCurrent();
        // Returns on the stop byte without consuming it; at the end of the text GetCurrent answers
        // END, which is handled below.
        if (c == stop && !in->IsAtEnd()) return;
        if (c == '&') {
            XmlCharReferenceRead reference(in);
            // On the first reference, the written form is seeded with the value read so far, which
            // had no references, so _raw covers the whole value as written.
            if (!_hasRaw) {
                _raw = _value;
                _hasRaw = true;
            }
            _raw += reference.GetImage();
            _value += reference.GetChar();
            ++_components;
        } else if (c == '<') {
            // '<' inside a value is reported and skipped, and it is not added to the value.
            XML_ASSERT(false);
            in->Advance();
        } else if (in->IsChar()) {
            size_t begin = in->SkipCharData(stop);
            const char* data = in->GetText().data();
            _value.append(data + begin, in->GetPosition() - begin);
            if (_hasRaw) _raw.append(data + begin, in->GetPosition() - begin);
            ++_components;
        } else {
            // A control byte, or the end of the text inside the value.
            XML_ASSERT(false);
            if (in->IsAtEnd()) return;
            in->Advance();
        }
    }
}
