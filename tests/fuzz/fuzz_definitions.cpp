#include "FuzzSupport.h"
#include "animation/AnimationRegistration.h"
#include "aquarium/AquariumRegistration.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/Locale.h"
#include "gui/GuiRegistration.h"
#include "gui/framework/factory/ScriptDefinitions.h"
#include "hiddenobject/HiddenObjectRegistration.h"
#include "progression/ProgressionRegistration.h"

#include <cstdint>
#include <cstdio>
#include <string>

// Any bytes as a definitions file (definitions.xml), as the start file loads it: every definition
// of every layer it names is built (the constants, the locations and what is seen of their levels,
// the shop's fish databases and the random tank they fill, the play log's listener), kept, and
// released; the files they name are the input's to name. Nothing may crash or hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    SetLineSink(&IgnoreReport);
    SetCurrentLocaleProvider([] { return std::string("English"); });
    static const bool registered = [] {
        RegisterGuiControls();
        RegisterAnimationControls();
        RegisterAquariumControls();
        RegisterProgressionControls();
        RegisterHiddenObjectControls();
        const std::string storage = FuzzFolder() + "Storage.xml";
        WriteFuzzInput(storage, reinterpret_cast<const uint8_t*>("<Storage><Globals/></Storage>"), 28);
        PermanentStorage::SetStorageFilePath(storage);
        PermanentStorage::SetDefaultFilePath(storage);
        PermanentStorage::Load();
        return true;
    }();
    (void)registered;
    const std::string file = FuzzFolder() + "definitions.xml";
    WriteFuzzInput(file, data, size);
    LoadDefinitions(file);
    ReleaseScriptDefinitions();
    return 0;
}
