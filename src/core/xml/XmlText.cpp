/*
 * A text node whose value is set once and classed as all space or not when it is set. A space-only
 * text counts as visited at once; other text becomes visited when it is written, cloned, converted
 * or visited. WriteMarked wraps text that has not yet been visited in " <<" and ">> ", so it
 * stands out in the output.
 */
#include "core/xml/XmlText.h"

#include "core/xml/XmlOutText.h"
#include "core/xml/XmlPointers.h"
#include "core/xml/XmlUtil.h"

XmlText::XmlText(const std::string& value) { SetValue(XmlString(value)); }

void XmlText::SetValue(XmlString value) {
    // Only an empty value may be replaced; a second SetValue on text already present fails the
    // check.
    XML_CHECK(_value.empty(), "_value == \"\"");
    _value = std::move(value);
    ClassifyValue();
}

void XmlText::ClassifyValue() {
    _isSpace = true;
    for (size_t i = 0; i < _value.size(); ++i) {
        if (!XmlUtil::Is(_value[i], XmlUtil::SPACE)) {
            _isSpace = false;
            break;
        }
    }
    // An empty value also counts as space, so it is marked visited too.
    if (_isSpace) MarkVisited();
}

void XmlText::Visit() {
    if (!_isSpace) _isVisited = true;
}

ObjectSmartPointer<XmlNode> XmlText::Clone() {
    MarkVisited();
    return ObjectSmartPointer<XmlNode>(new XmlText(_value.str()));
}

void XmlText::WriteEscaped(XmlOutText& out, const XmlString& value) {
    for (size_t i = 0; i < value.size(); ++i) {
        const char ch = value.data()[i];
        const unsigned char c = static_cast<unsigned char>(ch);
        // Control bytes other than tab and LF, CR among them, become hex references, high nibble
        // first: byte 0x1B is written as "&#x" followed by the digits for 1 and B and then ';'.
        if (c < 0x20 && c != '\t' && c != '\n') {
            out.WriteString("&#x");
            out.WriteChar(XmlUtil::ToHexDigit(c >> 4));
            out.WriteChar(XmlUtil::ToHexDigit(c & 0xF));
            out.WriteChar(';');
        } else if (c == '<') {
            out.WriteString("&lt;");
        } else if (c == '>') {
            out.WriteString("&gt;");
        } else if (c == '&') {
            out.WriteString("&amp;");
        } else {
            out.WriteChar(ch);
        }
    }
}

void XmlText::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    WriteEscaped(*text, _value);
    MarkVisited();
}

void XmlText::WriteMarked(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    // The visited state is read before Write runs, because Write marks the node visited; the
    // markers therefore reflect the state from before this call.
    if (_isVisited) {
        Write(out);
        return;
    }
    text->WriteString(" <<");
    Write(out);
    text->WriteString(">> ");
}
