// The modal dialogs on the GUI harness: the fades and their states, the template protocol, what
// the dialog keeps from the controls behind it, the mask dialog's backdrop round its window, and
// content that asks for its own end while its call is running.
#include "gui/panels/PanelFixture.h"

#include "core/convert/Float.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/DeferredRelease.h"
#include "gui/dialogs/MaskModalDialogControl.h"
#include "gui/dialogs/ModalDialogControl.h"

#include <algorithm>

namespace {

// A dialog whose state the test can break: no message leads to a state outside the four.
class BrokenDialog : public ModalDialogControl {
public:
    using ModalDialogControl::ModalDialogControl;
    // ShowingState(state) converts the raw int without any range check, so a value such as 99 is
    // stored as a state that no branch of the dialog names, and the dialog's move and draw paths
    // must then handle an unknown state.
    void SetState(int state) { _showingState = ShowingState(state); }
};

// Each test builds its screen through LoadDialog, drives the dialog by messages to the receiver
// named "dialog", and checks what was drawn, journaled and reported.
class ModalDialogTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // mask and mask_invert share a size of 107 x 50, so their rectangles agree in width and
        // height; "other" is 50 x 50 and trips the size check when set as the inverted mask.
        AddTexture("card", 200, 100, [](int, int) { return 0xFFE0D0A0u; });
        AddTexture("mask", 107, 50, [](int, int) { return 0xFF000000u; });
        AddTexture("mask_invert", 107, 50, [](int, int) { return 0xFF000000u; });
        AddTexture("other", 50, 50, [](int, int) { return 0xFF000000u; });
        // SetUp runs before every test while the factory's registry persists between them, so the
        // type is registered only when it is absent.
        if (!ControlFactory::IsRegistered("BrokenDialog"))
            ControlFactory::RegisterControl("BrokenDialog", ControlFactory::Create<BrokenDialog>);
    }

    // The content: a card at (100, 100) from the dialog with a button probe on it, and a
    // template of it with a parameter in the button's name.
    static std::string Templates() {
        // The list sits at (100, 100) and the probe at (10, 10) within it, 50 x 20, so the button
        // covers screen x 110..160 and y 110..130; the clicks at (115, 115) land on it.
        const std::string card = "<FixedChildrenListControl>" + At(100, 100) + "<children>" + Picture("card", 0, 0) +
                                 Safe("[name]", 10, 10, 50, 20) + "</children></FixedChildrenListControl>";
        std::string fixed = card;
        // 6 is the length of "[name]": Box gets a fixed button name, while NamedBox keeps the
        // placeholder for a later defineText.
        fixed.replace(fixed.find("[name]"), 6, "button");
        return "<Template templateName=\"Box\">" + fixed + "</Template><Template templateName=\"NamedBox\">" + card +
               "</Template>";
    }
    // A screen: the templates, a probe behind everything, the dialog.
    void LoadDialog(const std::string& element, const std::string& times, const std::string& more = "") {
        // "below" fills the 800 x 600 screen and comes before the dialog, so the dialog, as the
        // later child, is drawn over it and is served input first; `more` lands inside the opening
        // tag as extra attributes.
        LoadScreen(Page(Templates() + Safe("below", 0, 0, 800, 600) + "<" + element + more + ">" +
                        "<messageReceiver name=\"dialog\"/><times " + times + "/></" + element + ">"));
    }
    // The reply is one of "invisible", "starting", "showing" or "hiding".
    std::string State() { return SendMessageReply("dialog", "get state"); }
};

