/*
 * Builds text nodes, sorts each into a space text or a significant one, and writes it with
 * escaping. SetValue stores the value once and ClassifyValue marks a space text visited, so Visit
 * only sets the mark on significant text. Write and Clone mark the node visited, and WriteMarked
 * brackets a still unvisited text.
 */
#include "core/xml/model/XmlText.h"

#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/XmlUtil.h"

XmlText::XmlText(const std::string& value) { SetValue(XmlString(value)); }

void XmlText::SetValue(XmlString value) {
    // The value is meant to be set only once; a second call reports the failed check but still
    // replaces the value.
    XML_CHECK(_value.empty(), "_value == \"\"");
    _value = std::move(value);
    ClassifyValue();
}

void XmlText::ClassifyValue() {
    // An empty value has no byte that is not a space, so the loop never clears this and it counts
    // as a space text.
    _isSpace = true;
    for (size_t i = 0; i < _value.size(); ++i) {
        if (!XmlUtil::Is(_value[i], XmlUtil::SPACE)) {
            _isSpace = false;
            break;
        }
    }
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
    std::string escaped;
    XmlUtil::AppendEscaped(escaped, value.data(), value.size(), XmlUtil::Escaping::Text);
    out.WriteString(escaped);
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
    // A visited text is written plain; an unvisited one goes between " <<" and ">> " so it stands
    // out in the output.
    if (_isVisited) {
        Write(out);
        return;
    }
    text->WriteString(" <<");
    Write(out);
    text->WriteString(">> ");
}
