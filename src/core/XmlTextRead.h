#pragma once
#include "core/XmlText.h"

#include <memory>
#include <string>

class XmlInText;

// Character data as read, references kept as they were written.
class XmlTextRead : public XmlText {
public:
    // Reads up to the next '<'.
    explicit XmlTextRead(XmlInText* in);

    void Write(const ObjectWeakPointer<XmlOutText>& out) override;

private:
    // The text as written, kept only when it differs from the value (it held references): most
    // texts have none, and every byte of a node is filled on allocation and on release.
    std::unique_ptr<std::string> _raw;
};
