#pragma once
#include <string>

struct lua_State;

// Registers the whole script interface on the game's state: the classes, the free functions, the
// "PermanentStorage" and "GameplayConst" namespaces and the globals "Sound" and "kernel". Runs
// once, right after CreateLuaState and before any script.
void RegisterLuaApi();

// Parts of the interface whose work lives in higher layers; the program installs them before
// RegisterLuaApi. Without a template loader "LoadTemplate" is reported; without a registrar the
// classes it would add are simply absent.
using LuaTemplateLoader = void (*)(const std::string& path);
using LuaClassRegistrar = void (*)(lua_State* L);
void SetLuaTemplateLoader(LuaTemplateLoader loader);
// The running particle effect's class ("Effect"), kept by the effect library.
void SetEffectLuaClassRegistrar(LuaClassRegistrar registrar);
// The layered animations' classes ("LayerSet", "AnimLayer", "LayerObject").
void SetLayerLuaClassRegistrar(LuaClassRegistrar registrar);
