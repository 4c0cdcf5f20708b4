// The tank scene's mouse, as the messages it sends: placing a bought item, picking up, dragging,
// mirroring and dropping a plant, the bubbles of a click on empty water, the developer keys. The
// clients are stubs that say whether the mouse is over them; the controls the scene addresses
// by name are probes, the shop a stub listener.
#include "aquarium/scene/TankSceneTest.h"
#include "aquarium/support/StubShopListener.h"

#include "animation/particles/EffectLibrary.h"
#include "aquarium/effects/ParticleEffectCollection.h"
#include "core/storage/PermanentStorage.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

using Lines = std::vector<std::string>;

// The keys the developer has: F4, F7, F8.
const int kF4 = 0x73, kF7 = 0x76, kF8 = 0x77;

class SceneMouseTest : public TankSceneTest {
protected:
    void SetUp() override {
        TankSceneTest::SetUp();
        for (const char* name :
            {"BeautyIndicator", "Tutorial", "Shop mover", "Sell mover", "Mouse help mover", "Sell target"})
            _probes[name] = &Receiver(name);
        AddSample("beauty_cancel");
        effectLibrary.LoadEffects(dir.Write("effects.xml",
            "<Effects><Effect name='WrongBubbles'><ParticleSystem numOfParticles='1' lifeInitial='5'"
            " needStartDeadCounter='true' deadCountTime='0'>"
            "<Param name='size' initial='4'/><Param name='alpha' initial='255'/></ParticleSystem></Effect>"
            "</Effects>"));
    }
    // A fish "F" (key 0.9) and a plant "P" (key 0.5), each under the mouse when asked.
    void OpenFishAndPlant(bool fishUnder, bool plantUnder) {
        OpenTank("<StubClientControl name='F' key='0.9' under='" + std::string(fishUnder ? "true" : "false") +
                 "'/><StubClientControl name='P' kind='WaterPlant' key='0.5' under='" +
                 (plantUnder ? "true" : "false") + "'/>");
        TankFrame(0.01f);  // a draw sorts the clients nearest first
        StubClientControl::Reset();
    }
    // What the shop was told since the last look.
    Lines Told() {
        Lines told = _shop.told;
        _shop.told.clear();
        return told;
    }
    // What the receiver was sent since the last look.
    Lines Sent(const std::string& receiver) {
        ProbeReceiver& probe = *_probes.at(receiver);
        Lines sent = probe.received;
        probe.received.clear();
        return sent;
    }
    // The messages the stub got, in order, and forgets them.
    static Lines Messages(const std::string& name) {
        Lines messages;
        const std::string head = name + " message ";
        for (const std::string& entry : StubClientControl::journal)
            if (entry.compare(0, head.size(), head) == 0) messages.push_back(entry.substr(head.size()));
        return messages;
    }
    // Makes the stub the item the shop has just sold: it follows the mouse until it is dropped.
    void Buy(const std::string& name) {
        SceneControl().SetActiveControl(ObjectWeakPointer<ZOrderClientControl>(StubClientControl::Find(name)));
        PermanentStorage::SetLocalBool("inItemBuy", true);
    }

private:
    std::map<std::string, ProbeReceiver*> _probes;
    StubShopListener _shop;
};

