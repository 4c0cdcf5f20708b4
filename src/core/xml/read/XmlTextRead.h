#pragma once
#include "core/xml/model/XmlText.h"

#include <cstdint>

class XmlInText;

// Character data as read, references kept as they were written.
class XmlTextRead : public XmlText {
public:
    // Reads up to the next '<'.
    explicit XmlTextRead(XmlInText* in);

    void Write(const ObjectWeakPointer<XmlOutText>& out) override;

private:
    // The text as written, kept only when it differs from the value (it held references); it
    // lives in the document's text or arena.
    const char* _raw = nullptr;
    uint32_t _rawSize = 0;
};
