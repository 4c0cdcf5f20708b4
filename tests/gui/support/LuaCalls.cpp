/*
 * Routes each "lua:" message through the one installed recorder: a file-scope pointer names the
 * live LuaCalls, and the static Call notes the call, then runs a test's own body or, when
 * forwarding is on, the script's function.
 */
#include "gui/support/LuaCalls.h"

#include "core/messages/MessageServer.h"
#include "engine/lua/ScriptMap.h"

namespace {
LuaCalls* current = nullptr;
}

LuaCalls::LuaCalls() { Install(); }

void LuaCalls::Install() {
    current = this;
    MessageServer::SetLuaFunctionCaller(&LuaCalls::Call);
}

LuaCalls::~LuaCalls() {
    MessageServer::SetLuaFunctionCaller(nullptr);
    current = nullptr;
}

void LuaCalls::Call(const std::string& function, const std::string& argument) {
    // With no recorder installed, the message is dropped without being noted.
    if (current == nullptr) return;
    current->calls.push_back(function + "(" + argument + ")");
    // A body set with On takes precedence over a script function of the same name.
    auto body = current->_bodies.find(function);
    if (body != current->_bodies.end())
        body->second(argument);
    else if (current->_forwardToScript && IsLuaFunction(function))
        CallLuaFunction(function, argument);
}
