// What is meant to be on top is on top: each panel and dialog the sample game
// opens over its screen, opened the way the game opens it, shows in the first
// frame after it stands open. The frame is drawn as the game draws it, and then
// the panel alone once more over it; the panel's own draws are found in the
// frame by what they drew (picture and place). Its backing, the largest of its
// draws that hides what lies below, must not be drawn over by anything but the
// panel itself, and must not itself lie over the panel's own words and
// pictures.
#include "app/SampleGameFixture.h"
#include "gui/support/GuiTest.h"
#include "gui/support/WorkingFolder.h"

#include "animation/AnimationRegistration.h"
#include "animation/effects/EffectObserver.h"
#include "animation/movies/resources/MovieEditorResMgr.h"
#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleVertexBuffer.h"
#include "aquarium/AquariumRegistration.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/EngineRegistration.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaWatchdog.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/window/ControllerManager.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/ScreenFrame.h"
#include "hiddenobject/HiddenObjectRegistration.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "progression/ProgressionRegistration.h"

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace PS = PermanentStorage;

namespace {

// What a draw drew: its picture and its place, to the half unit.
using Signature = std::tuple<gpu::TextureHandle, int, int, int, int>;
Signature SignatureOf(const DrawnQuad& quad) {
    const auto half = [](float v) { return int(std::lround(v * 2.0f)); };
    return Signature(quad.texture, half(quad.left), half(quad.bottom), half(quad.right), half(quad.top));
}

bool Contains(const DrawnQuad& quad, float x, float y) {
    return quad.left <= x && x <= quad.right && quad.bottom <= y && y <= quad.top;
}

bool Inside(const DrawnQuad& inner, const DrawnQuad& outer) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.bottom <= inner.bottom &&
           inner.top <= outer.top && (inner.right - inner.left) * (inner.top - inner.bottom) > 0;
}

class PanelsOnTopTest : public SampleGameFixture {
protected:
    // A dive from the first tank, played until its welcome panel stands open.
    void DiveToTheWelcomePanel() {
        StartToTheMenu();
        PS::SetLocalInt("Money", 300);
        PS::SetLocalString("Current Tank", "1");
        PS::SetLocalBool("Shown message [ispy_submersion]", true);
        RunLuaString("PlayCurrentLevel('screens/tank/Tank.xml')");
        ASSERT_TRUE(PlayUntil([] { return IsReceiver("GameField"); }, 8.0f)) << "the level";
        ASSERT_TRUE(
            PlayUntil([] { return SendMessageReply("Welcome ispy modal dialog", "get state") == "showing"; }, 5.0f))
            << "the welcome panel";
    }

    // The control under the receiver name; null, with what is wrong in `missing`, when there is none.
    static Control* ControlNamed(const std::string& name, std::string& missing) {
        if (!IsReceiver(name)) {
            missing = name + " is not on the screen";
            return nullptr;
        }
        Control* control = dynamic_cast<Control*>(MessageServer::GetReceiver(name).operator->());
        if (control == nullptr) missing = name + " is no control";
        return control;
    }
    // The next frame's draws followed by the control's own, drawn once more over the frame; the
    // frame's count of draws in `frameDraws`.
    std::vector<DrawnQuad> FrameThenControl(Control& control, size_t& frameDraws) {
        Update(0.0f);
        FrameExtras extras;
        extras.drawOver = [&] {
            frameDraws = drawing.gpu->Draws().size();
            control.Draw();
        };
        drawing.gpu->ClearRecord();
        DrawScreenFrame(extras);
        return DrawnQuads();
    }

