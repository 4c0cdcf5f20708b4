/*
 * Reads the small units of a tag or its content from an XmlInText: a run of spaces, an '=' with
 * the spaces around it, one character reference, and a whole value made of data and references. A
 * value is first read by a fast pass that decodes only well-formed references. If that pass meets
 * anything else, it puts the position back where it began, and the checked pass rereads the same
 * bytes, reporting each problem. Decoded values that differ from the text are copied into the
 * document's arena; the rest stay views of the text.
 */
#include "core/xml/read/XmlReadUnits.h"

#include "core/xml/read/XmlInText.h"
#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlPointers.h"

#include <cstring>

// The run is returned as a copy, from its first space byte up to the first byte after it.
std::string XmlSpaceRead::Read(XmlInText* in) {
    XML_ASSERT(in->IsSpace());
    size_t begin = in->SkipWhile(XmlUtil::SPACE);
    return in->GetSubstring(begin, in->GetPosition());
}

XmlEqRead::XmlEqRead(XmlInText* in) {
    if (in->IsSpace()) _spaceBefore = XmlSpaceRead::Read(in);
    XML_ASSERT(in->GetCurrent() == '=');
    in->Advance();
    if (in->IsSpace()) _spaceAfter = XmlSpaceRead::Read(in);
}

// The spaces are written back exactly as they were read, so the tag keeps its layout.
void XmlEqRead::Write(XmlOutText& out) const {
    out.WriteString(_spaceBefore);
    out.WriteChar('=');
    out.WriteString(_spaceAfter);
}

XmlCharReferenceRead::XmlCharReferenceRead(XmlInText* in) {
    size_t begin = in->GetPosition();
    in->Expect('&');
    // Stays 0 when no digit follows or the name is unknown; both cases are reported, and the byte
    // is then zero.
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
        XmlString name = in->ReadName();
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
    // Only the low eight bits of the value are kept as the byte.
    _char = static_cast<char>(value & 0xFF);
    // The image runs from the '&' through the ';', for example the whole "&#x41;", while _char
    // holds 'A'.
    _image = in->GetSubstring(begin, in->GetPosition());
}

namespace {

// The length of the well-formed reference at p ("&lt;", "&#65;", "&#x41;", ...) and the byte it
// stands for; 0 for anything the checked reader would report.
size_t DecodeReference(const char* p, const char* end, unsigned char* byte) {
    // Three bytes are needed before any index below is read: "&#" and then a digit or the 'x'.
    const size_t available = static_cast<size_t>(end - p);
    if (available < 3 || p[0] != '&') return 0;
    if (p[1] == '#') {
        const bool hex = p[2] == 'x';
        const uint8_t digitClass = hex ? XmlUtil::HEX : XmlUtil::DEC;
        size_t i = hex ? 3 : 2;
        int value = 0;
        size_t digits = 0;
        for (; i < available && XmlUtil::Is(static_cast<unsigned char>(p[i]), digitClass); ++i, ++digits) {
            const unsigned char c = static_cast<unsigned char>(p[i]);
            // c | 0x20 turns 'A' to 'F' into 'a' to 'f', so both cases give 10 to 15.
            const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
            value = value * (hex ? 16 : 10) + digit;
            if (value > 255) return 0;
        }
        // Example "&#x41;": the digits run from index 3 to 4, the value is 65, p[5] is ';', so the
        // length is 6.
        if (digits == 0 || i >= available || p[i] != ';') return 0;
        *byte = static_cast<unsigned char>(value);
        return i + 1;
    }
    static const struct {
        const char* text;
        size_t length;
        unsigned char byte;
    } names[] = {{"&lt;", 4, '<'}, {"&gt;", 4, '>'}, {"&amp;", 5, '&'}, {"&quot;", 6, '"'}, {"&apos;", 6, '\''}};
    for (const auto& name : names) {
        // Each entry's text includes the ';', so "&lt" without it fails here and goes to the
        // checked reader.
        if (available >= name.length && std::memcmp(p, name.text, name.length) == 0) {
            *byte = name.byte;
            return name.length;
        }
    }
    return 0;
}

}  // namespace

