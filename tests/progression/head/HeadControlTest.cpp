// The main menu's talking head: the greeting once per player, the goodbye question and the quit
// it ends in, the reactions to the mouse, and the eyes' idle wandering.
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "engine/window/ApplicationHooks.h"
#include "engine/window/ComingChanges.h"
#include "progression/head/HeadControl.h"
#include "platform/system/Process.h"
#include "platform/system/SystemStore.h"
#include "platform/system/XScreenSaverSettings.h"
#include "progression/support/ProgressionGuiTest.h"
#include "support/TempDesktop.h"

#include <algorithm>
#include <memory>

namespace {

using Lines = std::vector<std::string>;

class QuittingApplication final : public ApplicationHooks {
public:
    void Activate() override {}
    void Deactivate() override {}
    bool IsLoading() const override { return false; }
    void RequestRedraw() override {}
    void StopRunning() override { ++stops; }
    int stops = 0;
};

std::string Picture(const std::string& element, const std::string& name) {
    return "<" + element + "><texture textureId=\"" + name + "\"/></" + element + ">";
}

class HeadControlTest : public ProgressionGuiTest {
protected:
    void SetUp() override {
        ProgressionGuiTest::SetUp();
        Math::seedRandom(11);
        SetApplicationHooks(&application);
        const auto opaque = [](int, int) { return 0xFFFFFFFFu; };
        for (const char* name : {"lips0", "lips1", "lips2", "brow0", "brow1", "lid0", "lid1", "lid2", "iris0", "iris1",
                 "iris2", "closed", "goggle", "yes", "no"})
            AddTexture(name, 16, 16, opaque);
        AddTexture("bubble_small", 120, 60, opaque);
        if (!Render::device.DoesFontExist("head")) AddFont("head");
        resourceManager._strings["helloUser2"] = "Hello _username_!";
        resourceManager._strings["HeadHello"] = "Hi again";
        resourceManager._strings["HeadBye"] = "Leaving, _username_?";
        // The game's screensaver beside its program, on a desktop of the test's own.
        platform::SetSystemStoreFolder(dir.Path() + "/store");
        _program = dir.Path() + "/bin/corvala-dovra";
        dir.Write("bin/Corvala Dovra Screensaver.scr", "a screensaver");
        const char* argv[] = {_program.c_str(), nullptr};
        platform::SetProcessArguments(1, argv);
        UseDesktop(true);
    }
    void TearDown() override {
        desktop.reset();
        platform::SetProcessArguments(0, nullptr);
        platform::SetSystemStoreFolder("");
        SetApplicationHooks(nullptr);
        ProgressionGuiTest::TearDown();
    }
    // A desktop whose screensaver is XScreenSaver, or one without it.
    void UseDesktop(bool withXScreenSaver) {
        desktop.reset();
        desktop =
            std::make_unique<TempDesktop>(dir.Path() + (withXScreenSaver ? "/with" : "/without"), withXScreenSaver);
    }
    static std::string Phrase(const std::string& name, const std::string& text) {
        return "<Template templateName=\"" + name + "\"><phrase><string stringId=\"" + text +
               "\"/><textParams x=\"150\" y=\"60\" fontName=\"head\" panelTexture=\"bubble\"/>"
               "<lipsqueue><lips number=\"1\" time=\"0.5\" eyebrow=\"1\"/><lips number=\"2\" time=\"0.5\"/>"
               "</lipsqueue></phrase></Template>";
    }
    HeadControl* LoadHead() {
        std::string eyes;
        for (int i = 0; i < 3; ++i)
            eyes += "<eye><lid textureId=\"lid" + std::to_string(i) + "\"/><iris textureId=\"iris" + std::to_string(i) +
                    "\"/></eye>";
        LoadScreen("<ControlContainer><FixedChildrenListControl><children>" + Phrase("HelloPhrase", "HeadHello") +
                   Phrase("ByePhrase", "HeadBye") +
                   "<Template templateName=\"ScreensaverCheckboxTemplate\"><Probe name=\"checkbox\"/></Template>"
                   "<HeadControl><position x=\"100\" y=\"100\"/><messageReceiver name=\"Head\"/>"
                   "<eyeClose textureId=\"closed\"/><eyeGoggle textureId=\"goggle\"/>" +
                   "<lips minTime=\"1\" maxTime=\"2\"><texture textureId=\"lips0\"/></lips>"
                   "<lips minTime=\"1\" maxTime=\"2\"><texture textureId=\"lips1\"/></lips>"
                   "<lips minTime=\"1\" maxTime=\"2\"><texture textureId=\"lips2\"/></lips>" +
                   Picture("eyebrow", "brow0") + Picture("eyebrow", "brow1") + eyes +
                   "<greeting templateName=\"HelloPhrase\"/><bye templateName=\"ByePhrase\"/>"
                   "<Yes x=\"10\" y=\"10\" normal=\"yes\" active=\"yes\" pressed=\"yes\" receiver=\"Head\" "
                   "onPressedMsg=\"bye user yes\"/>"
                   "</HeadControl></children></FixedChildrenListControl></ControlContainer>");
        ObjectWeakPointer<MessageReceiver> receiver = MessageServer::GetReceiver("Head");
        return receiver != NULL ? dynamic_cast<HeadControl*>(receiver.operator->()) : nullptr;
    }
    void Step(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - dt / 2; t += dt) Update(dt);
    }

