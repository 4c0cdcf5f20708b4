// The persistent store and the game's constants, as the namespaces "PermanentStorage" and
// "GameplayConst": scripts always name them with the prefix.
#include "core/storage/GameplayConst.h"
#include "core/storage/PermanentStorage.h"
#include "engine/lua/LuaApiGroups.h"

#include <luabind/luabind.hpp>

// Binds the persistent store's free functions into the "PermanentStorage" table, under the same
// names they have in C++. Its Global and Local families each have setters, getters, getters with a
// default, a defined check and an undefine, followed by the player functions.
void RegisterLuaStorageNamespace(lua_State* L) {
    using namespace luabind;
    namespace PS = PermanentStorage;
    // Each def takes the function's address, so adding a second overload of any of these names in
    // PermanentStorage makes the address ambiguous and stops this file compiling until a cast
    // picks one. A store function that is not listed here cannot be reached from scripts.
    module(L, "PermanentStorage")[def("SetGlobalInt", &PS::SetGlobalInt), def("SetGlobalBool", &PS::SetGlobalBool),
        def("SetGlobalFloat", &PS::SetGlobalFloat), def("SetGlobalString", &PS::SetGlobalString),
        def("GetGlobalInt", &PS::GetGlobalInt), def("GetGlobalBool", &PS::GetGlobalBool),
        def("GetGlobalFloat", &PS::GetGlobalFloat), def("GetGlobalString", &PS::GetGlobalString),
        def("GetGlobalIntOrDef", &PS::GetGlobalIntOrDef), def("GetGlobalBoolOrDef", &PS::GetGlobalBoolOrDef),
        def("GetGlobalFloatOrDef", &PS::GetGlobalFloatOrDef), def("GetGlobalStringOrDef", &PS::GetGlobalStringOrDef),
        def("IsGlobalNameDefined", &PS::IsGlobalNameDefined), def("UndefGlobalName", &PS::UndefGlobalName),
        def("SetLocalInt", &PS::SetLocalInt), def("SetLocalBool", &PS::SetLocalBool),
        def("SetLocalFloat", &PS::SetLocalFloat), def("SetLocalString", &PS::SetLocalString),
        def("GetLocalInt", &PS::GetLocalInt), def("GetLocalBool", &PS::GetLocalBool),
        def("GetLocalFloat", &PS::GetLocalFloat), def("GetLocalString", &PS::GetLocalString),
        def("GetLocalIntOrDef", &PS::GetLocalIntOrDef), def("GetLocalBoolOrDef", &PS::GetLocalBoolOrDef),
        def("GetLocalFloatOrDef", &PS::GetLocalFloatOrDef), def("GetLocalStringOrDef", &PS::GetLocalStringOrDef),
        def("IsLocalNameDefined", &PS::IsLocalNameDefined), def("UndefLocalName", &PS::UndefLocalName),
        def("GetActivePlayerName", &PS::GetActivePlayerName), def("DoesPlayerExist", &PS::DoesPlayerExist),
        def("SetActivePlayer", &PS::SetActivePlayer), def("BackupActivePlayer", &PS::BackupActivePlayer),
        def("Commit", &PS::Commit), def("CreatePlayer", &PS::CreatePlayer), def("RenamePlayer", &PS::RenamePlayer),
        def("DeleteInactivePlayers", &PS::DeleteInactivePlayers),
        def("CreatePlayerInMemory", &PS::CreatePlayerInMemory),
        def("ForgetPlayersInMemory", &PS::ForgetPlayersInMemory)];
}

// Only the four getters are bound, so scripts can read the game's constants but have no way to
// change them.
void RegisterLuaGameplayConstNamespace(lua_State* L) {
    using namespace luabind;
    // Scripts call these with the prefix, as GameplayConst.GetInt(name), because module creates a
    // table of that name among the globals.
    module(L, "GameplayConst")[def("GetInt", &GameplayConst::GetInt), def("GetFloat", &GameplayConst::GetFloat),
        def("GetBool", &GameplayConst::GetBool), def("GetString", &GameplayConst::GetString)];
}
