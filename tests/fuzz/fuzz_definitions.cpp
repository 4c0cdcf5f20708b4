#include "FuzzTank.h"
#include "engine/lua/ScriptMap.h"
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
    fuzztank::Prepare();
    static const bool registered = [] {
        RegisterProgressionControls();
        RegisterHiddenObjectControls();
        const std::string storage = FuzzFolder() + "Storage.xml";
        fuzztank::WriteText(storage, "<Storage><Globals/></Storage>");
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
