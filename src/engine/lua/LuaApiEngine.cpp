// What scripts reach of the engine: controllers, screens, resources, sound, messages, the log,
// the screensaver and the distributor's files, and the globals "Sound" and "kernel".
#include "core/math/Math.h"
#include "core/report/QuotedValue.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "engine/window/ControllerManager.h"
#include "engine/system/DistributorLinks.h"
#include "engine/window/IController.h"
#include "engine/files/Log.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/ScreensaverInstaller.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/lua/LuaApiGroups.h"
#include "engine/lua/ScriptMap.h"
#include "platform/files/GameFolderPath.h"

#include <luabind/luabind.hpp>

namespace {

void UploadResourceGroup(const std::string& group) { resourceManager.UploadResourceGroup(group); }
void ReleaseResourceGroup(const std::string& group) { resourceManager.ReleaseResourceGroup(group); }
void Pause() {}
void WriteToLogColor(const std::string& text, const std::string& colour) { Log::WriteColor(text, colour); }
std::string GetResourceStringFromScript(const std::string& id) { return GetResourceString(id); }

// A screen and its script may come from a download: the screens, templates, resource, text and
// effect files a script loads must be the game's own, not any file on the disk. (The program's own
// calls are not checked.)
// The path the check approved is the one opened: resolved again, it could lead elsewhere.
bool IsInsideGameFolder(const std::string& path, const char* what, std::string& resolved) {
    std::string refusal;
    if (platform::ResolveInsideGameFolder(path, resolved, refusal)) return true;
    REPORT_ERROR(std::string(what) + " " + QuoteValue(path) + " " + refusal + " and is not loaded");
    return false;
}
void LoadControlTreeFromScript(const std::string& path) {
    std::string resolved;
    if (IsInsideGameFolder(path, "The screen file", resolved)) LoadControlTree(resolved);
}
void LoadDefinitionsFromScript(const std::string& path) {
    std::string resolved;
    if (IsInsideGameFolder(path, "The definitions file", resolved)) LoadDefinitions(resolved);
}
void LoadResourceFromScript(const std::string& path) {
    std::string resolved;
    if (IsInsideGameFolder(path, "The resource file", resolved)) LoadResource(resolved);
}
void LoadTemplateInsideGameFolder(const std::string& path) {
    std::string resolved;
    if (IsInsideGameFolder(path, "The template file", resolved)) LoadTemplateFromScript(resolved);
}
void LoadTextFromScript(const std::string& path) {
    std::string resolved;
    if (IsInsideGameFolder(path, "The text file", resolved)) LoadText(resolved);
}
void LoadParticlesFromScript(const std::string& path) {
    std::string resolved;
    if (IsInsideGameFolder(path, "The particle file", resolved)) LoadParticles(resolved);
}
void LoadEffectsFromScript(const std::string& path) {
    std::string resolved;
    if (IsInsideGameFolder(path, "The effect file", resolved)) LoadEffects(resolved);
}
// The game's scripts of one part each (the hidden-object mode's, say), run by the start file.
void RunScriptFromScript(const std::string& path) {
    std::string resolved;
    if (IsInsideGameFolder(path, "The script file", resolved)) RunLuaFile(resolved);
}

}  // namespace

void RegisterLuaControllerClasses(lua_State* L) {
    using namespace luabind;
    module(L)[class_<IController>("IController"),
        // Scripts cannot build controllers; those they hold come from the program as plain
        // pointers, so the manager's ownership needs no transfer from the script side.
        class_<Core::ControllerManager>("ControllerManager")
            .def("addController", &Core::ControllerManager::addController)];
}

void RegisterLuaFreeFunctions(lua_State* L) {
    using namespace luabind;
    module(L)[def("LoadControlTree", &LoadControlTreeFromScript), def("LoadDefinitions", &LoadDefinitionsFromScript),
        def("LoadResource", &LoadResourceFromScript), def("LoadTemplate", &LoadTemplateInsideGameFolder),
        def("LoadText", &LoadTextFromScript), def("CloseApplication", &CloseApplication),
        def("LoadParticles", &LoadParticlesFromScript), def("LoadEffects", &LoadEffectsFromScript),
        def("RunScript", &RunScriptFromScript), def("lerp", static_cast<float (*)(float, float, float)>(&math::lerp)),
        def("ease", &math::ease), def("getPeriod", &getPeriod), def("InstallScreensaver", &InstallScreensaver),
        def("UninstallScreensaver", &UninstallScreensaver), def("IsScreensaverEnabled", &IsScreensaverEnabled),
        def("UploadResourceGroup", &UploadResourceGroup), def("ReleaseResourceGroup", &ReleaseResourceGroup),
        def("Pause", &Pause), def("SendMessage", &SendMessage), def("SendMessageReply", &SendMessageReply),
        def("IsReceiver", &IsReceiver), def("WriteToLog", &WriteToLog), def("WriteToLogColor", &WriteToLogColor),
        def("KespClick", &KespClick), def("KespLogoExist", &KespLogoExist),
        def("GetResourceString", &GetResourceStringFromScript)];
}

void RegisterLuaSoundClass(lua_State* L) {
    using namespace luabind;
    using Sound::SoundSystemImpl;
    module(L)[class_<SoundSystemImpl>("SoundSystem")
                  .def("PlaySample", &SoundSystemImpl::PlaySample)
                  .def("FadeInTrack", &SoundSystemImpl::FadeInTrack)
                  .def("FadeOutTrack", &SoundSystemImpl::FadeOutTrack)
                  .def("FadeOutAllTracks", &SoundSystemImpl::FadeOutAllTracks)
                  .def("DelayPlayTrack", &SoundSystemImpl::DelayPlayTrack)
                  .def("PlayTrack", &SoundSystemImpl::PlayTrack)
                  .def("SetSoundVolume", &SoundSystemImpl::SetSoundVolume)
                  .def("SetMusicVolume", &SoundSystemImpl::SetMusicVolume)
                  .def("SetLowVolumeTime", &SoundSystemImpl::SetLowVolumeTime)];
}

void SetLuaGlobals(lua_State* L) {
    // Plain pointers: the program owns both objects, scripts only refer to them.
    luabind::globals(L)["Sound"] = &Sound::soundSystem;
    luabind::globals(L)["kernel"] = &Core::controllerManager;
}
