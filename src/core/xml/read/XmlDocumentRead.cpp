#include "core/xml/read/XmlDocumentRead.h"

#include "core/report/FileReportLimit.h"
#include "core/report/ReportContext.h"
#include "core/xml/read/XmlDeclarationRead.h"
#include "core/xml/read/XmlElementRead.h"
#include "core/xml/read/XmlInText.h"
#include "core/xml/read/XmlMiscRead.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlReadArena.h"

#include <algorithm>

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

// Notes, while it lives, where the reader stood at each report: the document then knows which of
// its elements hold a fault. Every report passes on to the sink it replaced.
class FaultPositions {
public:
    FaultPositions(const XmlInText& in, std::vector<size_t>& positions)
        : _in(in), _positions(positions), _previous(GetErrorSink()), _outer(_current) {
        _current = this;
        SetErrorSink(&Note);
    }
    ~FaultPositions() {
        SetErrorSink(_previous);
        _current = _outer;
    }
    FaultPositions(const FaultPositions&) = delete;
    FaultPositions& operator=(const FaultPositions&) = delete;

private:
    static void Note(const std::string& text) {
        FaultPositions* positions = _current;
        if (positions == nullptr) return;
        const size_t at = positions->_in.GetPosition();
        if (positions->_positions.empty() || positions->_positions.back() <= at) positions->_positions.push_back(at);
        // The sink replaced may be another scope's: it runs as that scope's own.
        _current = positions->_outer;
        positions->_previous(text);
        _current = positions;
    }

    const XmlInText& _in;
    std::vector<size_t>& _positions;
    ErrorSink _previous;
    FaultPositions* _outer;
    static FaultPositions* _current;
};

FaultPositions* FaultPositions::_current = nullptr;

}  // namespace

XmlDocumentRead::XmlDocumentRead(const std::string& fileName) {
    // No name: a name a check refused (a file outside the game's folder), reported where it was
    // read. Nothing is opened then, and the document stays empty without a word more.
    if (fileName.empty()) return;
    FileReportLimit limit(fileName);
    ObjectSmartPointer<XmlInText> in(new XmlInText(fileName));
    Read(in.operator->(), fileName);
}

XmlDocumentRead::XmlDocumentRead(const std::string& fileName, size_t maxBytes) {
    FileReportLimit limit(fileName);
    ObjectSmartPointer<XmlInText> in(new XmlInText(fileName, maxBytes));
    Read(in.operator->(), fileName);
}

XmlDocumentRead::XmlDocumentRead(
    const std::string& fileName, size_t maxBytes, int elementDepth, size_t maxElementBytes) {
    FileReportLimit limit(fileName);
    ObjectSmartPointer<XmlInText> in(new XmlInText(fileName, maxBytes));
    in->SetElementBound(elementDepth, maxElementBytes);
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
    ReportContext where([in, &fileName] { return DescribeReadPosition(*in, fileName); });
    FaultPositions faults(*in, _faultPositions);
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

bool XmlDocumentRead::GetSpan(const XmlElement& element, size_t& begin, size_t& startTagEnd, size_t& end) const {
    const XmlElementRead* read = dynamic_cast<const XmlElementRead*>(&element);
    const char* name = element.PeekName().data();
    if (read == nullptr || _text == nullptr || name == nullptr || name <= _text || name > _text + _textSize)
        return false;
    const char* tagEnd = read->GetStartTagEnd();
    const char* textEnd = read->GetTextEnd();
    if (tagEnd == nullptr || textEnd == nullptr) return false;
    begin = static_cast<size_t>(name - 1 - _text);
    startTagEnd = static_cast<size_t>(tagEnd - _text) + 1;
    end = static_cast<size_t>(textEnd - _text);
    return begin <= startTagEnd && startTagEnd <= end;
}

bool XmlDocumentRead::HasFaultIn(size_t begin, size_t end) const {
    const auto first = std::lower_bound(_faultPositions.begin(), _faultPositions.end(), begin);
    return first != _faultPositions.end() && *first < end;
}

bool XmlDocumentRead::IsReadWhole(const XmlElement& element) const {
    size_t begin = 0, startTagEnd = 0, end = 0;
    return GetSpan(element, begin, startTagEnd, end) && !HasFaultIn(begin, end);
}

bool XmlDocumentRead::IsStartTagReadWhole(const XmlElement& element) const {
    size_t begin = 0, startTagEnd = 0, end = 0;
    return GetSpan(element, begin, startTagEnd, end) && !HasFaultIn(begin, startTagEnd);
}

size_t XmlDocumentRead::GetTextLength(const XmlElement& element) const {
    size_t begin = 0, startTagEnd = 0, end = 0;
    return GetSpan(element, begin, startTagEnd, end) ? end - begin : 0;
}
