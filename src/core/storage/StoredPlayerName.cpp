#include "core/storage/StoredPlayerName.h"

#include "core/report/AssertionFailedException.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/XmlUtil.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/read/XmlElementRead.h"

namespace {

int ReplaceControlBytes(std::string& text) {
    int replaced = 0;
    for (char& c : text) {
        if (XmlUtil::IsChar(static_cast<unsigned char>(c))) continue;
        c = '?';
        ++replaced;
    }
    return replaced;
}

int quietFaults = 0;
void CountQuietly(const std::string&) { ++quietFaults; }
void DropLine(const std::string&) {}

// Silences the reports while it lives and counts them: the start tag read again is the one the
// file's read reported already.
struct QuietReports {
    QuietReports() : errors(GetErrorSink()), lines(GetLineSink()) {
        quietFaults = 0;
        SetErrorSink(&CountQuietly);
        SetLineSink(&DropLine);
    }
    ~QuietReports() {
        SetErrorSink(errors);
        SetLineSink(lines);
    }
    QuietReports(const QuietReports&) = delete;
    QuietReports& operator=(const QuietReports&) = delete;

    ErrorSink errors;
    LineSink lines;
};

// The start tag as it stands in the file, up to its "/>" or ">": false when the element does not
// lie whole in the document's text (the file ends inside it).
bool FindStartTag(const XmlDocumentRead& document, const XmlElement& element, std::string& tag) {
    const XmlElementRead* read = dynamic_cast<const XmlElementRead*>(&element);
    // The element's span is known only for one the reader closed; then its name and the end of
    // its start tag are places in the text.
    if (read == nullptr || document.GetTextLength(element) == 0 || read->GetStartTagEnd() == nullptr) return false;
    const char* begin = element.PeekName().data() - 1;
    tag.assign(begin, read->GetStartTagEnd());
    return true;
}

// The start tag read again with its control bytes replaced: false when it still does not read
// without a fault (it holds another fault).
bool ReadMended(std::string tag, std::string& name, int& replaced) {
    replaced = ReplaceControlBytes(tag);
    if (replaced == 0) return false;
    tag += "/>";
    QuietReports quiet;
    try {
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(tag.data(), tag.data() + tag.size()));
        ObjectWeakPointer<XmlElement> root = document->GetRoot();
        if (quietFaults > 0 || root == NULL) return false;
        name = ElementReader(root).GetStringOrDef("name", std::string());
    } catch (const AssertionFailedException&) {
        // Inside a caller's catch scope the first fault ends the read.
        return false;
    }
    return quietFaults == 0;
}

}  // namespace

StoredPlayerName::Reading StoredPlayerName::Read(
    const XmlDocumentRead& document, const XmlElement& element, std::string& name, int& replaced) {
    replaced = 0;
    name.clear();
    if (document.IsStartTagReadWhole(element)) {
        name = ElementReader(&element).GetStringOrDef("name", std::string());
        return Reading::WHOLE;
    }
    std::string tag;
    if (FindStartTag(document, element, tag) && ReadMended(tag, name, replaced)) return Reading::MENDED;
    replaced = 0;
    name.clear();
    return Reading::CUT;
}
