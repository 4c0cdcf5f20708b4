/*
 * Stores the hooks that higher layers install and uses them to build the script interface.
 * RegisterLuaApi takes the game's Lua state and runs each group's registrar in a fixed order. The
 * effect and layer registrars are optional and run only when set, so their setters must be called
 * before RegisterLuaApi.
 */
#include "engine/lua/LuaApi.h"

#include "core/report/ReportError.h"
#include "engine/lua/LuaApiGroups.h"
#include "engine/lua/LuaBinding.h"
#include "engine/lua/ScriptMap.h"

namespace {

// Stays null until SetLuaTemplateLoader is called; while null, LoadTemplateFromScript reports the
// path and loads nothing.
LuaTemplateLoader templateLoader = nullptr;
LuaClassRegistrar effectClassRegistrar = nullptr;
LuaClassRegistrar layerClassRegistrar = nullptr;

}  // namespace

void SetLuaTemplateLoader(LuaTemplateLoader loader) { templateLoader = loader; }
void SetEffectLuaClassRegistrar(LuaClassRegistrar registrar) { effectClassRegistrar = registrar; }
void SetLayerLuaClassRegistrar(LuaClassRegistrar registrar) { layerClassRegistrar = registrar; }

void LoadTemplateFromScript(const std::string& path) {
    if (templateLoader == nullptr) {
        REPORT_ERROR("No template loader is installed for \"" + path + "\"");
        return;
    }
    templateLoader(path);
}

void RegisterLuaApi() {
    lua_State* L = GetLuaState();
    // With no state, nothing at all is registered.
    if (!CHECK(L != nullptr)) return;
    RegisterLuaValueClasses(L);
    RegisterLuaMessageClass(L);
    if (effectClassRegistrar != nullptr) effectClassRegistrar(L);
    RegisterLuaControllerClasses(L);
    RegisterLuaFreeFunctions(L);
    RegisterLuaStorageNamespace(L);
    RegisterLuaSoundClass(L);
    RegisterLuaGameplayConstNamespace(L);
    // RegisterLayerLuaClasses: the layered animations' classes come from the animation layer.
    if (layerClassRegistrar != nullptr) layerClassRegistrar(L);
    // Runs after the sound and controller classes are registered, because luabind needs those
    // classes to convert the pointers stored in "Sound" and "kernel".
    SetLuaGlobals(L);
    UseTableIndexForPlainClasses(L);
}