    QuittingApplication application;
    std::unique_ptr<TempDesktop> desktop;

private:
    std::string _program;
};

TEST_F(HeadControlTest, TheGreetingComesOncePerPlayerTwoSecondsInWithTheName) {
    HeadControl* head = LoadHead();
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(ReportLines(), Lines{});
    EXPECT_EQ(head->GetGreeting()->GetLines(), Lines{"Hello Tester!"});
    Step(1.9f);
    EXPECT_FALSE(head->IsGreetingShowing());
    Step(0.15f);
    EXPECT_TRUE(head->IsGreetingShowing());
    // It goes when its last step has ended, and the next menu does not greet again.
    Step(1.5f);
    EXPECT_FALSE(head->IsGreetingShowing());
    EXPECT_FALSE(PermanentStorage::GetLocalBool("first main menu enter"));
    head = LoadHead();
    Step(3.0f);
    EXPECT_FALSE(head->IsGreetingShowing());
    // A later "hello user" speaks the phrase's own text.
    SendMessage("Head", "hello user");
    EXPECT_TRUE(head->IsGreetingShowing());
    EXPECT_EQ(head->GetGreeting()->GetLines(), Lines{"Hi again"});
}

// Every start makes the greeting due again: a player who has not ended a session yet ("New User"
// true, or not stored) is welcomed, one who comes back hears the phrase's own, later greeting.
TEST_F(HeadControlTest, EachStartGreetsAReturningPlayerWithTheLaterGreeting) {
    const struct {
        const char* newUser;  // nullptr: not stored
        const char* greeting;
    } cases[] = {{nullptr, "Hello Tester!"}, {"true", "Hello Tester!"}, {"false", "Hi again"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newUser != nullptr ? c.newUser : "not stored");
        if (PermanentStorage::IsLocalNameDefined("New User")) PermanentStorage::UndefLocalName("New User");
        if (c.newUser != nullptr) PermanentStorage::SetLocalBool("New User", std::string(c.newUser) == "true");
        PermanentStorage::SetLocalBool("first main menu enter", true);  // as each start sets it
        HeadControl* head = LoadHead();
        ASSERT_NE(head, nullptr);
        Step(2.05f);
        EXPECT_TRUE(head->IsGreetingShowing());
        EXPECT_EQ(head->GetGreeting()->GetLines(), Lines{c.greeting});
        EXPECT_EQ(PermanentStorage::IsLocalNameDefined("New User"), c.newUser != nullptr) << "only read";
    }
}

