#include "engine/lua/LuaBinding.h"

#include <luabind/luabind.hpp>

void OpenLuaBinding(lua_State* L) { luabind::open(L); }
