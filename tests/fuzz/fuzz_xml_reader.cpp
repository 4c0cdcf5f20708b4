#include "core/report/ReportError.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/XmlOutText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

size_t reportCount = 0;

void CountReport(const std::string&) { ++reportCount; }

std::string Written(const ObjectSmartPointer<XmlDocumentRead>& doc) {
    ObjectSmartPointer<XmlOutText> out(new XmlOutText());
    doc->Write(ObjectWeakPointer<XmlOutText>(out));
    return out->GetText();
}

}  // namespace

// Any bytes as an own XML file: the reader must end with reports, never hang or crash, and what
// it built must write back and read again. A file read without a report must come back from a
// second round trip exactly as the first wrote it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&CountReport);
    reportCount = 0;
    const char* text = reinterpret_cast<const char*>(data);
    ObjectSmartPointer<XmlDocumentRead> doc(new XmlDocumentRead(text, text + size));
    const bool clean = reportCount == 0;
    const std::string written = Written(doc);
    ObjectSmartPointer<XmlDocumentRead> again(new XmlDocumentRead(written.data(), written.data() + written.size()));
    if (clean && Written(again) != written) {
        std::fprintf(stderr, "a clean document did not survive a second round trip\n");
        std::abort();
    }
    ObjectSmartPointer<XmlNode> copy = again->GetRoot()->Clone();
    return 0;
}
