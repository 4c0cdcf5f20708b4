// The tutorial: where a player starts and resumes, going on and ending, the Skip question, the
// messages the game sends (a message waiting for its screen, the arrows, repeating), clicks that
// pass through, and what it tells the shop and the log.
#include "progression/characters/CharactersFixture.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/storage/PermanentStorage.h"
#include "core/storage/StoredNumberBounds.h"
#include "core/messages/MessageReceiver.h"
#include "progression/characters/TutorialControl.h"

#include <algorithm>
#include <map>

namespace PS = PermanentStorage;

namespace {

using State = FadeState::State;

// Each test writes a tutorial file of numbered messages, loads a screen with one TutorialControl
// under the receiver "Tutorial", and reads back its current text; the stored "Current tutorial
// messages" and "inTutorial" set before loading decide where it starts.
class TutorialControlTest : public CharactersFixture {
protected:
    // Messages 0 .. count-1 ("m0", "m1", ...), the extra attributes and children given by number.
    TutorialControl* LoadTutorial(
        int count, const std::map<int, std::string>& extra = {}, const std::string& below = "") {
        std::string messages;
        for (int i = 0; i < count; ++i) {
            const auto more = extra.find(i);
            const std::string body = more != extra.end() ? more->second : "";
            // A body holding '<' is taken as child elements and goes inside the <m> element; any
            // other body is spliced in as extra attributes. For example {2, "newScreen=\"true\""}
            // gives message 2 an attribute, while Rect(0) gives it a transparent child.
            const bool children = body.find('<') != std::string::npos;
            // Every third message (i = 2, 5, ...) is spoken by "jenni" and the rest by "custo";
            // the text is "m" plus the index, so message 1 reads "m1".
            messages += "<m msg=\"" + std::to_string(i) + "\" pers=\"" + (i % 3 == 2 ? "jenni" : "custo") +
                        "\" text=\"m" + std::to_string(i) + "\" " + (children ? "" : body) + ">" +
                        (children ? body : "") + "</m>";
        }
        const std::string file = MessageFile("tutorial.xml", messages);
        // The `below` markup is placed before the tutorial in the same list, so clicks the
        // tutorial lets pass land on it. Next sends "next pressed" to "Buttons", Yes sends "next",
        // and both No and Skip send "cancel" to "Tutorial".
        LoadScreen(
            "<ControlContainer><FixedChildrenListControl><children>" + below +
            "<TutorialControl panel=\"panel\" "
            "avatarBack=\"avatar_back\" x=\"100\" y=\"100\" stateVariable=\"inTutorial\" file=\"" +
            file +
            "\"><messageReceiver name=\"Tutorial\"/>"
            "<sandArrow x=\"400\" y=\"300\" arrow=\"arrow_right\"/>"
            "<cancelQuestion pers=\"jenni\" text=\"Skip it?\" twoButton=\"true\"/>" +
            Characters() + Button("Next", 60, "Buttons", "next pressed") + Button("Yes", 10, "Tutorial", "next") +
            Button("No", 110, "Tutorial", "cancel") +
            "<Skip x=\"700\" y=\"20\" normal=\"btn\" active=\"btn\" pressed=\"btn\" receiver=\"Tutorial\" "
            "onPressedMsg=\"cancel\"/></TutorialControl></children></FixedChildrenListControl></ControlContainer>");
        // This is null when no receiver named "Tutorial" exists after loading, so each test
        // asserts it before use.
        ObjectWeakPointer<MessageReceiver> receiver = MessageServer::GetReceiver("Tutorial");
        return receiver != NULL ? dynamic_cast<TutorialControl*>(receiver.operator->()) : nullptr;
    }
    // Gives the first text line of the current message, or "" when it has none; while the Skip
    // question shows, that is the question's text.
    static std::string Text(const TutorialControl& tutorial) {
        const DialogMessage& current = tutorial.GetCurrent();
        return current.textLines.empty() ? "" : current.textLines.front();
    }
    // Gives a 50 by 50 transparent rectangle at (x, 0) to use as a message's child; the tests
    // check how the number of these decides the buttons and which clicks pass.
    static std::string Rect(int x) {
        return "<transparent x=\"" + std::to_string(x) + "\" y=\"0\" width=\"50\" height=\"50\"/>";
    }
};

TEST_F(TutorialControlTest, AFreshPlayerStartsAtTheFirstMessageAfterItsPause) {
    TutorialControl* tutorial = LoadTutorial(3, {{0, "pause=\"0.5\""}});
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(ReportLines(), Lines{});
    EXPECT_TRUE(PS::GetLocalBool("inTutorial"));
    EXPECT_EQ(PS::GetLocalInt("Current tutorial messages"), 0);
    EXPECT_EQ(Text(*tutorial), "m0");
    Step(0.5f, 0.125f);
    EXPECT_FALSE(Drew("panel"));
    EXPECT_EQ(PlayedSamples(), Lines{});
    Step(0.25f, 0.125f);  // 0.15 + 0.5 s in, it appears
    EXPECT_TRUE(Drew("panel"));
    EXPECT_EQ(PlayedSamples(), Lines{"hint_show"});
    // On the first message Skip stays hidden; only after "next" does it start fading in.
    EXPECT_EQ(tutorial->GetSkipState(), State::Hidden);
    SendMessage("Tutorial", "next");
    EXPECT_EQ(Text(*tutorial), "m1");
    EXPECT_EQ(tutorial->GetSkipState(), State::FadingIn);
    Step(0.5f, 0.125f);
    EXPECT_EQ(tutorial->GetSkipState(), State::Shown);
    EXPECT_TRUE(Drew("btn"));
    // A player who comes back resumes there, with Skip.
    tutorial = LoadTutorial(3);
    EXPECT_EQ(Text(*tutorial), "m1");
    EXPECT_EQ(tutorial->GetSkipState(), State::FadingIn);
}

TEST_F(TutorialControlTest, NextOnTheLastMessageEndsTheTutorial) {
    // Starting at index 1 of a two-message file puts the tutorial on its last message.
    PS::SetLocalInt("Current tutorial messages", 1);
    TutorialControl* tutorial = LoadTutorial(2);
    ASSERT_NE(tutorial, nullptr);
    Step(0.5f, 0.125f);
    SendMessage("Tutorial", "next");
    EXPECT_FALSE(PS::GetLocalBool("inTutorial"));
    EXPECT_EQ(tutorial->GetSkipState(), State::FadingOut);
    Frame(0.125f);
    EXPECT_TRUE(Drew("panel"));  // the last message leaves
    Step(0.5f, 0.125f);
    // Once the fade has run, not a single quad is drawn.
    EXPECT_EQ(DrawnQuads().size(), 0u);
    // Once off, "hide" does nothing and clicks pass.
    SendMessage("Tutorial", "hide");
    Step(0.5f, 0.125f);
    EXPECT_EQ(DrawnQuads().size(), 0u);
    EXPECT_FALSE(tutorial->HitTest());
}

// "hide" while the tutorial runs fades the panel and Skip out over 0.3 s; the tutorial goes on
// running at the same message, drawn again once "clear" starts it over.
TEST_F(TutorialControlTest, HideWhileRunningFadesThePanelOutAndKeepsItsPlace) {
    PS::SetLocalInt("Current tutorial messages", 1);
    TutorialControl* tutorial = LoadTutorial(3);
    ASSERT_NE(tutorial, nullptr);
    Step(0.5f, 0.125f);
    const int full = Quad("panel").alpha();
    ASSERT_GT(full, 250);
    ASSERT_TRUE(Drew("btn"));
    SendMessage("Tutorial", "hide");
    EXPECT_EQ(tutorial->GetSkipState(), State::FadingOut);
    Frame(0.125f);
    // The fade is linear over 0.3 s: after 0.125 s alpha is about full × 0.58, and after 0.25 s
    // about full × 0.17, within 2.
    EXPECT_NEAR(Quad("panel").alpha(), full * (1.0f - 0.125f / 0.3f), 2);
    Frame(0.125f);
    EXPECT_NEAR(Quad("panel").alpha(), full * (1.0f - 0.25f / 0.3f), 2);
    Step(0.25f, 0.125f);
    EXPECT_TRUE(tutorial->IsHidden());
    EXPECT_EQ(DrawnQuads().size(), 0u);
    Step(1.0f, 0.125f);
    EXPECT_EQ(DrawnQuads().size(), 0u);
    EXPECT_TRUE(PS::GetLocalBool("inTutorial"));
    EXPECT_EQ(PS::GetLocalInt("Current tutorial messages"), 1);
    EXPECT_EQ(Text(*tutorial), "m1");
    // "clear" messages these two receivers (see ClearStartsAgainAndResetsTheShop), so probes are
    // registered for them first.
    Receiver("New Shop");
    Receiver("Over shop screen");
    SendMessage("Tutorial", "clear");
    Step(0.5f, 0.125f);
    EXPECT_FALSE(tutorial->IsHidden());
    EXPECT_TRUE(Drew("panel"));
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(TutorialControlTest, CancelAsksCancelAgainReturnsAndConfirmingEndsAndHides) {
    PS::SetLocalInt("Current tutorial messages", 1);
    PS::SetGlobalBool("betaLog", true);
    TutorialControl* tutorial = LoadTutorial(4);
    ASSERT_NE(tutorial, nullptr);
    Step(0.5f, 0.125f);
    // The first cancel swaps in the cancelQuestion's text and hides Skip; a second cancel while
    // the question shows goes back to the message.
    SendMessage("Tutorial", "cancel");
    EXPECT_TRUE(tutorial->IsQuestionShowing());
    EXPECT_EQ(Text(*tutorial), "Skip it?");
    EXPECT_EQ(tutorial->GetSkipState(), State::Hidden);
    SendMessage("Tutorial", "cancel");
    EXPECT_FALSE(tutorial->IsQuestionShowing());
    EXPECT_EQ(Text(*tutorial), "m1");
    Step(0.5f, 0.125f);
    SendMessage("Tutorial", "cancel");
    Step(0.5f, 0.125f);
    // The question's Yes button (jenni's panel: 25 left of the avatar origin) sends "next".
    Click(100 - 25 + 10 + 5, 115);
    EXPECT_FALSE(PS::GetLocalBool("inTutorial"));
    // Confirming the skip ends the tutorial but leaves the stored number at 1, and the log names
    // the message that was skipped.
    EXPECT_EQ(PS::GetLocalInt("Current tutorial messages"), 1);
    Step(0.5f, 0.125f);
    EXPECT_TRUE(tutorial->IsHidden());
    EXPECT_EQ(DrawnQuads().size(), 0u);
    EXPECT_NE(LogText().find("Skip Tutorial: m1"), std::string::npos);
}

TEST_F(TutorialControlTest, AMessageForANewScreenWaitsForShowDelayed) {
    PS::SetLocalInt("Current tutorial messages", 1);
    TutorialControl* tutorial = LoadTutorial(3, {{2, "newScreen=\"true\""}});
    ASSERT_NE(tutorial, nullptr);
    Step(0.5f, 0.125f);
    // Message 2 carries newScreen, so after "next" its text is current but no show timer runs and
    // nothing is drawn, even a second later; only "show delayed" brings it up.
    SendMessage("Tutorial", "next");
    EXPECT_EQ(Text(*tutorial), "m2");
    Step(1.0f, 0.125f);
    EXPECT_FALSE(tutorial->HasShowTimer());
    EXPECT_FALSE(Drew("panel"));
    SendMessage("Tutorial", "show delayed");
    Step(0.5f, 0.125f);
    EXPECT_TRUE(Drew("panel"));
}

TEST_F(TutorialControlTest, ButtonsFollowTheRectanglesAndClicksPassWhileAnItemIsPlaced) {
    const std::string below = "<ProbeSafe name='below'><size width='800' height='600'/></ProbeSafe>";
    PS::SetLocalInt("Current tutorial messages", 1);
    TutorialControl* tutorial = LoadTutorial(3, {{1, Rect(0)}, {2, Rect(0) + Rect(600)}}, below);
    ASSERT_NE(tutorial, nullptr);
    ProbeReceiver& buttons = Receiver("Buttons");
    Step(0.5f, 0.125f);
    // One rectangle: the Next button, at 60 + 25 right of the avatar origin.
    EXPECT_TRUE(Drew("btn"));
    // x 195 = 100 + 60 + 25 + 10, which is 10 px into the Next button.
    Click(195, 115);
    EXPECT_EQ(buttons.received, Lines{"next pressed"});
    SendMessage("Tutorial", "next");
    Step(0.5f, 0.125f);
    // Two: no button of its own (Skip is the only one left), and a click elsewhere does nothing.
    int drawnButtons = 0;
    for (const DrawnQuad& quad : DrawnQuads()) drawnButtons += TextureName(quad.texture) == "btn" ? 1 : 0;
    EXPECT_EQ(drawnButtons, 1);
    ProbeControl::journal.clear();
    // (300, 300) lies outside both rectangles, so the tutorial takes the click: the text stays
    // "m2" and "below" gets no press.
    Click(300, 300);
    EXPECT_EQ(Text(*tutorial), "m2");
    EXPECT_EQ(std::count(ProbeControl::journal.begin(), ProbeControl::journal.end(), "below press"), 0);
    Click(620, 20);  // in a rectangle
    EXPECT_EQ(std::count(ProbeControl::journal.begin(), ProbeControl::journal.end(), "below press"), 1);
    // With "inItemBuy" set, the same click outside the rectangles goes through to "below".
    PS::SetLocalBool("inItemBuy", true);
    Click(300, 300);
    EXPECT_EQ(std::count(ProbeControl::journal.begin(), ProbeControl::journal.end(), "below press"), 2);
}

// A tutorial that shows nothing takes no click: switched off, or with a stored number past the
// end of its file (a longer tutorial of another language) while it still counts as running.
TEST_F(TutorialControlTest, ATutorialThatShowsNothingLetsEveryClickThrough) {
    const std::string below = "<ProbeSafe name='below'><size width='800' height='600'/></ProbeSafe>";
    const struct {
        const char* what;
        bool running;
        int number;
    } cases[] = {{"switched off", false, 0}, {"past its last message", true, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PS::SetLocalBool("inTutorial", c.running);
        PS::SetLocalInt("Current tutorial messages", c.number);
        ASSERT_NE(LoadTutorial(3, {}, below), nullptr);
        Step(0.5f, 0.125f);
        EXPECT_FALSE(Drew("panel"));
        ProbeControl::journal.clear();
        Click(300, 300);
        // In each case exactly one press reaches "below".
        EXPECT_EQ(std::count(ProbeControl::journal.begin(), ProbeControl::journal.end(), "below press"), 1);
    }
}

// A save's absurd number is held where the store hands it out, and the next step counts on from
// there: the step used to overflow the int.
TEST_F(TutorialControlTest, AnAbsurdStoredNumberIsHeldAndTheNextStepEndsTheTutorial) {
    // Registering the player progress bounds makes the store clamp "Current tutorial messages" to
    // 0 .. 1000, so the control reads 1000 and a report names the stored value.
    PlayerProgress::RegisterBounds();
    PS::SetLocalBool("inTutorial", true);
    PS::SetLocalInt("Current tutorial messages", 2147483647);
    TutorialControl* tutorial = LoadTutorial(3);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->GetCurrentNumber(), 1000);
    EXPECT_TRUE(reports.Contains("attribute \"value\" = 2147483647 lies outside 0 .. 1000"));
    reports.Clear();
    // From 1000 in a three-message file, "next" stores 3, the message count, and switches
    // "inTutorial" off.
    SendMessage("Tutorial", "next");
    EXPECT_EQ(PS::GetLocalInt("Current tutorial messages"), 3);
    EXPECT_FALSE(PS::GetLocalBool("inTutorial"));
    StoredNumberBounds::Clear();
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(TutorialControlTest, TheGameMovesTheArrowsAndRepeatsAStep) {
    PS::SetLocalInt("Current tutorial messages", 1);
    TutorialControl* tutorial = LoadTutorial(4, {{1, "arrow=\"arrow_right\" x=\"300\" y=\"300\""}});
    ASSERT_NE(tutorial, nullptr);
    Step(0.5f, 0.125f);
    EXPECT_TRUE(Drew("arrow_right"));
    // "change arrow" fades out the message's own arrow and fades in the sandArrow declared on the
    // control at (400, 300).
    SendMessage("Tutorial", "change arrow");
    EXPECT_EQ(tutorial->GetMessageArrowState(), State::FadingOut);
    EXPECT_EQ(tutorial->GetSandArrowState(), State::FadingIn);
    Step(0.5f, 0.125f);
    EXPECT_EQ(tutorial->GetSandArrowState(), State::Shown);
    // "next delayed" moves to m2 without starting a show timer and fades the sand arrow out.
    SendMessage("Tutorial", "next delayed");
    EXPECT_EQ(Text(*tutorial), "m2");
    EXPECT_FALSE(tutorial->HasShowTimer());
    EXPECT_EQ(tutorial->GetSandArrowState(), State::FadingOut);
    // "repeat from 1" sets both the stored number and the current message back to 1 and fades that
    // message's arrow in again; it is still fading after 1 s and shown after 2 s.
    SendMessage("Tutorial", "repeat from 1");
    EXPECT_EQ(PS::GetLocalInt("Current tutorial messages"), 1);
    EXPECT_EQ(Text(*tutorial), "m1");
    EXPECT_EQ(tutorial->GetMessageArrowState(), State::FadingIn);
    Step(1.0f, 0.125f);
    EXPECT_EQ(tutorial->GetMessageArrowState(), State::FadingIn);  // it waits 1.5 s
    Step(1.0f, 0.125f);
    EXPECT_EQ(tutorial->GetMessageArrowState(), State::Shown);
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(TutorialControlTest, StepsOutsideTheListAreReportedAndIgnored) {
    PS::SetLocalInt("Current tutorial messages", 2);
    TutorialControl* tutorial = LoadTutorial(3);
    ASSERT_NE(tutorial, nullptr);
    // A negative, non-numeric, past-the-end (3 of three messages) or empty index each give exactly
    // one report. "next delayed" on the last message (index 2) also gives one. None of them moves
    // the stored number or the text.
    for (const char* message : {"repeat from -1", "repeat from x", "repeat from 3", "repeat from ", "next delayed"}) {
        reports.Clear();
        SendMessage("Tutorial", message);
        EXPECT_EQ(reports.Count(), 1u) << message;
        EXPECT_EQ(PS::GetLocalInt("Current tutorial messages"), 2) << message;
        EXPECT_EQ(Text(*tutorial), "m2") << message;
    }
}

TEST_F(TutorialControlTest, ClearStartsAgainAndResetsTheShop) {
    ProbeReceiver& shop = Receiver("New Shop");
    ProbeReceiver& over = Receiver("Over shop screen");
    PS::SetLocalInt("Current tutorial messages", 2);
    // Even with the tutorial switched off, "clear" turns it back on at message 0, sets the shop to
    // tab 1 and clears the over-shop list; the panel is drawn one frame later.
    PS::SetLocalBool("inTutorial", false);
    TutorialControl* tutorial = LoadTutorial(3);
    ASSERT_NE(tutorial, nullptr);
    SendMessage("Tutorial", "clear");
    EXPECT_TRUE(PS::GetLocalBool("inTutorial"));
    EXPECT_EQ(PS::GetLocalInt("Current tutorial messages"), 0);
    EXPECT_EQ(Text(*tutorial), "m0");
    EXPECT_EQ(shop.received, Lines{"set tab 1"});
    EXPECT_EQ(over.received, Lines{"clear children list"});
    Frame(0.125f);
    EXPECT_TRUE(Drew("panel"));
}

// The characters' own page has no shop: starting again there resets nothing and reports nothing.
TEST_F(TutorialControlTest, ClearWithoutAShopOnTheScreenStartsAgainQuietly) {
    PS::SetLocalInt("Current tutorial messages", 2);
    TutorialControl* tutorial = LoadTutorial(3);
    ASSERT_NE(tutorial, nullptr);
    reports.Clear();
    SendMessage("Tutorial", "clear");
    EXPECT_EQ(PS::GetLocalInt("Current tutorial messages"), 0);
    EXPECT_EQ(Text(*tutorial), "m0");
    // Gtest builds the streamed message only when the check fails, so front() is read only from a
    // non-empty list.
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TutorialControlTest, TheLogHearsTheEndWhenBetaLogIsOn) {
    PS::SetGlobalBool("betaLog", true);
    PS::SetLocalInt("Current tutorial messages", 1);
    LoadTutorial(2);
    // From the last of two messages, "next" ends the tutorial, and with the global "betaLog" on
    // the log records "Tutorial: All".
    SendMessage("Tutorial", "next");
    EXPECT_NE(LogText().find("Tutorial: All"), std::string::npos);
}

}  // namespace
