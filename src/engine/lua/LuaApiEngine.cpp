// What scripts reach of the engine: controllers, screens, resources, sound, messages, the log,
// the screensaver and the distributor's files, and the globals "Sound" and "kernel".
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "engine/window/ControllerManager.h"
#include "engine/system/DistributorLinks.h"
#include "engine/window/IController.h"
#include "engine/files/Log.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/ScreensaverInstaller.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/lua/LuaApiGroups.h"
#include "engine/lua/ScriptMap.h"

#include <luabind/luabind.hpp>

namespace {

void UploadResourceGroup(const std::string& group) { resourceManager.UploadResourceGroup(group); }
void ReleaseResourceGroup(const std::string& group) { resourceManager.ReleaseResourceGroup(group); }
void Pause() {}
void WriteToLogColor(const std::string& text, const std::string& colour) { Log::WriteColor(text, colour); }
std::string GetResourceStringFromScript(const std::string& id) { return GetResourceString(id); }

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
    module(L)[def("LoadControlTree", &LoadControlTree), def("LoadDefinitions", &LoadDefinitions),
        def("LoadResource", &LoadResource), def("LoadTemplate", &LoadTemplateFromScript), def("LoadText", &LoadText),
        def("CloseApplication", &CloseApplication), def("LoadParticles", &LoadParticles),
        def("LoadEffects", &LoadEffects), def("lerp", static_cast<float (*)(float, float, float)>(&math::lerp)),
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
