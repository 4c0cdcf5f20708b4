#include "FuzzSupport.h"
#include "core/math/FPoint.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "hiddenobject/model/ISpyItemCommon.h"
#include "hiddenobject/model/ISpyStat.h"
#include "hiddenobject/timer/ClickModerator.h"

#include <cstdint>
#include <string>

// Any bytes as the play field's level settings (ISpySettings.xml): the click moderator and the
// items' common motion are read as the play field reads them, and the motion is sampled over its
// whole time; nothing may crash or hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    static const std::string file = FuzzFolder() + "settings.xml";
    WriteFuzzInput(file, data, size);
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(file));
    const ElementReader root(XmlRaw(document->GetRoot()));
    if (!root) return 0;
    ClickModerator moderator(root, ObjectSmartPointer<ISpyStat>());
    moderator.IsOverLimit();
    ISpyItemCommon common(root.FindChild("itemCommon"));
    for (int step = 0; step <= 10; ++step) common.pulse.getGlobalFrame(static_cast<float>(step) / 10.0f);
    ISpyItemCommon::MakeSurfacePath(FPoint(100, 100), FPoint(100, 700));
    if (const ElementReader sounds = root.GetChild("Sounds")) sounds.GetFloat("item_up_bubbles_delay");
    return 0;
}
