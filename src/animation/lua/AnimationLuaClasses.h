#pragma once

struct lua_State;

// The animation layer's classes for scripts, registered by the script interface in its own
// order through the registrars RegisterAnimationControls installs.

// "Effect": the running particle effect, offered without operations.
void RegisterEffectLuaClass(lua_State* L);
// "LayerSet", "AnimLayer" and "LayerObject": what a layered animation's script moves.
void RegisterLayerLuaClasses(lua_State* L);