    // The faults of the panel (the control under the receiver name) in the next
    // frame; empty when it shows on top.
    std::vector<std::string> Faults(const std::string& panelName) {
        std::vector<std::string> faults;
        std::string missing;
        Control* panel = ControlNamed(panelName, missing);
        if (panel == nullptr) return {missing};
        size_t frameDraws = 0;
        const std::vector<DrawnQuad> quads = FrameThenControl(*panel, frameDraws);
        if (quads.size() < frameDraws) return {"the frame's draws cannot be read"};
        const std::vector<DrawnQuad> frame(quads.begin(), quads.begin() + long(frameDraws));
        const std::vector<DrawnQuad> alone(quads.begin() + long(frameDraws), quads.end());
        std::set<Signature> own;
        for (const DrawnQuad& quad : alone) own.insert(SignatureOf(quad));
        // The backing: the largest of the panel's draws that hides what lies below.
        const DrawnQuad* backing = nullptr;
        float largest = 0;
        for (const DrawnQuad& quad : alone) {
            const float area = (quad.right - quad.left) * (quad.top - quad.bottom);
            if (quad.blendMode != 0 || quad.alpha() < 128 || area <= largest) continue;
            largest = area;
            backing = &quad;
        }
        if (backing == nullptr) return {panelName + " draws nothing that hides what lies below"};
        // Over its own contents?
        const size_t backingAt = size_t(backing - alone.data());
        for (size_t i = 0; i < backingAt; ++i)
            if (Inside(alone[i], *backing) && alone[i].alpha() > 16)
                faults.push_back(panelName + ": its backing (" + backing->Describe() + ") is drawn over its own " +
                                 alone[i].Describe());
        // Under anything else in the frame?
        const Signature backingSignature = SignatureOf(*backing);
        size_t first = frame.size();
        for (size_t i = 0; i < frame.size() && first == frame.size(); ++i)
            if (SignatureOf(frame[i]) == backingSignature) first = i;
        if (first == frame.size()) return {panelName + ": its backing is not drawn in the frame"};
        const float x = (backing->left + backing->right) / 2, y = (backing->bottom + backing->top) / 2;
        for (size_t i = first + 1; i < frame.size(); ++i)
            if (Contains(frame[i], x, y) && own.count(SignatureOf(frame[i])) == 0 && frame[i].alpha() > 16) {
                faults.push_back(panelName + ": the middle of its backing is drawn over by " + frame[i].Describe());
                break;
            }
        return faults;
    }

    // The draws of the control (under the receiver name) that other controls draw
    // over in the next frame: each of its draws whose middle a later draw of
    // another control covers.
    std::vector<std::string> Covered(const std::string& name) {
        std::string missing;
        Control* control = ControlNamed(name, missing);
        if (control == nullptr) return {missing};
        size_t frameDraws = 0;
        const std::vector<DrawnQuad> quads = FrameThenControl(*control, frameDraws);
        if (quads.size() <= frameDraws) return {name + " draws nothing"};
        std::set<Signature> own;
        for (size_t i = frameDraws; i < quads.size(); ++i) own.insert(SignatureOf(quads[i]));
        std::vector<std::string> faults;
        for (size_t i = 0; i < frameDraws; ++i) {
            if (own.count(SignatureOf(quads[i])) == 0 || quads[i].alpha() < 16) continue;
            const float x = (quads[i].left + quads[i].right) / 2, y = (quads[i].bottom + quads[i].top) / 2;
            for (size_t j = i + 1; j < frameDraws; ++j)
                if (Contains(quads[j], x, y) && own.count(SignatureOf(quads[j])) == 0 && quads[j].alpha() > 16 &&
                    quads[j].blendMode == 0) {
                    faults.push_back(
                        name + ": its " + quads[i].Describe() + " is drawn over by " + quads[j].Describe());
                    break;
                }
        }
        return faults;
    }

    // Opens the sample game up to its menu.
    void StartToTheMenu() {
        ASSERT_TRUE(RunLuaFile("start.lua")) << LogText();
        ASSERT_TRUE(PlayUntil([this] { return LogText().find("Title: open") != std::string::npos; }, 1.0f));
        Click(400, 300);
        ASSERT_TRUE(PlayUntil([this] { return LogText().find("Menu: open") != std::string::npos; }, 2.0f));
        Play(1.5f);
    }
    // A player in the game, on the tank screen.
    void OpenTank() {
        PS::SetLocalInt("Money", 300);
        PS::SetLocalString("Current Tank", "1");
        PS::SetLocalBool("inItemBuy", false);
        RunLuaString("GameOpenTank()");
        ASSERT_TRUE(PlayUntil([] { return IsReceiver("New Shop"); }, 3.0f)) << "the tank";
        Play(1.0f);
    }
};