// The greeting's bubble: the head's "bubble_small" stretched over six rows to the phrase's
// height (138 at least), standing at the text point (150, 60) of the head at (100, 100). It sinks into place from 40 above at half its size
// over 0.8 s; the line is centred on x 88 of the bubble, 0.6 of the free height down.
TEST_F(HeadControlTest, TheGreetingsBubbleGrowsIntoPlaceWithItsLine) {
    HeadControl* head = LoadHead();
    ASSERT_NE(head, nullptr);
    Step(2.05f);
    ASSERT_TRUE(head->IsGreetingShowing());
    const auto bubble = [this] {
        Draw();
        std::vector<DrawnQuad> rows;
        for (const DrawnQuad& quad : DrawnQuads())
            if (TextureName(quad.texture) == "bubble_small") rows.push_back(quad);
        return rows;
    };
    Step(0.05f);  // 0.0625 of the way
    std::vector<DrawnQuad> rows = bubble();
    ASSERT_EQ(rows.size(), 6u);
    const float scale = (1.0f + 0.0625f) / 2.0f;
    EXPECT_NEAR(rows.front().left, 250, 1e-3);
    EXPECT_NEAR(rows.front().bottom, 160 + 40 * (1 - 0.0625f), 1e-2);
    EXPECT_NEAR(rows.front().right - rows.front().left, 120 * scale, 1e-2);
    EXPECT_NEAR(rows.back().top - rows.front().bottom, 138 * scale, 1e-2);
    EXPECT_LT(rows.front().alpha(), 8);

    Step(0.8f);
    rows = bubble();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_FLOAT_EQ(rows.front().left, 250);
    EXPECT_FLOAT_EQ(rows.front().right, 370);
    EXPECT_FLOAT_EQ(rows.front().bottom, 160);
    EXPECT_FLOAT_EQ(rows.back().top, 298);
    for (const DrawnQuad& row : rows) EXPECT_GE(row.alpha(), 254) << row.Describe();
    // The line, after the bubble: "Hello Tester!" in the block font, centred on 250 + 88.
    const DrawnQuad line = DrawnQuads().back();
    EXPECT_EQ(TextureName(line.texture), "");
    const int h = Render::device.GetFontHeight("head");
    EXPECT_FLOAT_EQ((line.left + line.right) / 2, 338);
    EXPECT_FLOAT_EQ(line.bottom, 160 + int(138 - (138 - h) * 0.6f - h / 2));
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(HeadControlTest, APlayerWithoutANameIsNotGreeted) {
    PermanentStorage::CreatePlayer("");
    HeadControl* head = LoadHead();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetGreetingDelay(), -1.0f);
    Step(3.0f);
    EXPECT_FALSE(head->IsGreetingShowing());
    EXPECT_FALSE(PermanentStorage::GetLocalBool("first main menu enter"));
}

TEST_F(HeadControlTest, TheGoodbyeAsksANewPlayerAboutTheScreensaverAndASecondRequestQuits) {
    HeadControl* head = LoadHead();
    ASSERT_NE(head, nullptr);
    Step(2.5f);
    ASSERT_TRUE(head->IsGreetingShowing());
    SendMessage("Head", "bye user ");
    Update(0.05f);
    EXPECT_FALSE(head->IsGreetingShowing());
    EXPECT_TRUE(head->IsGoodbyeShowing());
    EXPECT_EQ(head->GetGoodbye()->GetLines(), Lines{"Leaving, Tester?"});
    EXPECT_TRUE(PermanentStorage::GetGlobalBool("isScreensaverEnabled"));
    EXPECT_TRUE(head->GetGoodbye()->CheckBox() != NULL);
    // It stays on its last step until answered.
    Step(3.0f);
    EXPECT_TRUE(head->IsGoodbyeShowing());
    EXPECT_EQ(head->GetGoodbye()->GetStepIndex(), 1u);
    EXPECT_EQ(application.stops, 0);
    SendMessage("Head", "bye user now");
    EXPECT_EQ(application.stops, 1);
    // The tick, left on, made the tank the desktop's screensaver as the game ended.
    EXPECT_EQ(platform::XScreenSaverSettings(desktop->XScreenSaverSettings())
                  .FindHack({dir.Path() + "/bin/Corvala Dovra Screensaver.scr"}),
        0);

    // "clear" takes it away; an old player with the screensaver on gets no check box.
    SendMessage("Head", "clear");
    Update(0.05f);
    EXPECT_FALSE(head->IsGoodbyeShowing());
    PermanentStorage::SetLocalBool("New User", false);
    SendMessage("Head", "bye user ");
    EXPECT_TRUE(head->IsGoodbyeShowing());
    EXPECT_TRUE(head->GetGoodbye()->CheckBox() == NULL);
    EXPECT_EQ(ReportLines(), Lines{});
}

// Hovering over the face: at most one reaction per 2.5 to 3 s, never the same one twice in a row,
// none while the greeting shows.
TEST_F(HeadControlTest, PokesReactOncePerCooldownNeverTheSameTwiceAndNotDuringTheGreeting) {
    HeadControl* head = LoadHead();
    ASSERT_NE(head, nullptr);
    Step(2.05f);
    ASSERT_TRUE(head->IsGreetingShowing());
    MoveTo(180, 150);  // on the face
    EXPECT_EQ(head->GetPokeReaction(), 0);
    Step(2.0f);
    ASSERT_FALSE(head->IsGreetingShowing());

    std::vector<int> reactions;
    for (int i = 0; i < 40; ++i) {
        MoveTo(180 + i % 2, 150);
        reactions.push_back(head->GetPokeReaction());
        const int now = head->GetPokeReaction();
        Step(0.5f);
        MoveTo(181 - i % 2, 150);
        EXPECT_EQ(head->GetPokeReaction(), now) << "no second reaction within 2.5 s";
        Step(0.5f);
        Step(2.1f);  // now the cooldown of at most 3 s has run out
    }
    for (size_t i = 1; i < reactions.size(); ++i) EXPECT_NE(reactions[i], reactions[i - 1]);
    EXPECT_NE(reactions.front(), 0);
}

