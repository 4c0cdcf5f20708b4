// The hidden-object pieces page of the run folder, as the game shows it: its two fish swim in
// their bands, and its button makes "+ 20" rise from the button's middle. Every name the layer
// registers is shown on a page or used by the game's data.
#include "gui/support/GameResources.h"

#include "animation/frames/CreateAnimation.h"
#include "core/messages/MessageServer.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "gui/templates/TemplateLib.h"
#include "hiddenobject/HiddenObjectRegistration.h"
#include "hiddenobject/support/HiddenObjectFixture.h"
#include "progression/ProgressionRegistration.h"
#include "progression/money/MoneyEffectControl.h"
#include "support/GameDir.h"
#include "support/GameElementNames.h"

#include <fstream>

namespace {

using Lines = std::vector<std::string>;

class PiecesPageTest : public HiddenObjectFixture {
protected:
    void SetUp() override {
        HiddenObjectFixture::SetUp();
        static const bool registered = [] {
            RegisterProgressionControls();
            return true;
        }();
        (void)registered;
        RegisterAnimationResources();
        _game = std::make_unique<WorkingFolder>(kGame);
        LoadGameResources(kGameSounds);
        LoadPiecesResources();
        ASSERT_EQ(ReportLines(), Lines{});
    }
    void TearDown() override {
        _game.reset();
        HiddenObjectFixture::TearDown();
    }
    // The file of the level's pieces, less the fonts an earlier test of this program made (the
    // device keeps fonts for the whole run, and a second registration is reported).
    void LoadPiecesResources() {
        std::ifstream in("HiddenObjectResources.xml");
        std::string text, line;
        while (std::getline(in, line)) {
            const size_t name = line.find("<font name=\"");
            if (name != std::string::npos) {
                const size_t from = name + 12;
                if (Render::device.DoesFontExist(line.substr(from, line.find('"', from) - from))) continue;
            }
            text += line + "\n";
        }
        resourceManager.LoadResourceFile(dir.Write("pieces.xml", text));
    }
    // The draws of the last frame of a fish picture (64 x 40, turned along its way).
    size_t FishDrawn() const {
        size_t count = 0;
        for (const DrawnQuad& quad : DrawnQuads()) count += quad.textureWidth == 64 && quad.textureHeight == 40 ? 1 : 0;
        return count;
    }

private:
    std::unique_ptr<WorkingFolder> _game;
};

TEST_F(PiecesPageTest, TheFishSwimAndTheButtonsMoneyRisesFromIt) {
    LoadScreenFile("screens/hiddenobject/Pieces.xml");
    ASSERT_NE(Screen(), nullptr);
    ASSERT_EQ(ReportLines(), Lines{});
    for (int i = 0; i < 10; ++i) Frame(0.1f);  // the buttons have come into view
    EXPECT_EQ(FishDrawn(), 2u);
    auto* money = dynamic_cast<MoneyEffectControl*>(MessageServer::GetReceiver("Money effect").operator->());
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->GetEffectCount(), 0u);
    Click(400, 38);
    Frame(0.125f);
    Frame(0.125f);
    EXPECT_EQ(money->GetEffectCount(), 1u);
    // "+ 20" in the money font, centred on x 400 and risen above the line at 38: its glow, the
    // one additive draw of the page.
    size_t risen = 0;
    for (const DrawnQuad& quad : DrawnQuads())
        risen += std::abs((quad.left + quad.right) / 2 - 400) < 2 && quad.bottom > 38 && quad.top < 100 &&
                         quad.blendMode == 2
                     ? 1
                     : 0;
    EXPECT_EQ(risen, 1u);
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_EQ(money->GetEffectCount(), 0u);
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(PiecesPageTest, EveryNameTheLayerRegistersIsShownOrUsedByTheGamesData) {
    std::set<std::string> used = GameElementNames(kGame + "/screens");
    for (const char* path : {"/templates", "/definitions.xml"})
        for (const std::string& name : GameElementNames(kGame + path)) used.insert(name);
    ASSERT_FALSE(HiddenObjectElementNames().empty());
    for (const std::string& name : HiddenObjectElementNames()) EXPECT_EQ(used.count(name), 1u) << name;
}

}  // namespace