void ExpectOnTop(const std::string& what, const std::vector<std::string>& faults) {
    for (const std::string& fault : faults) ADD_FAILURE() << what << ": " << fault;
}

TEST_F(PanelsOnTopTest, TheMenusPanelsShowOverTheMenu) {
    StartToTheMenu();
    SendMessage("Players dispatcher", "Show dialog");
    Play(1.5f);
    ExpectOnTop("the players dialog", Faults("Players list mover"));

    RunLuaString("LoadControlTree('screens/menu/Menu.xml')");
    Play(1.5f);
    SendMessage("Options dispatcher", "Show dialog");
    Play(1.5f);
    ExpectOnTop("the options", Faults("Options mover"));
}

TEST_F(PanelsOnTopTest, TheTanksDialogsAndItsTipShowOverTheTank) {
    StartToTheMenu();
    // A player back from a won level, a tip due.
    PS::SetLocalBool("inTutorial", false);
    PS::SetLocalInt("LevelNumber", 3);
    PS::SetLocalBool("Show next tip", true);
    OpenTank();
    Play(2.5f);  // the tip's pause before it shows
    ExpectOnTop("the tip window", Faults("ShopTipsScreen"));

    SendMessage("PersDialog", "show sameness_fish");
    Play(2.0f);
    ExpectOnTop("the character's dialog", Faults("PersDialog"));
}

TEST_F(PanelsOnTopTest, TheTutorialShowsOverTheTank) {
    StartToTheMenu();
    PS::SetLocalBool("inTutorial", true);
    OpenTank();
    Play(2.0f);
    ExpectOnTop("the tutorial", Faults("Tutorial"));
}

// The round's welcome panel: the play field and the panels come before it in the round's screen,
// so nothing of the round is drawn over it.
TEST_F(PanelsOnTopTest, TheRoundsWelcomePanelShowsOverTheField) {
    ASSERT_NO_FATAL_FAILURE(DiveToTheWelcomePanel());
    ExpectOnTop("the welcome panel", Faults("Welcome ispy modal dialog"));
}

// The round's display once the welcome panel has gone: the clock, the money and
// the hint counter stand clear of each other and of the panel along the bottom.
TEST_F(PanelsOnTopTest, TheRoundsClockMoneyAndHintCounterShow) {
    ASSERT_NO_FATAL_FAILURE(DiveToTheWelcomePanel());
    // Closed as its glass closes it.
    RunLuaString("ISpyWelcomeClosed('closed')");
    Play(4.0f);
    ExpectOnTop("the clock", Covered("ISpyClockControl"));
    ExpectOnTop("the money", Covered("Money holder"));
    ExpectOnTop("the hint counter", Covered("HintsTitleControl"));
}

// The shop's cards and dialogs over the tank, opened as the shop opens them: the card of the item
// under the pointer, the notice of too little money and the fish sell dialog.
TEST_F(PanelsOnTopTest, TheShopsCardsAndDialogsShowOverTheTank) {
    StartToTheMenu();
    PS::SetLocalBool("inTutorial", false);
    OpenTank();
    // The first item of the strip, the panel standing in its place (250, 410; the strip at 40, 30
    // of it, its first slot of 64 x 80 at 4).
    MoveTo(250 + 40 + 4 + 32, 410 + 30 + 40);
    Play(0.5f);
    ExpectOnTop("the item's card", Faults("Description"));
    MoveTo(400, 300);
    Play(1.0f);

    for (const char* message : {"clear children list", "template NotEnouthMoneyTemplate", "create top instance"})
        SendMessage("NotEnouthMoney", message);
    Play(0.5f);
    ExpectOnTop("the notice of too little money", Faults("NotEnouthMoney"));
    SendMessage("NotEnouthMoney", "clear children list");
    Play(0.5f);

    for (const char* message : {"template FishSellDialogTemplate", "defineText [animationId] neon_side",
             "defineText [SellFishDialogLine1] Sell?", "defineText [SellFishDialogLine2] You get",
             "defineText [playerSellCost] 60", "defineText [fish] Neon", "create instance"})
        SendMessage("Shop modal dialog", message);
    Play(1.0f);
    ExpectOnTop("the fish sell dialog", Faults("Shop modal dialog"));
}

}  // namespace
