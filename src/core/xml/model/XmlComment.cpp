#include "core/xml/model/XmlComment.h"

#include "core/xml/read/XmlInText.h"
#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlReadArena.h"
#include "core/xml/XmlUtil.h"

#include <cstring>

XmlComment::XmlComment() { MarkVisited(); }

XmlComment::XmlComment(XmlInText* in) {
    MarkVisited();
    in->Expect("<!--");
    size_t begin = in->GetPosition();
    // Up to the first "--"; a control byte is reported and kept, the end of the text ends it.
    for (;;) {
        if (in->IsAtEnd()) {
            XML_ASSERT(false);
            _value = in->View(begin, in->GetPosition());
            return;
        }
        if (in->GetCurrent() == '-' && in->GetNext() == '-') break;
        if (!in->IsChar()) XML_ASSERT(false);
        in->Advance();
    }
    _value = in->View(begin, in->GetPosition());
    in->Advance();
    in->Advance();
    in->Expect('>');
}

void XmlComment::SetValue(const std::string& value) {
    for (std::string::const_iterator i = value.begin(); i != value.end(); ++i) {
        XML_ASSERT(XmlUtil::IsChar(*i));
    }
    XML_ASSERT(value.find("--") == std::string::npos);
    if (!value.empty()) XML_ASSERT(value.rfind('-') != value.size() - 1);
    // A comment of a read document keeps its new value in the document's memory, like every
    // value read: so nothing in that memory owns memory of its own, and it can go in one piece.
    if (_isInArena) {
        _value = XmlString::View(XmlReadArena::Of(this).Copy(value.data(), value.size()), value.size());
        return;
    }
    _value = XmlString(value);
}

ObjectSmartPointer<XmlNode> XmlComment::Clone() {
    ObjectSmartPointer<XmlComment> copy(new XmlComment());
    copy->_value = _value;
    return copy;
}

void XmlComment::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr) return;
    text->WriteString("<!--");
    text->BeginComment();
    text->WriteString(_value);
    text->EndComment();
    text->WriteString("-->");
}
