#pragma once
// The sample game in the GUI test harness as the game starts it: the game layers registered, the
// run folder as the working folder, what start-up and the first storage give every start, the
// script state, and frames run as the game's loop runs them (on the recording device).
#include "app/GameLayersOnce.h"
#include "gui/support/GuiTest.h"
#include "gui/support/WorkingFolder.h"

#include "animation/effects/EffectObserver.h"
#include "animation/movies/resources/MovieEditorResMgr.h"
#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleVertexBuffer.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaWatchdog.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/window/ControllerManager.h"
#include "gui/framework/ControlContainer.h"
#include "gui/templates/TemplateLib.h"
#include "hiddenobject/field/ISpyFieldControl.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"
#include "support/GameDir.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SampleGameFixture : public GuiTest {
protected:
    void SetUp() override {
        _hooks = RenderDevice::Hooks();
        RenderDeviceHooks hooks = _hooks;
        hooks.deviceCreated = &CreateParticleVertexBuffer;  // as the game makes its device
        RenderDevice::SetHooks(hooks);
        GuiTest::SetUp();
        // The GUI layer is the harness's; the others as the game registers them.
        RegisterGameLayersOnce();
        _folder = std::make_unique<WorkingFolder>(kGame);
        // What the game's start-up and its first storage give every start.
        PermanentStorage::SetGlobalString("temp:locale", "English");
        PermanentStorage::SetGlobalBool("temp:ScreensaverMode", false);
        PermanentStorage::SetGlobalBool("isFullScreen", false);
        PermanentStorage::SetGlobalBool("isCursorCustom", true);
        PermanentStorage::SetGlobalFloat("Sound Volume", 0.75f);
        PermanentStorage::SetGlobalFloat("Music Volume", 0.6f);
        if (GetLuaState() == nullptr) {
            CreateLuaState();
            RegisterLuaApi();
        }
        MessageServer::SetLuaFunctionCaller(&CallScript);
        Math::seedRandom(7);
        // The start file loads the whole game in one call, which a sanitized build on a busy
        // machine may take longer than a handler's budget over.
        _budget = LuaWatchdog::GetBudget();
        LuaWatchdog::SetBudget(600.0);
        _templates = TemplateLib::GetTemplateNames();
        // The script state lives as long as the program: the globals before the test, so that
        // what its start file defines (and wraps: the misses' counter) is gone for the next one.
        RunLuaString("sampleGameGlobals = {} for name in pairs(_G) do sampleGameGlobals[name] = true end");
    }
    void TearDown() override {
        rootControlContainer = nullptr;
        Step(0.0f);
        levelResourceManager.Clear();
        GuiTest::TearDown();
        RunLuaString("for name in pairs(_G) do if sampleGameGlobals[name] == nil then _G[name] = nil end end");
        // What the start file registered for the whole run meets the next test's start file as
        // a duplicate: the templates a screen's leftover still holds, and the fonts.
        for (const std::string& name : TemplateLib::GetTemplateNames())
            if (std::find(_templates.begin(), _templates.end(), name) == _templates.end())
                TemplateLib::RemoveTemplate(name);
        Render::device.ForgetFonts();
        effectLibrary.Clear();
        movieEditorResMgr.Clear();
        _folder.reset();
        RenderDevice::SetHooks(_hooks);
        LuaWatchdog::SetBudget(_budget);
    }

    // A frame as the game's loop runs it: the controllers, the effects, the screen's update and
    // its draw (a found item finishes its flight as it is drawn).
    void Step(float dt) {
        if (Core::controllerManager.HasPending()) Core::controllerManager.FlushPending();
        Core::controllerManager.Update(dt);
        Core::effectObserver.Update(dt);
        Update(dt);
        if (rootControlContainer != nullptr) Draw();
    }
    // Frames of a tenth of a second until the condition holds (at most the seconds given).
    // Answers whether it holds.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += 0.1f) Step(0.1f);
        return done();
    }
    void Play(float seconds) {
        PlayUntil([] { return false; }, seconds);
    }
    // A point of the field well away from every item on the list (a click elsewhere is a miss),
    // above the panel and below the clock, or (-1, -1).
    static Point OpenWater(ISpyFieldControl& field) {
        for (int y = 160; y <= 480; y += 10)
            for (int x = 60; x <= 640; x += 10) {
                bool clear = true;
                for (const ISpyItems::Item& item : field.GetItems()->GetItems())
                    clear = clear && !(item->wanted && item->MayHitNear(Point(x, y), 15.0f));
                if (clear) return Point(x, y);
            }
        return Point(-1, -1);
    }

private:
    static void CallScript(const std::string& function, const std::string& argument) {
        CallLuaFunction(function, argument);
    }

    RenderDeviceHooks _hooks;
    std::vector<std::string> _templates;  // registered before the test
    std::unique_ptr<WorkingFolder> _folder;
    double _budget = 0.0;
};
