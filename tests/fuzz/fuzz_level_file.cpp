#include "FuzzSupport.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/Locale.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "hiddenobject/model/ISpyGroups.h"
#include "hiddenobject/model/ISpyItems.h"
#include "hiddenobject/visibility/ObjectsVisibility.h"

#include <cstdint>
#include <string>

// Any bytes as a level file and as a visibility cache: the level's textures, groups and items are
// read (no picture can be drawn: there is no device, so every upload is reported), the group names
// are asked for any count, and the cache is read; nothing may crash or hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    SetCurrentLocaleProvider([] { return std::string("English"); });
    static const std::string file = FuzzFolder() + "level.xml";
    WriteFuzzInput(file, data, size);
    levelResourceManager.ReadLevelResources(file);
    {
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(file));
        const ElementReader level(XmlRaw(document->GetRoot()));
        ISpyGroups groups(level, file);
        ObjectSmartPointer<ISpyItems> items(new ISpyItems(level.GetChild("objects"), nullptr, file));
        for (const std::string& group : items->GetGroupNames())
            for (int count = -1; count <= 3; ++count) groups.GetName(group, count);
        items->ShowHints(3);
        items->ClearWanted();
    }
    ObjectsVisibility::ReadCache(file);
    levelResourceManager.Clear();
    return 0;
}