TEST_F(ModalDialogTest, TheDialogFadesInWithItsBackdropShowsAndFadesOut) {
    LoadDialog("ModalDialogControl", "starting=\"0.5\" hiding=\"0.5\"");
    EXPECT_EQ(State(), "invisible");
    Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    SendMessage("dialog", "instantiate Box");
    // After 0.2 s and then 0.4 s the dialog is still short of its 0.5 s fade-in.
    Update(0.2f);
    EXPECT_EQ(State(), "starting");
    Update(0.2f);
    EXPECT_EQ(State(), "starting");
    Draw();
    const std::vector<DrawnQuad> fills = Fills();
    ASSERT_EQ(fills.size(), 1u);
    // At 0.4 / 0.5 = 0.8 through the fade, the backdrop's alpha of 100 becomes 80.
    EXPECT_NEAR(fills[0].alpha(), int(100 * 0.8f / 255 * 255), 1) << "100 x 0.8 / 255";
    EXPECT_EQ(fills[0].color & 0x00FFFFFFu, 0u) << "black";
    EXPECT_FLOAT_EQ(fills[0].left, 0);
    EXPECT_FLOAT_EQ(fills[0].right, 800);
    EXPECT_FLOAT_EQ(fills[0].top, 600);
    const std::vector<DrawnQuad> card = QuadsOf("card");
    ASSERT_EQ(card.size(), 1u);
    // 255 x 0.8 = 204.
    EXPECT_EQ(card[0].alpha(), 204) << "the content fades with the backdrop";
    EXPECT_FLOAT_EQ(card[0].left, 100);
    // At 0.6 s the fade-in is over, so the state turns to showing and the content is drawn at full
    // alpha.
    Update(0.2f);
    EXPECT_EQ(State(), "showing");
    EXPECT_EQ(DrawnOnce("card").alpha(), 255);

    SendMessage("dialog", "hide");
    EXPECT_EQ(State(), "hiding");
    Update(0.25f);
    // Halfway through the 0.5 s fade-out: 255 x 0.5 rounds to about 127.
    EXPECT_NEAR(DrawnOnce("card").alpha(), 127, 1);
    Update(0.25f);
    EXPECT_EQ(State(), "invisible");
    ModalDialogControl* dialog = Find<ModalDialogControl>("dialog");
    ASSERT_TRUE(dialog != nullptr);
    EXPECT_TRUE(dialog->GetContent() == NULL) << "the content goes at the end of the fade";
    Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ModalDialogTest, HidingDuringTheFadeInGoesOnFromTheSameRate) {
    LoadDialog("ModalDialogControl", "starting=\"0.5\" hiding=\"1.0\"");
    SendMessage("dialog", "instantiate Box");
    Update(0.1f);
    // After 0.1 s of a 0.5 s fade-in, the rate is 0.2, and 255 x 0.2 = 51.
    EXPECT_EQ(DrawnOnce("card").alpha(), 51) << "rate 0.2";
    SendMessage("dialog", "hide");
    EXPECT_EQ(State(), "hiding");
    // The fade-out takes over at the same rate instead of jumping to 1, so only 0.2 x 1.0 s = 0.2
    // s of it remain.
    EXPECT_NEAR(DrawnOnce("card").alpha(), 51, 1) << "still 0.2: 0.8 s of the fade-out are behind";
    Update(0.19f);
    EXPECT_EQ(State(), "hiding");
    // 0.19 s leaves the fade-out just short of its end, and 0.02 s more carries it past.
    Update(0.02f);
    EXPECT_EQ(State(), "invisible");

    LoadScreen(Page(""));  // the templates go with their screen
    // A fade-in of no time draws the content at full alpha at once and reaches showing on the
    // first update.
    LoadDialog("ModalDialogControl", "starting=\"0\" hiding=\"0.4\"");
    SendMessage("dialog", "instantiate Box");
    EXPECT_EQ(DrawnOnce("card").alpha(), 255) << "no fade-in";
    Update(0.01f);
    EXPECT_EQ(State(), "showing") << "from the first update";
    LoadScreen(Page(""));
    LoadDialog("ModalDialogControl", "starting=\"0\" hiding=\"0.4\"");
    SendMessage("dialog", "instantiate Box");
    SendMessage("dialog", "hide");
    // With no fade-in, a hide that comes before any update draws the content at alpha 0.
    EXPECT_EQ(DrawnOnce("card").alpha(), 0) << "the whole fade-out is behind";
    Update(0.01f);
    EXPECT_EQ(State(), "invisible");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ModalDialogTest, ACopyIsPreparedFilledAndBuiltAndTheSharedTemplateStaysAsItWas) {
    LoadDialog("ModalDialogControl", "starting=\"0\" hiding=\"0\"");
    // "template" only prepares a copy of the named template; the dialog stays invisible until
    // "create instance" builds it.
    SendMessage("dialog", "template NamedBox");
    SendMessage("dialog", "defineText [name] ok");
    EXPECT_EQ(State(), "invisible");
    SendMessage("dialog", "create instance");
    EXPECT_EQ(State(), "starting");
    Update(0.1f);
    Journal();
    Click(115, 115);
    // The probe behind the dialog receives the release but never the press.
    EXPECT_EQ(Presses(), (Lines{"ok press", "ok release inside", "below release"}));
    // The second round fills the same NamedBox with a different name, so it only works if the
    // first fill changed a copy and left the template's "[name]" in place.
    SendMessage("dialog", "clear");
    EXPECT_EQ(State(), "invisible");
    SendMessage("dialog", "template NamedBox");
    SendMessage("dialog", "defineText [name] again");
    SendMessage("dialog", "create instance");
    Update(0.1f);
    Journal();
    Click(115, 115);
    EXPECT_EQ(Presses(), (Lines{"again press", "again release inside", "below release"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ModalDialogTest, WhileShownNothingBehindTheDialogIsPressedHoveredOrTypedInto) {
    LoadDialog("ModalDialogControl", "starting=\"0\" hiding=\"0.5\"");
    SendMessage("dialog", "instantiate Box");
    Update(0.1f);
    ModalDialogControl* dialog = Find<ModalDialogControl>("dialog");
    ASSERT_TRUE(dialog != nullptr);
    Journal();
    MoveTo(500, 500);
    // The mouse at (500, 500) is off the content, yet the cursor stays normal because the dialog
    // takes the hover from "below".
    EXPECT_EQ(Cursor(), CursorPicture::Normal) << "the dialog took the hover";
    Press(500, 500);
    // A press away from the content is captured by the dialog itself, and the capture ends with
    // the release.
    EXPECT_EQ(dialog->GetMouseState(), ModalDialogControl::MOUSE_CAPTURED_BY_DIALOG);
    Release(500, 500);
    EXPECT_EQ(dialog->GetMouseState(), ModalDialogControl::MOUSE_NOT_CAPTURED);
    Key(13);
    Wheel(120);
    Lines below;
    // Only the "below " lines are kept; the release is the one thing expected to reach the control
    // behind.
    for (const std::string& line : Presses())
        if (line.compare(0, 6, "below ") == 0) below.push_back(line);
    EXPECT_EQ(below, (Lines{"below release"})) << "no press, key or wheel below";

    MoveTo(115, 115);
    EXPECT_EQ(Cursor(), CursorPicture::Active);
    Press(115, 115);
    // A press on the button is captured by a child of the dialog rather than by the dialog itself.
    EXPECT_EQ(dialog->GetMouseState(), ModalDialogControl::MOUSE_CAPTURED_BY_A_CHILD);
    Release(115, 115);
    EXPECT_EQ(dialog->GetMouseState(), ModalDialogControl::MOUSE_NOT_CAPTURED);
    EXPECT_EQ(Presses(), (Lines{"button press", "button release inside", "below release"}));

    // A press held on the content while the dialog starts hiding is carried over to the dialog.
    Press(115, 115);
    SendMessage("dialog", "hide");
    MoveTo(116, 116);
    // The move after the hide hands the held capture from the button to the dialog, so the button
    // never sees its release.
    EXPECT_EQ(dialog->GetMouseState(), ModalDialogControl::MOUSE_CAPTURED_BY_DIALOG);
    Release(116, 116);
    EXPECT_EQ(dialog->GetMouseState(), ModalDialogControl::MOUSE_NOT_CAPTURED);
    EXPECT_EQ(Presses(), (Lines{"button press", "below release"})) << "the button gets no release";
    // 0.6 s is past the 0.5 s fade-out, so the dialog is invisible and no longer stands in the
    // way.
    Update(0.6f);
    Click(300, 300);
    EXPECT_EQ(Presses(), (Lines{"below press", "below release inside"})) << "gone, the dialog blocks nothing";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A 107 x 50 window at 693:6 reaches the screen's right edge: the three rectangles right of it
// have no width and are not drawn.
TEST_F(ModalDialogTest, TheMaskDialogsBackdropLeavesAWindowRoundItsMask) {
    LoadDialog("MaskModalDialogControl", "starting=\"0\" hiding=\"0\"");
    SendMessage("dialog", "instantiate Box");
    SendMessage("dialog", "set mask to mask");
    SendMessage("dialog", "set invert mask to mask_invert");
    // The position is written as x:y; 693 + 107 = 800 and 6 + 50 = 56 give the window's edges.
    SendMessage("dialog", "set mask pos to 693:6");
    SendMessage("dialog", "set mask alpha to " + Float::ToStringExact(0.25f));
    Draw();
    struct Box {
        float left, bottom, right, top;
    } expected[] = {{0, 0, 693, 6}, {0, 6, 693, 56}, {0, 56, 693, 600}, {693, 0, 800, 6}, {693, 56, 800, 600}};
    const std::vector<DrawnQuad> fills = Fills();
    ASSERT_EQ(fills.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(fills[i].left, expected[i].left) << i;
        EXPECT_FLOAT_EQ(fills[i].bottom, expected[i].bottom) << i;
        EXPECT_FLOAT_EQ(fills[i].right, expected[i].right) << i;
        EXPECT_FLOAT_EQ(fills[i].top, expected[i].top) << i;
        // The mask alpha of 0.25 does not touch the backdrop, which keeps its alpha of 100.
        EXPECT_EQ(fills[i].alpha(), 100) << i;
    }
    const std::vector<DrawnQuad> mask = QuadsOf("mask"), invert = QuadsOf("mask_invert");
    ASSERT_EQ(mask.size(), 1u);
    ASSERT_EQ(invert.size(), 1u);
    EXPECT_FLOAT_EQ(mask[0].left, 693);
    EXPECT_FLOAT_EQ(mask[0].bottom, 6);
    // 0x64 is 100, so the mask is tinted with the backdrop's colour and alpha.
    EXPECT_EQ(mask[0].color, 0x64000000u) << "in the backdrop's black";
    // 100 x (1 - 0.25) = 75.
    EXPECT_NEAR(invert[0].alpha(), 75, 1) << "blended in by 1 - 0.25";

    SendMessage("dialog", "unset mask");
    Draw();
    // Without a mask the backdrop goes back to one fill over the whole screen.
    ASSERT_EQ(Fills().size(), 1u);
    EXPECT_FLOAT_EQ(Fills()[0].right, 800);
    EXPECT_TRUE(QuadsOf("mask").empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    SendMessage("dialog", "set mask to mask");
    // "other" is 50 x 50 against the mask's 107 x 50, so the size check is reported.
    SendMessage("dialog", "set invert mask to other");
    // A position with no colon is reported.
    SendMessage("dialog", "set mask pos to 693");
    // The mask dialog does not handle "clear", and the unknown message is reported.
    SendMessage("dialog", "clear");
    const Lines reported = ReportLines();
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[0], "Assertion failed: _maskInvert->GetRectangle().IsEqualToHW(_mask->GetRectangle())");
    EXPECT_EQ(reported[1], "Assertion failed: colonPos != std::string::npos");
    EXPECT_NE(reported[2].find("clear"), std::string::npos) << "the mask dialog has no \"clear\"";
}

TEST_F(ModalDialogTest, APreparedCopyThatIsNeverBuiltIsReportedWhenTheDialogGoes) {
    LoadDialog("ModalDialogControl", "starting=\"0\" hiding=\"0\"");
    SendMessage("dialog", "template Box");
    // A prepared copy that is never built is still held when the screen goes, and the dialog's
    // teardown reports it.
    LoadScreen(Page(""));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _currentTemplate == NULL"}));
}

// A fade-out of no time would draw at 0 / 0 until the next update; it draws nothing visible.
TEST_F(ModalDialogTest, AFadeOutOfNoTimeDrawsNothingVisibleBeforeItsUpdate) {
    LoadDialog("ModalDialogControl", "starting=\"0.5\" hiding=\"0\"");
    SendMessage("dialog", "instantiate Box");
    // 0.6 s passes the 0.5 s fade-in, so the dialog is showing when the hide comes.
    Update(0.6f);
    SendMessage("dialog", "hide");
    Draw();
    ASSERT_FALSE(DrawnQuads().empty());
    for (const DrawnQuad& quad : DrawnQuads()) EXPECT_EQ(quad.alpha(), 0) << quad.Describe();
    Update(0.01f);
    SendMessage("dialog", "instantiate Box");
    // 0.1 s into the fade-in, the rate is 0.2; the hide must still draw at 0 and not at that rate.
    Update(0.1f);
    SendMessage("dialog", "hide");  // during the fade-in
    Draw();
    for (const DrawnQuad& quad : DrawnQuads()) EXPECT_EQ(quad.alpha(), 0) << quad.Describe();
    Update(0.01f);
    EXPECT_EQ(State(), "invisible");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ModalDialogTest, ACreateWithoutACopyBuildsNothingAndAStateOfNoKindDrawsNothing) {
    LoadDialog("ModalDialogControl", "starting=\"0\" hiding=\"0\"");
    // With no prepared copy, the create is reported and builds nothing, and the dialog stays
    // invisible and draws nothing.
    SendMessage("dialog", "create instance");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _currentTemplate != NULL"}));
    EXPECT_EQ(State(), "invisible");
    Update(0.1f);
    Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    LoadScreen(Page(""));
    reports.Clear();

    LoadDialog("BrokenDialog", "starting=\"0\" hiding=\"0\"");
    auto* dialog = Find<BrokenDialog>("dialog");
    ASSERT_TRUE(dialog != nullptr);
    // 99 is outside every named state, and each of the move and draw passes reports it once.
    dialog->SetState(99);
    Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: false", "Assertion failed: false"}))
        << "the frame's move, the draw";
    // The dialog is put back into a named state before the screen goes.
    dialog->SetState(ModalDialogControl::STATE_INVISIBLE);
}

// The content's own button asks for its end at once, not posted, from inside its release (or a
// content control from inside its update): the dialog's content must outlive those calls, and
// the other children of the content still get theirs. Under the address sanitizer a content freed
// at once is a use after free. It goes only when the whole dispatch is over: after the control
// behind the dialog ("after", later in the event order) has had its share.
TEST_F(ModalDialogTest, ContentThatAsksForItsEndFromInsideItsCallOutlivesTheCall) {
    // Each case gives the message, whether it comes from a content update or from the close
    // button's release, and the reports and state expected once the dispatch is over.
    struct Case {
        const char* message;
        bool fromUpdate;
        Lines reports;
        const char* stateAfter;
    } cases[] = {
        {"clear", false, {"Assertion failed: !_isControlFlowInside"}, "invisible"},
        {"clear", true, {"Assertion failed: !_isControlFlowInside"}, "invisible"},
        {"instantiate Closing", false,
            {"Assertion failed: _rootControl == NULL", "Assertion failed: !_isControlFlowInside"}, "starting"},
        {"hide", false, {}, "hiding"},
    };
    // close is the last child, so it is served before a and b; b and a still have their calls to
    // come after close's release has sent the message.
    const std::string closing = "<Template templateName=\"Closing\"><FixedChildrenListControl>" + At(100, 100) +
                                "<children><Probe name=\"b\"/><Probe name=\"a\"/>" + Safe("close", 0, 0, 50, 20) +
                                "</children></FixedChildrenListControl></Template>";
    for (const Case& test : cases) {
        // "after" comes before the dialog in the page, so it is served after it in the same
        // dispatch.
        LoadScreen(Page(closing + "<Probe name=\"after\"/><ModalDialogControl><messageReceiver name=\"dialog\"/>"
                                  "<times starting=\"0\" hiding=\"0.5\"/></ModalDialogControl>"));
        SendMessage("dialog", "instantiate Closing");
        Update(0.1f);
        reports.Clear();
        const std::string message = test.message;
        bool sent = false;
        // The message is captured by value so the lambda holds its own copy. onUpdate is a static
        // hook that more than one probe's update may call, and the flag keeps it to one message
        // per case.
        auto sendOnce = [message, &sent] {
            if (sent) return;
            sent = true;
            SendMessage("dialog", message);
        };
        // Draining the journal here leaves the later call holding only this dispatch.
        Journal();
        if (test.fromUpdate) {
            ProbeControl::onUpdate = sendOnce;
            Update(0.1f);
            ProbeControl::onUpdate = nullptr;
        } else {
            ASSERT_TRUE(ProbeSafeControl::Find("close") != nullptr);
            ProbeSafeControl::Find("close")->onRelease = sendOnce;
            // The list is at (100, 100) and close is 50 x 20 at its origin, so (110, 110) falls
            // inside it.
            Click(110, 110);
        }
        const Lines journal = Journal();
        if (!test.fromUpdate) {
            EXPECT_NE(std::find(journal.begin(), journal.end(), "b up"), journal.end())
                << test.message << ": the content's last child gets its release";
        }
        const auto gone = std::find(journal.begin(), journal.end(), "b destroyed");
        if (std::string(test.stateAfter) == "hiding") {
            EXPECT_EQ(gone, journal.end()) << test.message << ": the content stays for the fade";
        } else {
            const auto lastAfter = std::find_if(journal.rbegin(), journal.rend(),
                [](const std::string& entry) { return entry.compare(0, 6, "after ") == 0; });
            ASSERT_NE(gone, journal.end()) << test.message;
            ASSERT_NE(lastAfter, journal.rend()) << test.message;
            // rend() - lastAfter - 1 turns the reverse iterator into a forward index. For example,
            // with 10 entries and the last "after" at index 6, lastAfter is rbegin() + 3, and 10 -
            // 3 - 1 = 6. The destruction must come after that index.
            EXPECT_GT(gone - journal.begin(), journal.rend() - lastAfter - 1)
                << test.message << ": the content went before the dispatch was over";
        }
        EXPECT_TRUE(sent) << test.message;
        // Whatever was held back during the dispatch has been freed by the time it returns.
        EXPECT_EQ(DeferredRelease::HeldCount(), 0u) << test.message << ": freed at the end of the dispatch";
        EXPECT_EQ(ReportLines(), test.reports) << test.message;
        EXPECT_EQ(State(), test.stateAfter) << test.message;
        reports.Clear();
    }
}

// The same with the dialog's own image button: its release sends "clear" at once, and the
// content's other child still gets the release after it.
TEST_F(ModalDialogTest, ADialogsOwnCloseButtonThatClearsAtOnceLeavesTheContentUntilTheDispatchEnds) {
    // The button's textures are the 200 x 100 card placed at (100, 100), so the click at (150,
    // 150) falls on it; b is the first child, so it is served after the button.
    LoadScreen(Page("<Template templateName=\"WithClose\"><FixedChildrenListControl>" + At(100, 100) +
                    "<children><Probe name=\"b\"/><MessageButtonControl><textures normalId=\"card\" "
                    "activeId=\"card\" pressedId=\"card\"/><sounds activeId=\"null\" pressedId=\"null\"/>"
                    "<message receiver=\"dialog\" value=\"clear\"/></MessageButtonControl></children>"
                    "</FixedChildrenListControl></Template>"
                    "<ModalDialogControl><messageReceiver name=\"dialog\"/><times starting=\"0\" hiding=\"0\"/>"
                    "</ModalDialogControl>"));
    SendMessage("dialog", "instantiate WithClose");
    Update(0.1f);
    Journal();
    Click(150, 150);
    const Lines journal = Journal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b up"), journal.end());
    // With a fade-out of no time, the "clear" sent from inside leaves the dialog invisible at
    // once.
    EXPECT_EQ(State(), "invisible");
    EXPECT_EQ(DeferredRelease::HeldCount(), 0u);
    // Only the clear from inside the button's release is reported.
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: !_isControlFlowInside"}));
}

}  // namespace
