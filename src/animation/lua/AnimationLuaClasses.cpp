// The animation layer's bindings, in one unit: the binding library is slow to compile. The
// layer set's publishing lives here too, as it builds the script's tables.
#include "animation/lua/AnimationLuaClasses.h"

#include "animation/layered/AnimLayer.h"
#include "animation/layered/LayerObject.h"
#include "animation/layered/LayerSet.h"
#include "animation/particles/ParticleEffect.h"
#include "engine/lua/ScriptMap.h"

#include <lauxlib.h>
#include <lua.h>
#include <luabind/luabind.hpp>

void RegisterEffectLuaClass(lua_State* L) {
    using namespace luabind;
    module(L)[class_<ParticleEffect>("Effect")];
}

void RegisterLayerLuaClasses(lua_State* L) {
    using namespace luabind;
    // Plain pointers throughout: the animation control owns the set, scripts only refer to it.
    // A name that is not there gives nil.
    module(L)[class_<LayerSet>("LayerSet").def("getLayer", &LayerSet::getLayer),
        class_<AnimLayer>("AnimLayer")
            .def_readwrite("x", &AnimLayer::_x)
            .def_readwrite("y", &AnimLayer::_y)
            .def_readwrite("isVisible", &AnimLayer::_isVisible)
            .def_readwrite("scale", &AnimLayer::_scale)
            .def("getObject", &AnimLayer::getObject),
        class_<LayerObject>("LayerObject")
            .def_readwrite("x", &LayerObject::_x)
            .def_readwrite("y", &LayerObject::_y)
            .def_readwrite("rotX", &LayerObject::_rotX)
            .def_readwrite("rotY", &LayerObject::_rotY)
            .def_readwrite("isVisible", &LayerObject::_isVisible)
            .def_readwrite("scale", &LayerObject::_scale)
            .def_readwrite("angle", &LayerObject::_angle)
            .def_readwrite("color", &LayerObject::_color)
            .def("Do", &LayerObject::Do)];
}

// The global is read and written raw, so a script that guards its globals with a metatable
// cannot raise an error here, outside any protected call.
void LayerSet::ExportToLua() {
    lua_State* L = GetLuaState();
    if (L == nullptr) return;
    WithdrawFromLua();
    luabind::object set = luabind::newtable(L);
    for (const std::unique_ptr<AnimLayer>& layer : _layers) {
        luabind::object table = luabind::newtable(L);
        table["layer"] = layer.get();
        for (const std::unique_ptr<LayerObject>& object : layer->_objects) table[object->_name] = object.get();
        set[layer->_name] = table;
    }
    lua_pushglobaltable(L);
    lua_pushlstring(L, _name.data(), _name.size());
    set.push(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    set.push(L);
    _luaTable = luaL_ref(L, LUA_REGISTRYINDEX);
}

void LayerSet::WithdrawFromLua() {
    lua_State* L = GetLuaState();
    if (L == nullptr || _luaTable == LUA_NOREF) return;
    lua_pushglobaltable(L);
    lua_pushlstring(L, _name.data(), _name.size());
    lua_rawget(L, -2);
    lua_rawgeti(L, LUA_REGISTRYINDEX, _luaTable);
    // Another animation of the same name may have published its own set since: that one stays.
    if (lua_rawequal(L, -1, -2)) {
        lua_pushlstring(L, _name.data(), _name.size());
        lua_pushnil(L);
        lua_rawset(L, -5);
    }
    lua_pop(L, 3);
    luaL_unref(L, LUA_REGISTRYINDEX, _luaTable);
    _luaTable = LUA_NOREF;
}
