#include "core/xml/read/XmlDocumentRead.h"

#include "core/report/FileReportLimit.h"
#include "core/report/ReportContext.h"
#include "core/xml/read/XmlDeclarationRead.h"
#include "core/xml/read/XmlElementRead.h"
#include "core/xml/read/XmlInText.h"
#include "core/xml/read/XmlMiscRead.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlReadArena.h"

namespace {

// Where the reader stands, as an editor shows it: the line, and the column counted in characters
// (a UTF-8 character is one column however many bytes it takes).
std::string DescribeReadPosition(const XmlInText& in, const std::string& fileName) {
    const char* text = in.GetData();
    const size_t end = in.GetPosition() < in.GetSize() ? in.GetPosition() : in.GetSize();
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    const std::string file = fileName.empty() ? "a text read from memory (no file)" : fileName;
    // A file that could not be opened was reported as such before reading began.
    if (in.GetSize() == 0) return "In " + file + ", there is no XML text (the file is empty or could not be read)";
    return "In " + file + ", line " + std::to_string(line) + ", column " + std::to_string(column) +
           ", the XML is not well formed";
}

}  // namespace

XmlDocumentRead::XmlDocumentRead(const std::string& fileName) {
    FileReportLimit limit(fileName);
    ObjectSmartPointer<XmlInText> in(new XmlInText(fileName));
    Read(in.operator->(), fileName);
}

XmlDocumentRead::XmlDocumentRead(const std::string& fileName, size_t maxBytes) {
    FileReportLimit limit(fileName);
    ObjectSmartPointer<XmlInText> in(new XmlInText(fileName, maxBytes));
    Read(in.operator->(), fileName);
}

XmlDocumentRead::XmlDocumentRead(const char* begin, const char* end) {
    ObjectSmartPointer<XmlInText> in(new XmlInText(begin, end));
    Read(in.operator->(), std::string());
}

void XmlDocumentRead::Read(XmlInText* in, const std::string& fileName) {
    // The reader's own reports name the check in the reader that failed; a broken screen or
    // template is found by this line, written after the first of them.
    _text = in->GetData();
    _textSize = in->GetSize();
    // Asked once, at the first report made while the text is read.
    ReportContext where([this, in, &fileName] {
        if (_faultPosition == kNoFault) _faultPosition = in->GetPosition();
        return DescribeReadPosition(*in, fileName);
    });
    ObjectSmartPointer<XmlDeclarationRead> declaration(new XmlDeclarationRead(in));
    SetDeclaration(declaration);
    std::string encoding = declaration->GetEncoding();
    for (char& c : encoding) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (encoding == "us-ascii") in->SetSevenBitEncoding();
    SetLeadingMisc(ObjectSmartPointer<XmlMisc>(new XmlMiscRead(in)));
    XmlReadArena& arena = in->GetArena();
    const std::size_t blocksBefore = arena.GetBlockCount();
    SetRoot(ObjectSmartPointer<XmlElement>(new (arena) XmlInArena<XmlElementRead>(in)));
    arena.SetOrigin(fileName, GetRoot().GetIfAlive());
    // Everything cut from the arena while the root was read, but the root's own block.
    arena.SetRootTreeBlocks(arena.GetBlockCount() - blocksBefore - 1);
    SetTrailingMisc(ObjectSmartPointer<XmlMisc>(new XmlMiscRead(in)));
    XML_ASSERT(in->GetCurrent() == in->END);
}

size_t XmlDocumentRead::GetTextPosition(const XmlElement& element) const {
    const char* name = element.PeekName().data();
    if (_text == nullptr || name == nullptr || name < _text || name >= _text + _textSize) return kNoFault;
    return static_cast<size_t>(name - _text);
}

bool XmlDocumentRead::IsReadWholeBeforeFault(const XmlElement& element, const XmlElement* parent) const {
    if (!HasFault()) return true;
    ObjectWeakPointer<XmlElement> next = element.GetNextElement();
    if (next == NULL) return parent != nullptr && IsReadWholeBeforeFault(*parent);
    const size_t nextPosition = GetTextPosition(*next.operator->());
    return nextPosition != kNoFault && nextPosition < _faultPosition;
}
