#pragma once
#include "core/xml/model/XmlMisc.h"

#include <string>
#include <vector>

class XmlInText;

// The spaces and comments before or after the root, in file order.
class XmlMiscRead : public XmlMisc {
public:
    explicit XmlMiscRead(XmlInText* in);

    void Write(const ObjectWeakPointer<XmlOutText>& out) override;

private:
    // A run of spaces (comment empty) or a comment.
    struct Piece {
        std::string space;
        ObjectSmartPointer<XmlComment> comment;
    };
    std::vector<Piece> _pieces;
};
