#include "engine/lua/LuaBinding.h"

#include "core/report/AssertionFailedException.h"

#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/exception_handler.hpp>
#include <luabind/luabind.hpp>

#include <utility>

namespace {

bool haveCrossingReport = false;
AssertionFailedException crossingReport;

// Without this the binding library reports only "Unknown C++ exception" for the program's own
// failure reports.
void KeepReport(lua_State* L, const AssertionFailedException& report) {
    crossingReport = report;
    haveCrossingReport = true;
    lua_pushlstring(L, report.text.data(), report.text.size());
}

// The registry key of the table from a class's table of methods to its own instance metatable.
const char kPlainClassMetatables = 0;

// The shared metatable's __index. Upvalue 1: the library's lookup; upvalue 2: the table of
// kPlainClassMetatables. An instance whose uservalue is the method table of a plain class (it has
// no fields of its own) moves to its class's metatable and is answered from the methods; any
// other lookup is the library's.
int IndexMovingPlainInstances(lua_State* L) {
    lua_getuservalue(L, 1);
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, -1);
        lua_rawget(L, lua_upvalueindex(2));
        if (lua_istable(L, -1)) {
            lua_setmetatable(L, 1);
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            return 1;
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// The __newindex of a class's own metatable. Upvalue 1: the library's __newindex; upvalue 2: the
// shared metatable. The library keeps an instance's own fields in a table of its own, which only
// its lookup reads, so the instance goes back to the shared metatable before the field is set.
int NewIndexLeavingPlainMetatable(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_setmetatable(L, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 0);
    return 0;
}

// Whether the class's method table holds a property (a getter and setter pair).
bool HasProperty(lua_State* L, int methods) {
    bool found = false;
    lua_pushnil(L);
    while (lua_next(L, methods) != 0) {
        if (lua_tocfunction(L, -1) == &luabind::detail::property_tag) found = true;
        lua_pop(L, 1);
    }
    return found;
}

}  // namespace

void UseTableIndexForPlainClasses(lua_State* L) {
    using luabind::detail::class_registry;
    using luabind::detail::class_rep;
    class_registry* registry = class_registry::get_registry(L);
    if (registry == nullptr) return;
    const int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, registry->cpp_instance());
    const int shared = lua_gettop(L);
    // The class metatables, made on the first call.
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kPlainClassMetatables);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kPlainClassMetatables);
        // The shared metatable's lookup, kept in slot 1 as the library's mark of its instances.
        lua_pushliteral(L, "__index");
        lua_rawgeti(L, shared, 1);
        lua_pushvalue(L, -3);
        lua_pushcclosure(L, &IndexMovingPlainInstances, 2);
        lua_rawset(L, shared);
    }
    const int classes = lua_gettop(L);
    for (const auto& entry : registry->get_classes()) {
        const class_rep* rep = entry.second;
        if (rep == nullptr || rep->get_class_type() != class_rep::cpp_class) continue;
        if (rep->metatable_ref() != registry->cpp_instance()) continue;
        rep->get_table(L);
        const int methods = lua_gettop(L);
        lua_pushvalue(L, methods);
        lua_rawget(L, classes);
        const bool done = !lua_isnil(L, -1);
        lua_pop(L, 1);
        // The library's lookup also reads the method table's own metatable, which a plain table
        // lookup would not.
        const bool plain = !done && !lua_getmetatable(L, methods) && !HasProperty(L, methods);
        if (plain) {
            // A copy of the shared metatable (the library's mark in slot 1 included) whose
            // lookup is the methods themselves.
            lua_newtable(L);
            const int own = lua_gettop(L);
            lua_pushnil(L);
            while (lua_next(L, shared) != 0) {
                lua_pushvalue(L, -2);
                lua_insert(L, -2);
                lua_rawset(L, own);
            }
            lua_pushliteral(L, "__index");
            lua_pushvalue(L, methods);
            lua_rawset(L, own);
            lua_pushliteral(L, "__newindex");
            lua_pushliteral(L, "__newindex");
            lua_rawget(L, shared);
            lua_pushvalue(L, shared);
            lua_pushcclosure(L, &NewIndexLeavingPlainMetatable, 2);
            lua_rawset(L, own);
            lua_pushvalue(L, methods);
            lua_pushvalue(L, own);
            lua_rawset(L, classes);
        }
        lua_settop(L, classes);
    }
    lua_settop(L, top);
}

void OpenLuaBinding(lua_State* L) {
    luabind::open(L);
    // The library's handlers are process-wide.
    static const bool registered = [] {
        luabind::register_exception_handler<AssertionFailedException>(&KeepReport);
        return true;
    }();
    (void)registered;
}

bool TakeReportCrossingScript(const std::string& errorMessage, AssertionFailedException& report) {
    if (!haveCrossingReport) return false;
    haveCrossingReport = false;
    if (errorMessage != crossingReport.text) return false;
    report = std::move(crossingReport);
    return true;
}
