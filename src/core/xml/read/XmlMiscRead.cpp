#include "core/xml/read/XmlMiscRead.h"

#include "core/xml/read/XmlInText.h"
#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlReadArena.h"
#include "core/xml/read/XmlReadUnits.h"

#include <cstring>

namespace {

bool IsDoctype(const XmlInText* in) {
    static const char kDoctype[] = "<!DOCTYPE";
    const size_t length = sizeof(kDoctype) - 1;
    return in->GetSize() - in->GetPosition() >= length &&
           std::memcmp(in->GetData() + in->GetPosition(), kDoctype, length) == 0;
}

}  // namespace

XmlMiscRead::XmlMiscRead(XmlInText* in) {
    for (;;) {
        if (in->IsSpace()) {
            _pieces.push_back(Piece{XmlSpaceRead::Read(in), ObjectSmartPointer<XmlComment>()});
        } else if (IsDoctype(in)) {
            // A storage file or a screen has no use for a document type, and its entities are
            // what a hostile file would expand (external ones, or nested ones that grow without
            // end): it is stepped over whole, unread, and what follows is read on.
            REPORT_ERROR("A document type declaration (DOCTYPE) is skipped: nothing it declares is read, and no "
                         "entity of it is expanded");
            in->SetPosition(in->FindDoctypeEnd());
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