TEST_F(SceneMouseTest, AClickOnEmptyWaterBubblesThereAndOneOnAFishDoesNot) {
    OpenFishAndPlant(false, false);
    Click(200, 300);
    ZOrderControl& scene = SceneControl();
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
    ASSERT_EQ(scene.GetEffects().GetCount(), 1u);
    scene.GetEffects().Update(0.01f);  // its particle is out
    drawing.gpu->ClearRecord();
    scene.GetEffects().Draw();
    const std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ((quads[0].left + quads[0].right) / 2, 200);
    EXPECT_FLOAT_EQ((quads[0].bottom + quads[0].top) / 2, 300);

    StubClientControl::Find("F")->underMouse = true;
    Click(210, 300);
    EXPECT_EQ(scene.GetEffects().GetCount(), 1u);
    EXPECT_EQ(Messages("F"), Lines{});  // a fish is never picked up
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The nearest client under the mouse is the one the mouse is on: a fish before a plant hides it.
TEST_F(SceneMouseTest, AFishInFrontOfAPlantKeepsItFromTheHoverThePressAndTheMirror) {
    for (bool fishUnder : {true, false}) {
        SCOPED_TRACE(fishUnder ? "fish in front" : "plant alone");
        OpenFishAndPlant(fishUnder, true);
        MoveTo(400, 200);
        EXPECT_EQ(Cursor(), fishUnder ? CursorPicture::Normal : CursorPicture::Active);
        RightPress(400, 200);
        RightRelease(400, 200);
        Press(400, 200);
        const Lines expected = fishUnder ? Lines{} : Lines{"mirror", "dragIn"};
        EXPECT_EQ(Messages("P"), expected);
        Release(400, 200);
    }
}

TEST_F(SceneMouseTest, APlantClickedWithoutMovingPlaysItsEffectAndNoDragStarts) {
    OpenFishAndPlant(false, true);
    Press(400, 200);
    TankFrame(0.05f);
    Release(400, 200);
    TankFrame(0.05f);
    EXPECT_EQ(Messages("P"), (Lines{"dragIn", "startEffect", "drop"}));
    EXPECT_EQ(Messages("F"), Lines{});
    EXPECT_EQ(Sent("Sell target"), Lines{});
    EXPECT_EQ(Sent("Sell mover"), Lines{"move to out"});
    EXPECT_EQ(SceneControl().GetActiveControl().GetIfAlive(), nullptr);
}

// Held away from where it was picked up, a plant stops the studying fish every frame and brings
// the sell panel in; the help shows only the first time for a player.
TEST_F(SceneMouseTest, APlantDraggedAwayStopsTheStudyEveryFrameAndShowsTheHelpOncePerPlayer) {
    OpenFishAndPlant(false, true);
    for (int drag = 0; drag < 2; ++drag) {
        SCOPED_TRACE(drag);
        Press(400, 200);
        TankFrame(0.05f);  // not moved yet
        EXPECT_EQ(Messages("F"), Lines{});
        MoveTo(450, 220);
        StubClientControl::journal.clear();
        for (int k = 0; k < 3; ++k) TankFrame(0.05f);
        EXPECT_EQ(Messages("F"), Lines(3, "stop if study"));
        EXPECT_EQ(Messages("P"), Lines(3, "stop if study"));
        const Lines sellTarget = Sent("Sell target");
        EXPECT_EQ(std::count(sellTarget.begin(), sellTarget.end(), "mode sell"), 3);
        EXPECT_EQ(std::count(sellTarget.begin(), sellTarget.end(), "show help sell"), drag == 0 ? 1 : 0);
        EXPECT_EQ(Sent("Shop mover"), Lines(3, "move to out"));
        EXPECT_EQ(Sent("Sell mover"), Lines(3, "move to in"));
        StubClientControl::journal.clear();
        Release(450, 220);
        EXPECT_EQ(Messages("P"), Lines{"drop"});
        EXPECT_EQ(Sent("Sell mover"), Lines{"move to out"});
        EXPECT_FALSE(PermanentStorage::GetLocalBoolOrDef("Show podskazka pro mouse 2", true));
    }
}

// Held away and let go on the very point it was picked up at, a plant is dropped, not clicked:
// the help the drag showed goes as after any other drop, and the plant plays no effect.
TEST_F(SceneMouseTest, APlantLetGoWhereItWasPickedUpAfterADragTakesItsHelpAway) {
    OpenFishAndPlant(false, true);
    Press(400, 200);
    MoveTo(450, 220);
    TankFrame(0.05f);
    ASSERT_EQ(Sent("Mouse help mover"), Lines{"move to in"});
    MoveTo(400, 200);
    TankFrame(0.05f);
    StubClientControl::journal.clear();
    Release(400, 200);
    EXPECT_EQ(Messages("P"), Lines{"drop"});
    for (int k = 0; k < 70; ++k) TankFrame(0.05f);
    EXPECT_EQ(Sent("Mouse help mover"), Lines{"move to out"});
    const Lines sellTarget = Sent("Sell target");
    EXPECT_EQ(std::count(sellTarget.begin(), sellTarget.end(), "hide help"), 1);
}

TEST_F(SceneMouseTest, ABoughtItemClickedOntoAValidPlaceIsPlacedThere) {
    OpenFishAndPlant(false, false);
    Buy("P");
    Click(300, 100);
    EXPECT_EQ(Messages("P"), (Lines{"valid place", "drop", "startEffect"}));
    EXPECT_EQ(Told(), Lines{"placed"});
    EXPECT_EQ(SceneControl().GetActiveControl().GetIfAlive(), nullptr);
    EXPECT_FALSE(PermanentStorage::GetLocalBool("inItemBuy"));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(SceneMouseTest, ABoughtItemClickedOntoAnInvalidPlaceIsTakenAway) {
    OpenTank("<StubClientControl name='F' key='0.9'/><StubClientControl name='P' kind='WaterPlant' key='0.5'"
             " refuses='valid place'/>");
    StubClientControl::Reset();
    Buy("P");
    Click(300, 100);
    EXPECT_EQ(Messages("P"), Lines{"valid place"});
    EXPECT_EQ(SceneControl().GetClients().size(), 1u);  // only the fish is left
    EXPECT_EQ(Sent("BeautyIndicator"), Lines{"hint value add 0.0"});
    EXPECT_EQ(Told(), Lines{});
    EXPECT_EQ(SceneControl().GetActiveControl().GetIfAlive(), nullptr);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Let go over the basket, a bought item goes back to the shop: it leaves the tank and its icon
// flies into the basket (whose help has gone as it was let go).
TEST_F(SceneMouseTest, ABoughtItemLetGoOverTheBasketGoesBack) {
    OpenFishAndPlant(false, false);
    Buy("P");
    SceneControl().SetInBasket(true);
    Press(700, 300);  // the press itself does nothing over the basket
    EXPECT_EQ(Messages("P"), Lines{});
    Release(700, 300);
    EXPECT_EQ(SceneControl().GetClients().size(), 1u);
    EXPECT_EQ(Sent("Sell target"), (Lines{"hide help", "freeze", "play animation then"}));
    EXPECT_EQ(Sent("BeautyIndicator"), Lines{"hint value add 0.0"});
    const Lines played = PlayedSamples();
    EXPECT_EQ(std::count(played.begin(), played.end(), "beauty_cancel"), 1);
    EXPECT_FALSE(PermanentStorage::GetLocalBool("inItemBuy"));
}

// While the player moves the shop panel about, the tank never moves it.
TEST_F(SceneMouseTest, InMoveModeTheShopPanelIsLeftWhereItIs) {
    OpenFishAndPlant(false, true);
    PermanentStorage::SetLocalBool("Move mode", true);
    Press(400, 200);
    MoveTo(450, 220);
    TankPlay(1.0f, 0.1f);
    Release(450, 220);
    Buy("P");
    Click(300, 100);
    TankPlay(3.0f, 0.1f);
    EXPECT_EQ(Sent("Shop mover"), Lines{});
    EXPECT_FALSE(Sent("Sell mover").empty());
}

// The panels' timed messages, each sent when its delay is over and not a frame before; the helps
// of the item held (the mirror's, the basket's) go the moment it is put down, however it is: the
// shop panel comes back over the mirror's half a second later, and the basket slides off with its
// own.
TEST_F(SceneMouseTest, TheDropsTimedMessagesComeAfterTheirDelays) {
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<std::pair<const char*, float>> due;  // receiver, delay; the earliest first
    } cases[] = {
        {"a bought item clicked down",
            [this] {
                StubClientControl::Find("P")->underMouse = false;  // put down away from itself
                Buy("P");
                Click(300, 100);
            },
            {{"Shop mover", 0.5f}}},
        {"a plant dragged and let go",
            [this] {
                Press(400, 200);
                MoveTo(450, 220);
                Release(450, 220);
            },
            {{"Shop mover", 0.5f}}},
        {"a bought item given back over the basket",
            [this] {
                Buy("P");
                SceneControl().SetInBasket(true);
                Press(700, 300);
                Release(700, 300);
            },
            {{"Sell mover", 0.75f}, {"Shop mover", 0.85f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFishAndPlant(false, true);
        PermanentStorage::SetLocalBool("Show podskazka pro mouse 2", false);
        c.act();
        EXPECT_EQ(Sent("Mouse help mover"), Lines{"move to out"});
        const Lines basket = Sent("Sell target");
        EXPECT_EQ(std::count(basket.begin(), basket.end(), "hide help"), 1);
        for (const auto& due : c.due) Sent(due.first);
        float elapsed = 0.0f;
        for (const auto& due : c.due) {
            SCOPED_TRACE(due.first);
            // Frames of 0.05 s up to just before the delay, then one past it.
            while (elapsed + 0.05f < due.second - 0.01f) {
                TankFrame(0.05f);
                elapsed += 0.05f;
            }
            EXPECT_EQ(Sent(due.first), Lines{}) << elapsed;
            TankFrame(due.second - elapsed + 0.01f);
            elapsed = due.second + 0.01f;
            const Lines sent = Sent(due.first);
            EXPECT_EQ(sent.size(), 1u) << ::testing::PrintToString(sent);
        }
        // Nothing of the helps is left to come.
        for (int frame = 0; frame < 80; ++frame) TankFrame(0.05f);
        EXPECT_EQ(Sent("Mouse help mover"), Lines{});
        const Lines later = Sent("Sell target");
        EXPECT_EQ(std::count(later.begin(), later.end(), "hide help"), 0);
    }
}

TEST_F(SceneMouseTest, TheDevelopersKeysWorkOnlyInDeveloperMode) {
    OpenFishAndPlant(false, false);
    for (const char* item : {"Sunlight", "Feed", "Dno"}) SetTankInt(std::string(".tankId. ") + item, 1);
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev);
        PermanentStorage::SetGlobalBool("dev", dev);
        StubClientControl::journal.clear();
        MoveTo(100, 100);
        Key(kF8);
        Key(kF4);
        EXPECT_EQ(Messages("F"), dev ? Lines{"start_test_bubbles_puf"} : Lines{});
        // F7: the wish and action timers fire at the next update.
        Key(kF7);
        StubClientControl::journal.clear();
        TankFrame(0.01f);
        const Lines fish = Messages("F");
        EXPECT_EQ(std::count(fish.begin(), fish.end(), "show wish"), dev ? 1 : 0);
        EXPECT_EQ(Messages("P"), Lines{});  // plants do not puff
        for (const char* item : {"Sunlight", "Feed", "Dno"})
            EXPECT_EQ(GetTankInt(std::string(".tankId. ") + item), dev ? 0 : 1) << item;
    }
}

// At its tenth step the tutorial waits for the decoration taken at the ninth: placed, it goes on
// ("show delayed", below); clicked down where it cannot stand or given back, the ninth step comes
// again. A release after a press elsewhere ends the placing wherever it lands.
TEST_F(SceneMouseTest, TheTutorialHearsHowTheDecorationItAskedForEnds) {
    const struct {
        const char* what;
        bool validPlace;
        std::function<void()> act;
        const char* heard;
    } cases[] = {
        {"clicked onto an invalid place", false,
            [this] {
                Buy("P");
                Click(300, 100);
            },
            "repeat from 9"},
        {"let go onto an invalid place", false,
            [this] {
                Press(400, 200);  // the shop hands the item over as its button goes down
                Buy("P");
                MoveTo(300, 100);
                Release(300, 100);
            },
            "show delayed"},
        {"given back over the basket", true,
            [this] {
                Buy("P");
                SceneControl().SetInBasket(true);
                Press(700, 300);
                Release(700, 300);
            },
            "repeat from 9"},
    };
    PermanentStorage::SetLocalInt("Current tutorial messages", 10);
    PermanentStorage::SetLocalBool("inTutorial", true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenTank(std::string("<StubClientControl name='P' kind='WaterPlant' key='0.5'") +
                 (c.validPlace ? "" : " refuses='valid place'") + "/>");
        StubClientControl::Reset();
        c.act();
        EXPECT_EQ(Sent("Tutorial"), Lines{c.heard});
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A decoration clicked into place: the tutorial hears of it only at that step and only while it
// runs; a player who never started it is not in it.
TEST_F(SceneMouseTest, TheTutorialHearsOfADropOnlyWhileItRunsAtItsTenthStep) {
    const struct {
        const char* inTutorial;
        int step;
        bool heard;
    } cases[] = {{"", 10, false}, {"false", 10, false}, {"true", 9, false}, {"true", 10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.inTutorial) + " at " + std::to_string(c.step));
        if (*c.inTutorial != '\0') PermanentStorage::SetLocalBool("inTutorial", std::string(c.inTutorial) == "true");
        PermanentStorage::SetLocalInt("Current tutorial messages", c.step);
        OpenFishAndPlant(false, false);
        Buy("P");
        Click(300, 100);
        EXPECT_EQ(Sent("Tutorial"), c.heard ? Lines{"show delayed"} : Lines{});
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace
