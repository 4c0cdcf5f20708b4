#include "core/ReportError.h"
#include "core/XmlDocumentRead.h"
#include "core/XmlOutText.h"

#include <cstdint>
#include <string>

namespace {

void IgnoreReport(const std::string&) {}

}  // namespace

// Any bytes as an own XML file: the reader must end with reports, never hang or crash, and what
// it built must write back and read again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    const char* text = reinterpret_cast<const char*>(data);
    ObjectSmartPointer<XmlDocumentRead> doc(new XmlDocumentRead(text, text + size));
    ObjectSmartPointer<XmlOutText> out(new XmlOutText());
    doc->Write(ObjectWeakPointer<XmlOutText>(out));
    const std::string& written = out->GetText();
    ObjectSmartPointer<XmlDocumentRead> again(new XmlDocumentRead(written.data(), written.data() + written.size()));
    ObjectSmartPointer<XmlNode> copy = again->GetRoot()->Clone();
    return 0;
}
