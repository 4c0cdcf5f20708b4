#pragma once
#include "core/xml/model/XmlElement.h"

#include <cstdint>

class XmlInText;

// An element as read: whether it was written "<a/>", and the spaces before the start tag's end
// and the end tag's '>', so it is written back as it stood.
class XmlElementRead : public XmlElement {
public:
    // Elements nest at most this deep; a deeper element is reported and skipped whole, so a
    // hostile file cannot exhaust the stack of the reader, the writer or the copies.
    static const int MAX_DEPTH = 512;

    // Reads the element at the current position with everything in it; depth is its nesting level.
    explicit XmlElementRead(XmlInText* in, int depth = 0);

    void Write(const ObjectWeakPointer<XmlOutText>& out) override;

    bool IsEmptyTag() const { return _isEmptyTag; }
    // Where, in the document's text, the start tag and the whole element end (just past their
    // '>'); null for an element changed after reading.
    const char* GetStartTagEnd() const;
    const char* GetTextEnd() const;

private:
    // An element longer than its level allows (XmlInText::SetElementBound): its name is read,
    // the rest skipped and reported, and it stands as an empty element.
    void SkipOverLong(XmlInText* in, size_t end);
    void ReadAttributes(XmlInText* in);
    void ReadContent(XmlInText* in, int depth);

    // The space before the start tag's '>' or "/>", and the one before the end tag's '>': views
    // of the document's text, empty in most files.
    const char* _startTagSpace = nullptr;
    const char* _endTagSpace = nullptr;
    uint32_t _startTagSpaceLength = 0;
    uint32_t _endTagSpaceLength = 0;
    bool _isEmptyTag = false;
};
