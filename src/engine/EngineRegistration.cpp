#include "engine/EngineRegistration.h"

#include "core/storage/PermanentStorage.h"
#include "engine/files/DeveloperMode.h"
#include "engine/resources/Locale.h"
#include "engine/resources/ResourceManager.h"
#include "engine/textures/TextureLookup.h"

void RegisterEngineServices() {
    SetCurrentLocaleProvider([] { return PermanentStorage::GetGlobalStringOrDef("temp:locale", "English"); });
    SetDeveloperModeProvider([] { return PermanentStorage::GetGlobalBoolOrDef("dev", false); });
    SetTextureLookup([](const std::string& id) { return resourceManager.GetTextureResource(id); });
}