TEST_F(HeadControlTest, TheEyesStayOnTheirPathAndComeBackToTheMiddle) {
    PermanentStorage::SetLocalBool("first main menu enter", false);
    HeadControl* head = LoadHead();
    ASSERT_NE(head, nullptr);
    bool lookedAway = false;
    for (int frame = 0; frame < 4000; ++frame) {
        Update(0.05f);
        ASSERT_GE(head->GetEyePosition(), 0.0f);
        ASSERT_LE(head->GetEyePosition(), 1.0f);
        if (head->GetEyePosition() != 0.5f) lookedAway = true;
        if (head->GetIdleState() == 0) {
            EXPECT_EQ(head->GetEyePosition(), 0.5f) << "frame " << frame;
        }
    }
    EXPECT_TRUE(lookedAway);
    EXPECT_EQ(ReportLines(), Lines{});
}

// The face at rest tells the frame loop when it moves next, so a sleeping loop wakes for it: a
// step that stops short of the announced time changes nothing, one that reaches it moves the face
// (a moving face announces nothing: its frames change anyway). The greeting's wait is announced too.
TEST_F(HeadControlTest, TheFaceAtRestAnnouncesItsNextMove) {
    HeadControl* head = LoadHead();
    ASSERT_NE(head, nullptr);
    ComingChanges::TakeSoonest();
    Update(0.05f);
    EXPECT_NEAR(ComingChanges::TakeSoonest(), 1.95, 1e-4) << "the greeting";
    Step(4.0f);
    for (int move = 0; move < 5; ++move) {
        double announced = 0;
        for (int frame = 0; frame < 2000 && !(announced > 0.1 && announced < 100); ++frame) {
            ComingChanges::TakeSoonest();
            Update(0.05f);
            announced = ComingChanges::TakeSoonest();
        }
        ASSERT_TRUE(announced > 0.1 && announced < 100) << "move " << move;
        // As a sleeping loop's frames after waits (a frame counts for at most a second).
        for (double left = announced - 0.02; left > 1e-6; left -= 0.5) Update(float(std::min(left, 0.5)));
        EXPECT_NEAR(ComingChanges::TakeSoonest(), 0.02, 1e-3) << "moved before its time, move " << move;
        Update(0.03f);
        EXPECT_GT(ComingChanges::TakeSoonest(), 100) << "did not move when due, move " << move;
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

}  // namespace

// The check box does what it says where the desktop's screensaver can be the game's: a quit with
// the tick on makes it so, a quit with the tick taken off changes nothing. Without XScreenSaver
// the question does not offer it, and nothing is switched on for a new player.
struct TickCase {
    const char* name;
    bool xscreensaver;
    bool tickTakenOff;
    bool offered;
    bool chosen;
};

class HeadControlTickTest : public HeadControlTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(HeadControlTickTest, TheTickMakesTheTankTheScreensaverOnlyWhereTheDesktopCan) {
    const TickCase& c = GetParam();
    UseDesktop(c.xscreensaver);
    HeadControl* head = LoadHead();
    ASSERT_NE(head, nullptr);
    SendMessage("Head", "bye user ");
    EXPECT_EQ(head->GetGoodbye()->CheckBox() != NULL, c.offered);
    EXPECT_EQ(PermanentStorage::GetGlobalBoolOrDef("isScreensaverEnabled", false), c.offered);
    // What the check box does with its variable when the player takes the tick off.
    if (c.tickTakenOff) PermanentStorage::SetGlobalBool("isScreensaverEnabled", false);
    SendMessage("Head", "bye user yes");
    EXPECT_EQ(application.stops, 1);
    EXPECT_EQ(desktop->XScreenSaverSettings().empty(), !c.chosen) << desktop->XScreenSaverSettings();
    EXPECT_EQ(ReportLines(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(Desktops, HeadControlTickTest,
    ::testing::Values(TickCase{"XScreenSaverTheTickLeftOn", true, false, true, true},
        TickCase{"XScreenSaverTheTickTakenOff", true, true, true, false},
        TickCase{"NoXScreenSaver", false, false, false, false}),
    [](const ::testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });
