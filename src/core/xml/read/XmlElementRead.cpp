#include "core/xml/read/XmlElementRead.h"

#include "core/report/QuotedValue.h"
#include "core/xml/read/XmlAttributeRead.h"
#include "core/xml/model/XmlComment.h"
#include "core/xml/read/XmlInText.h"
#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlReadArena.h"
#include "core/xml/read/XmlTextRead.h"

XmlElementRead::XmlElementRead(XmlInText* in, int depth) {
    // The element's own block was cut before the constructor runs: what follows is its tree's.
    XmlReadArena& arena = in->GetArena();
    const std::size_t blocksBefore = arena.GetBlockCount();
    const size_t overLongEnd = in->FindOverLongElementEnd(depth);
    if (overLongEnd != 0) {
        SkipOverLong(in, overLongEnd);
        return;
    }
    in->Expect('<');
    ReadName(in);
    ReadAttributes(in);
    // Where the start tag ends is kept even without a space there: it bounds what was read of
    // the element (XmlDocumentRead::IsReadWhole).
    if (_startTagSpace == nullptr) _startTagSpace = in->GetData() + in->GetPosition();
    if (in->GetCurrent() == '/') {
        _isEmptyTag = true;
        in->Expect('/');
        in->Expect('>');
        SetTreeBlocks(arena.GetBlockCount() - blocksBefore);
        return;
    }
    in->Expect('>');
    ReadContent(in, depth);
    SetTreeBlocks(arena.GetBlockCount() - blocksBefore);
    in->Expect('<');
    in->Expect('/');
    XmlString closingName = in->ReadName();
    if (closingName != PeekName()) {
        // "Имя закрывающего тега <closing>\nне соответствует имени открывающего тега <opening>"
        REPORT_ERROR("\xC8\xEC\xFF \xE7\xE0\xEA\xF0\xFB\xE2\xE0\xFE\xF9\xE5\xE3\xEE \xF2\xE5\xE3\xE0 " +
                     closingName.str() + "\n" +
                     "\xED\xE5 \xF1\xEE\xEE\xF2\xE2\xE5\xF2\xF1\xF2\xE2\xF3\xE5\xF2 \xE8\xEC\xE5\xED\xE8 "
                     "\xEE\xF2\xEA\xF0\xFB\xE2\xE0\xFE\xF9\xE5\xE3\xEE \xF2\xE5\xE3\xE0 " +
                     PeekName().str());
    }
    const size_t begin = in->SkipWhile(XmlUtil::SPACE);
    _endTagSpace = in->GetData() + begin;
    _endTagSpaceLength = static_cast<uint32_t>(in->GetPosition() - begin);
    in->Expect('>');
}

void XmlElementRead::SkipOverLong(XmlInText* in, size_t end) {
    const size_t begin = in->GetPosition();
    in->Expect('<');
    ReadName(in);
    REPORT_ERROR("An element of " + std::to_string(end - begin) + " bytes is longer than the " +
                 std::to_string(in->GetElementBound()) +
                 " an element here may take; it is skipped: " + QuoteValue(in->GetData() + begin, end - begin));
    in->SetPosition(end);
    // Read as an empty element that ends where the skipped text ends.
    _isEmptyTag = true;
    _startTagSpace = in->GetData() + end - 2;
}

const char* XmlElementRead::GetStartTagEnd() const {
    return _startTagSpace == nullptr ? nullptr : _startTagSpace + _startTagSpaceLength;
}

const char* XmlElementRead::GetTextEnd() const {
    if (_isEmptyTag) return _startTagSpace == nullptr ? nullptr : _startTagSpace + _startTagSpaceLength + 2;
    return _endTagSpace == nullptr ? nullptr : _endTagSpace + _endTagSpaceLength + 1;
}

namespace {

// One of 64 bits for a name, from its length and its first and last bytes: names that differ in
// one of those get different bits as a rule.
uint64_t NameBit(const XmlString& name) {
    const size_t size = name.size();
    const unsigned hash = size == 0 ? 0u : static_cast<unsigned>(size * 7 + name[0] * 3 + name[size - 1]);
    return uint64_t(1) << (hash & 63);
}

}  // namespace

