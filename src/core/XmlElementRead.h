#pragma once
#include "core/XmlElement.h"

#include <cstdint>
#include <string>

class XmlInText;

// An element as read: whether it was written "<a/>", and the spaces before the start tag's end
// and the end tag's '>', so it is written back as it stood.
class XmlElementRead : public XmlElement {
public:
    // Elements nest at most this deep; deeper input is reported and the rest of the text
    // dropped, so a hostile file cannot exhaust the stack of the reader, the writer or the copies.
    static const int MAX_DEPTH = 512;

    // Reads the element at the current position with everything in it; depth is its nesting level.
    explicit XmlElementRead(XmlInText* in, int depth = 0);

    void Write(const ObjectWeakPointer<XmlOutText>& out) override;

    bool IsEmptyTag() const { return _isEmptyTag; }

private:
    void ReadContent(XmlInText* in, int depth);

    bool _isEmptyTag = false;
    // The space before the start tag's '>' or "/>", then the space before the end tag's '>',
    // in one string (both are empty in most files, and every byte of an element is filled on
    // allocation and on release).
    std::string _tagSpaces;
    uint32_t _startTagSpaceLength = 0;
};
