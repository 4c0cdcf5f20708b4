#include "FuzzSupport.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "engine/resources/Locale.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/modes/ModeRules.h"

#include <cstdint>
#include <string>

// Any bytes as the locations file: the locations are read (their level files are missing, which
// is reported), and twenty levels are chosen after it for a new player; whatever the stages,
// weights and history say, every choice ends and names a level file or reports why not.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    SetCurrentLocaleProvider([] { return std::string("English"); });
    Locations::SetLevelFileOfMode(&ModeRules::LevelFileOf);
    const std::string storage = FuzzFolder() + "Storage.xml";
    const std::string empty = "<Storage><Globals/><Player name=\"P\"/><ActivePlayer name=\"P\"/></Storage>";
    WriteFuzzInput(storage, reinterpret_cast<const uint8_t*>(empty.data()), empty.size());
    PermanentStorage::SetStorageFilePath(storage);
    PermanentStorage::SetDefaultFilePath(storage);
    PermanentStorage::Load();
    const std::string file = FuzzFolder() + "locations.xml";
    WriteFuzzInput(file, data, size);
    {
        ObjectSmartPointer<XmlElement> element(new XmlElement("Locations"));
        element->SetAttribute("path", file);
        ObjectSmartPointer<XmlElement> receiver(new XmlElement("messageReceiver"));
        receiver->SetAttribute("name", "Locations");
        element->AddChild(receiver);
        ObjectSmartPointer<Locations> locations(new Locations(ObjectWeakPointer<XmlElement>(element)));
        for (int level = 0; level < 20 && Locations::GetInstance() != nullptr; ++level) {
            locations->GetLevelFilename();
            locations->AcceptMessageReply("Get current location usings in current mode");
            if (PermanentStorage::IsLocalNameDefined("CurrentLocation") &&
                PermanentStorage::IsLocalNameDefined("CurrentMode"))
                locations->ChooseNextLevel();
        }
    }
    levelResourceManager.Clear();
    PermanentStorage::Save();
    return 0;
}
