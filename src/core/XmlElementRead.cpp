/*
 * Parses one element, recursing into its content: the start tag with its attributes, then
 * comments, child elements and text, then the end tag. It keeps the empty-tag form and the spaces
 * inside both tags, so Write reproduces the source bytes. Nesting depth is passed down and capped
 * by MAX_DEPTH.
 */
#include "core/XmlElementRead.h"

#include "core/XmlAttributeRead.h"
#include "core/XmlComment.h"
#include "core/XmlInText.h"
#include "core/XmlOutText.h"
#include "core/XmlPointers.h"
#include "core/XmlReadUnits.h"
#include "core/XmlTextRead.h"

XmlElementRead::XmlElementRead(XmlInText* in, int depth) {
    in->Expect('<');
    ReadName(in);
    // Stops at the tag's end, at '/', or at the end of the text; each pass reads one space run and
    // then an attribute, or the trailing space.
    while (in->GetCurrent() != '>' && in->GetCurrent() != '/' && !in->IsAtEnd()) {
        // A space is required before every attribute and may close the tag.
        XML_ASSERT(in->IsSpace());
        // The start of the space is handed to the attribute reader, which keeps the space as the
        // attribute's own leading space.
        const size_t spaceBegin = in->SkipWhile(XmlUtil::SPACE);
        // Space followed by the tag's end is kept as the first part of _tagSpaces. For example,
        // `<a  >x</a >` stores "  " now and " " at the end tag, giving "   " with a split at 2.
        if (in->GetCurrent() == '>' || in->GetCurrent() == '/') {
            _tagSpaces.assign(in->GetText(), spaceBegin, in->GetPosition() - spaceBegin);
            _startTagSpaceLength = static_cast<uint32_t>(_tagSpaces.size());
            break;
        }
        if (in->IsAtEnd()) break;
        AddAttribute(ObjectSmartPointer<XmlAttribute>(new XmlAttributeRead(in, spaceBegin)));
    }
    // "<a/>" has no content and no end tag; a missing '>' is reported by Expect.
    if (in->GetCurrent() == '/') {
        _isEmptyTag = true;
        in->Expect('/');
        in->Expect('>');
        return;
    }
    in->Expect('>');
    ReadContent(in, depth);
    in->Expect('<');
    in->Expect('/');
    // A different closing name is reported, and reading continues as if it matched.
    std::string closingName = in->ReadName();
    if (closingName != PeekName()) {
        // "Имя закрывающего тега <closing>\nне соответствует имени открывающего тега <opening>"
        REPORT_ERROR("\xC8\xEC\xFF \xE7\xE0\xEA\xF0\xFB\xE2\xE0\xFE\xF9\xE5\xE3\xEE \xF2\xE5\xE3\xE0 " + closingName +
                     "\n" + "\xED\xE5 \xF1\xEE\xEE\xF2\xE2\xE5\xF2\xF1\xF2\xE2\xF3\xE5\xF2 \xE8\xEC\xE5\xED\xE8 "
                            "\xEE\xF2\xEA\xF0\xFB\xE2\xE0\xFE\xF9\xE5\xE3\xEE \xF2\xE5\xE3\xE0 " +
                     PeekName());
    }
    // The space before the end tag's '>' follows the start part in _tagSpaces.
    if (in->IsSpace()) _tagSpaces += XmlSpaceRead::Read(in);
    in->Expect('>');
}

// Returns at "</", leaving the end tag to the constructor; comments, child elements and text are
// added as children in input order.
void XmlElementRead::ReadContent(XmlInText* in, int depth) {
    for (;;) {
        unsigned char c = in->GetCurrent();
        if (c == '<' && !in->IsAtEnd()) {
            unsigned char next = in->GetNext();
            if (next == '/') return;
            if (next == '!') {
                AddChild(ObjectSmartPointer<XmlNode>(new XmlComment(in)));
            } else if (depth + 1 >= MAX_DEPTH) {
                XML_ASSERT(depth + 1 < MAX_DEPTH);
                in->SkipToEnd();
                return;
            } else {
                AddChild(ObjectSmartPointer<XmlNode>(new XmlElementRead(in, depth + 1)));
            }
        } else if (in->IsChar()) {
            AddChild(ObjectSmartPointer<XmlNode>(new XmlTextRead(in)));
        } else {
            // A control byte, or the end of the text before the end tag.
            XML_ASSERT(false);
            // At the end of the text it returns, so the caller's Expect reports the missing end
            // tag.
            if (in->IsAtEnd()) return;
            in->Advance();
        }
    }
}

// "/>" is written only if the element was read empty and still has no children; children added
// later force a full end tag.
void XmlElementRead::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    WriteAttributes(*text);
    text->WriteString(_tagSpaces.substr(0, _startTagSpaceLength));
    if (_isEmptyTag && !HasChildren()) {
        text->WriteString("/>");
    } else {
        text->WriteChar('>');
        WriteChildren(out);
        text->WriteString("</");
        text->WriteString(PeekName());
        text->WriteString(_tagSpaces.substr(_startTagSpaceLength));
        text->WriteChar('>');
    }
    MarkVisited();
}
