#include "core/xml/read/XmlMiscRead.h"

#include "core/xml/read/XmlInText.h"
#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlReadArena.h"
#include "core/xml/read/XmlReadUnits.h"

XmlMiscRead::XmlMiscRead(XmlInText* in) {
    for (;;) {
        if (in->IsSpace()) {
            _pieces.push_back(Piece{XmlSpaceRead::Read(in), ObjectSmartPointer<XmlComment>()});
        } else if (in->GetCurrent() == '<' && in->GetNext() == '!') {
            // Its value is a view of the text: the comment holds the arena like every read node.
            ObjectSmartPointer<XmlComment> comment(new (in->GetArena()) XmlInArena<XmlComment>(in));
            _pieces.push_back(Piece{std::string(), comment});
            AddComment(comment);
        } else {
            return;
        }
    }
}

void XmlMiscRead::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    for (const Piece& piece : _pieces) {
        if (piece.comment != NULL)
            piece.comment->Write(out);
        else
            text->WriteString(piece.space);
    }
}