void XmlElementRead::ReadAttributes(XmlInText* in) {
    // The names met so far in this tag, one bit each: a new name whose bit is not set cannot
    // repeat one, so the full duplicate check (a scan of the list) runs only on a match.
    uint64_t namesSeen = 0;
    for (;;) {
        unsigned char c = in->GetCurrent();
        if (c == '>' || c == '/' || in->IsAtEnd()) return;
        // A space is required before every attribute and may close the tag.
        XML_ASSERT(in->IsSpace());
        const size_t spaceBegin = in->SkipWhile(XmlUtil::SPACE);
        c = in->GetCurrent();
        if (c == '>' || c == '/') {
            _startTagSpace = in->GetData() + spaceBegin;
            _startTagSpaceLength = static_cast<uint32_t>(in->GetPosition() - spaceBegin);
            return;
        }
        if (in->IsAtEnd()) return;
        XmlReadArena& arena = in->GetArena();
        if (!HasAttributeList()) InstallAttributeBarrier(new (arena) XmlInArena<XmlAttributeBarrier>);
        XmlAttribute* attribute = new (arena) XmlInArena<XmlAttributeRead>(in, spaceBegin);
        const uint64_t bit = NameBit(attribute->PeekName());
        AppendReadAttribute(attribute, (namesSeen & bit) != 0);
        namesSeen |= bit;
    }
}

void XmlElementRead::ReadContent(XmlInText* in, int depth) {
    XmlReadArena& arena = in->GetArena();
    // The layout read since the last tag, for the child or end tag that follows it.
    const char* space = nullptr;
    uint32_t spaceLength = 0;
    for (;;) {
        unsigned char c = in->GetCurrent();
        if (c == '<' && !in->IsAtEnd()) {
            unsigned char next = in->GetNext();
            if (next == '/') {
                SetSpaceAfterChildren(space, spaceLength);
                return;
            }
            if (depth + 1 >= MAX_DEPTH && next != '!') {
                // The too deep element is skipped whole, counting its tags, and what follows it
                // is read on: one runaway value does not cost the rest of the file.
                XML_ASSERT(depth + 1 < MAX_DEPTH);
                in->SetPosition(in->FindElementEnd());
                continue;
            }
            // The barrier comes first: a child, once made, goes straight into the list.
            if (!HasChildList()) InstallChildBarrier(new (arena) XmlInArena<XmlNodeBarrier>);
            XmlNode* child;
            if (next == '!') {
                child = new (arena) XmlInArena<XmlComment>(in);
            } else {
                child = new (arena) XmlInArena<XmlElementRead>(in, depth + 1);
            }
            child->SetSpaceBefore(space, spaceLength);
            space = nullptr;
            spaceLength = 0;
            AppendReadChild(child);
        } else if (XmlUtil::Is(c, XmlUtil::SPACE)) {
            // Spaces up to a tag are layout, kept for what follows them; but spaces that are all
            // an element holds are its text. Anything else is a text that begins with spaces.
            const size_t begin = in->SkipWhile(XmlUtil::SPACE);
            const bool beforeTag = in->GetCurrent() == '<' && !in->IsAtEnd();
            if (beforeTag && (in->GetNext() != '/' || HasChildren())) {
                space = in->GetData() + begin;
                spaceLength = static_cast<uint32_t>(in->GetPosition() - begin);
                continue;
            }
            in->SetPosition(begin);
            if (!HasChildList()) InstallChildBarrier(new (arena) XmlInArena<XmlNodeBarrier>);
            AppendReadChild(new (arena) XmlInArena<XmlTextRead>(in));
        } else if (in->IsChar()) {
            if (!HasChildList()) InstallChildBarrier(new (arena) XmlInArena<XmlNodeBarrier>);
            AppendReadChild(new (arena) XmlInArena<XmlTextRead>(in));
        } else {
            // A control byte, or the end of the text before the end tag.
            XML_ASSERT(false);
            if (in->IsAtEnd()) return;
            in->Advance();
        }
    }
}

void XmlElementRead::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    WriteAttributes(*text);
    text->WriteBytes(_startTagSpace, _startTagSpaceLength);
    if (_isEmptyTag && !HasChildren()) {
        text->WriteString("/>");
    } else {
        text->WriteChar('>');
        WriteChildren(out);
        text->WriteString("</");
        text->WriteString(PeekName());
        text->WriteBytes(_endTagSpace, _endTagSpaceLength);
        text->WriteChar('>');
    }
    MarkVisited();
}