XmlValueRead::XmlValueRead(XmlInText* in, unsigned char stop) {
    // ReadWellFormed changes no member when it fails and puts the position back, so ReadChecked
    // starts afresh from the same byte.
    if (!ReadWellFormed(in, stop)) ReadChecked(in, stop);
}

bool XmlValueRead::ReadWellFormed(XmlInText* in, unsigned char stop) {
    const size_t start = in->GetPosition();
    const char* data = in->GetData();
    const char* end = data + in->GetSize();
    in->SkipCharData(stop);
    size_t pos = in->GetPosition();
    const size_t size = in->GetSize();
    // The stop byte is END itself when the value began at the end of the text.
    if (static_cast<unsigned char>(data[pos]) == stop && pos < size) {
        // No reference: the value is the text itself.
        _value = in->View(start, pos);
        // A value with no bytes has no components; a plain run of data counts as one.
        _components = pos > start ? 1 : 0;
        return true;
    }
    if (data[pos] == '&') {
        // The scratch string is reused from value to value; assign replaces whatever the previous
        // value left in it.
        std::string& decoded = in->GetScratch();
        decoded.assign(data + start, pos - start);
        int components = pos > start ? 1 : 0;
        for (;;) {
            unsigned char byte = 0;
            // A data run may end at a byte that is neither the stop nor '&', such as a control
            // byte or a '<' in an attribute value. The length is then 0, and the value goes to the
            // checked reader.
            const size_t length = data[pos] == '&' ? DecodeReference(data + pos, end, &byte) : 0;
            if (length == 0) break;
            decoded += static_cast<char>(byte);
            ++components;
            in->SetPosition(pos + length);
            const size_t begin = in->SkipCharData(stop);
            pos = in->GetPosition();
            if (pos > begin) {
                decoded.append(data + begin, pos - begin);
                ++components;
            }
            if (static_cast<unsigned char>(data[pos]) == stop && pos < size) {
                // Example "a&amp;b": the run "a", the reference and the run "b" give 3 components.
                // The value "a&b" is copied into the arena, and the raw form stays a view of the
                // text.
                _value = XmlString::View(in->GetArena().Copy(decoded.data(), decoded.size()), decoded.size());
                _raw = in->View(start, pos);
                _hasRaw = true;
                _components = components;
                return true;
            }
        }
    }
    // Going back to the start lets the checked pass reread every byte with its reports.
    in->SetPosition(start);
    return false;
}

void XmlValueRead::ReadChecked(XmlInText* in, unsigned char stop) {
    std::string value;
    std::string raw;
    for (;;) {
        unsigned char c = in->GetCurrent();
        // Only a stop byte before the end of the text ends the value here.
        if (c == stop && !in->IsAtEnd()) break;
        if (c == '&') {
            XmlCharReferenceRead reference(in);
            // The raw form is started only at the first reference, from the data read so far, so a
            // value without references keeps no written form.
            if (!_hasRaw) {
                raw = value;
                _hasRaw = true;
            }
            raw += reference.GetImage();
            value += reference.GetChar();
            ++_components;
        } else if (c == '<') {
            // Reached only when the stop is not '<', that is, in an attribute value; the '<' is
            // reported and left out of the value.
            XML_ASSERT(false);
            in->Advance();
        } else if (in->IsChar()) {
            size_t begin = in->SkipCharData(stop);
            const char* data = in->GetData();
            value.append(data + begin, in->GetPosition() - begin);
            if (_hasRaw) raw.append(data + begin, in->GetPosition() - begin);
            // Each data run and each reference counts as one component.
            ++_components;
        } else {
            // A control byte, or the end of the text inside the value.
            XML_ASSERT(false);
            // At the end of the text the report is made, and the value ends with what was read so
            // far.
            if (in->IsAtEnd()) break;
            in->Advance();
        }
    }
    XmlReadArena& arena = in->GetArena();
    // Both strings are copied into the arena, because the local strings go when the method
    // returns.
    _value = XmlString::View(arena.Copy(value.data(), value.size()), value.size());
    if (_hasRaw) _raw = XmlString::View(arena.Copy(raw.data(), raw.size()), raw.size());
}
