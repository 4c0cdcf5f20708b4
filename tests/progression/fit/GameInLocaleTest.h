#pragma once
// The fit checks' ground: the game's run folder as the working folder, in the language the test
// is instantiated with (English, German), its pictures loaded.
#include "progression/support/ProgressionGuiTest.h"
#include "gui/support/GameResources.h"
#include "gui/support/WorkingFolder.h"
#include "support/GameDir.h"

#include "core/storage/PermanentStorage.h"
#include "engine/resources/Locale.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class GameInLocaleTest : public ProgressionGuiTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ProgressionGuiTest::SetUp();
        _game = std::make_unique<WorkingFolder>(kGame);
        PermanentStorage::SetGlobalString("temp:locale", GetParam());
        const std::string locale = GetParam();
        SetCurrentLocaleProvider([locale] { return locale; });
        LoadGameResources(kGamePicturesOnly);
    }
    void TearDown() override {
        _game.reset();
        ProgressionGuiTest::TearDown();
    }

private:
    std::unique_ptr<WorkingFolder> _game;
};
