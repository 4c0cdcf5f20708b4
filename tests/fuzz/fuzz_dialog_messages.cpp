#include "FuzzSupport.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/Locale.h"
#include "progression/characters/DialogMessage.h"

#include <cstdint>
#include <string>

// Any bytes as a dialog or tutorial message file (dialogs/Tutorial.xml, a screen's dialog file):
// every element is read both as a tutorial message and as a dialog panel message, as the two
// dialogs read their files, and gets its speech panel (with no picture: there is no device);
// nothing may crash or hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    SetCurrentLocaleProvider([] { return std::string("English"); });
    static const std::string file = FuzzFolder() + "dialog.xml";
    WriteFuzzInput(file, data, size);
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(file));
    const ElementReader root(XmlRaw(document->GetRoot()));
    if (!root) return 0;
    for (const ElementReader& element : root.GetChildren()) {
        element.GetIntOrDef("msg", 0);
        DialogMessage tutorial = ReadTutorialMessage(element, 100);
        CreatePanelMesh(tutorial, UsingPointer<Texture>());
        DialogMessage dialog = ReadDialogMessage(element, 100);
        CreatePanelMesh(dialog, UsingPointer<Texture>());
    }
    return 0;
}
