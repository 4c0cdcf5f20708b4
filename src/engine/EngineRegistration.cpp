#include "engine/EngineRegistration.h"

#include "core/storage/PermanentStorage.h"
#include "engine/files/DeveloperMode.h"
#include "engine/resources/Locale.h"
#include "engine/resources/ResourceManager.h"
#include "engine/textures/TextureLookup.h"

void RegisterEngineServices() {
    // Start-up stores the setting before anything asks; a read must not store a default of its own.
    SetCurrentLocaleProvider([] { return PermanentStorage::GetGlobalString("temp:locale"); });
    SetDeveloperModeProvider([] { return PermanentStorage::GetGlobalBoolOrDef("dev", false); });
    SetTextureLookup([](const std::string& id) { return resourceManager.GetTextureResource(id); });
}
