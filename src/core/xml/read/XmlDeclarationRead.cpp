/*
 * Reads the optional "<?xml ... ?>" declaration at the start of the text, keeping its spacing, '='
 * forms and quote bytes so that Write gives the same bytes back. The steps run in a fixed order:
 * the version, which must be "1.0", then either "?>" or a run of spaces followed by an optional
 * encoding. A byte that does not match is reported and reading goes on. Write gives nothing for a
 * declaration that was not present.
 */
#include "core/xml/read/XmlDeclarationRead.h"

#include "core/xml/read/XmlInText.h"
#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlPointers.h"

namespace {

// The quote byte at the current position (reported when it is none), consumed.
unsigned char ReadQuote(XmlInText* in) {
    XML_ASSERT(in->IsQuote());
    unsigned char quote = in->GetCurrent();
    in->Advance();
    return quote;
}

}  // namespace

XmlDeclarationRead::XmlDeclarationRead(XmlInText* in) {
    // Only "<?" at position 0 starts a declaration; otherwise nothing is consumed and the
    // declaration stays absent.
    if (!(in->GetPosition() == 0 && in->GetCurrent() == '<' && in->GetNext() == '?')) return;
    SetPresent();
    in->Expect("<?xml");
    _versionSpace = XmlSpaceRead::Read(in);
    in->Expect("version");
    _versionEq = XmlEqRead(in);
    _versionQuote = ReadQuote(in);
    in->Expect("1.0");
    XML_ASSERT(in->GetCurrent() == _versionQuote);
    in->Advance();
    if (in->GetCurrent() == '?') {
        in->Expect("?>");
        return;
    }
    // This space goes before "?>" when nothing follows it, and before "encoding" otherwise; for
    // example, in <?xml version="1.0" ?> the single blank is stored as _closingSpace.
    std::string space = XmlSpaceRead::Read(in);
    if (in->GetCurrent() == '?') {
        _closingSpace = space;
        in->Expect("?>");
        return;
    }
    _encodingSpace = space;
    in->Expect("encoding");
    _encodingEq = XmlEqRead(in);
    _encodingQuote = ReadQuote(in);
    XML_ASSERT(in->IsFirstEncodingLetter());
    size_t begin = in->GetPosition();
    // The run is read only when its first byte may start a name, so a bad first byte leaves the
    // name empty.
    if (in->IsFirstEncodingLetter()) in->SkipWhile(XmlUtil::ENCODING);
    std::string name = in->GetSubstring(begin, in->GetPosition());
    XML_ASSERT(in->GetCurrent() == _encodingQuote);
    in->Advance();
    // An empty name (the text ended) stays absent rather than failing the setter.
    if (!name.empty()) SetEncoding(name);
    if (in->IsSpace()) _closingSpace = XmlSpaceRead::Read(in);
    in->Expect("?>");
}

void XmlDeclarationRead::Write(const ObjectWeakPointer<XmlOutText>& out) {
    XmlOutText* text = out.operator->();
    if (text == nullptr || !_doesDeclarationPresent) return;
    text->WriteString("<?xml");
    text->WriteString(_versionSpace);
    text->WriteString("version");
    _versionEq.Write(*text);
    text->WriteChar(static_cast<char>(_versionQuote));
    text->WriteString("1.0");
    text->WriteChar(static_cast<char>(_versionQuote));
    // An empty name writes no encoding part, so any spacing and quote read with it are dropped.
    if (!_encodingName.empty()) {
        text->WriteString(_encodingSpace);
        text->WriteString("encoding");
        _encodingEq.Write(*text);
        text->WriteChar(static_cast<char>(_encodingQuote));
        text->WriteString(_encodingName);
        text->WriteChar(static_cast<char>(_encodingQuote));
    }
    text->WriteString(_closingSpace);
    text->WriteString("?>");
    text->MarkDeclaration();
}
