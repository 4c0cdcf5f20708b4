#pragma once
#include "core/object/Interface.h"
#include "core/object/ObjectWeakPointer.h"

#include <string>

class XmlOutText;

// The "<?xml ...?>" line of a document: present or not, and the encoding name it gives.
class XmlDeclaration : public Interface {
public:
    XmlDeclaration() = default;

    // Nothing when absent, otherwise <?xml version="1.0" encoding="..."?>.
    virtual void Write(const ObjectWeakPointer<XmlOutText>& out);

    void SetPresent();
    // Kept as written, letter case included.
    void SetEncoding(const std::string& name);
    bool IsPresent() const { return _doesDeclarationPresent; }
    const std::string& GetEncoding() const { return _encodingName; }

protected:
    bool _doesDeclarationPresent = false;
    std::string _encodingName;
};
