#pragma once
// The play screen of the run folder with the game's own level, constants and scripts: the
// hidden-object fixture with the game's resources, the mode's and the flow's scripts (with what
// start.lua holds for a level before them), its definitions, the play screen's templates and the
// mode's texts.
#include "animation/frames/CreateAnimation.h"
#include "core/messages/MessageServer.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/ResourceManager.h"
#include "gui/support/GameResources.h"
#include "gui/support/WorkingFolder.h"
#include "gui/templates/TemplateLib.h"
#include "hiddenobject/support/HiddenObjectFixture.h"
#include "progression/ProgressionRegistration.h"

#include <functional>
#include <memory>
#include <string>

class PlayScreenFixture : public HiddenObjectFixture {
protected:
    void SetUp() override {
        HiddenObjectFixture::SetUp();
        static const bool registered = [] {
            RegisterProgressionControls();
            return true;
        }();
        (void)registered;
        RegisterAnimationResources();
        _game = std::make_unique<WorkingFolder>(CD_GAME_DIR);
        LoadGameResources(kGameSounds);
        LoadGameResourceFile("HiddenObjectResources.xml");
        LoadGameResourceFile("CharacterResources.xml");  // the play screen's character dialog
        // What start.lua holds for the level before it runs the mode's own script.
        Script("function GetVisibilityOfObject(id)\n"
               "  return tonumber(SendMessageReply('ObjectsVisibility', 'Get visible pixels of ' .. id)) or 0\n"
               "end\n"
               "function GetVisibilityMin() return 700 end\n"
               "function GetVisibilityMax() return 1500 end\n"
               "function Clicks_Init() end\n"
               "function Clicks_AddHit(t) end\n"
               "function Clicks_AddMiss(t) end\n"
               "function Clicks_GetTimeToHintFlash(t) return 30 end");
        ASSERT_TRUE(RunLuaFile("scripts/hiddenobject.lua"));
        ASSERT_TRUE(RunLuaFile("scripts/game.lua"));  // the way into and out of a level
        LoadDefinitions("definitions.xml");
        // The template library lives as long as the program: its templates are made once.
        static const bool templatesLoaded = [] {
            LoadTemplate("templates/hiddenobject/Play.xml");
            return true;
        }();
        (void)templatesLoaded;
        resourceManager.LoadTexts("texts/HiddenObject.xml");
    }
    template <class T>
    static T* Get(const std::string& receiver) {
        if (!IsReceiver(receiver)) return nullptr;
        return dynamic_cast<T*>(MessageServer::GetReceiver(receiver).operator->());
    }
    // Frames of a tenth of a second until the condition holds, at most the seconds given.
    void PlayUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += 0.1f) Frame(0.1f);
    }
    void TearDown() override {
        _game.reset();
        HiddenObjectFixture::TearDown();
    }

private:
    std::unique_ptr<WorkingFolder> _game;
};
