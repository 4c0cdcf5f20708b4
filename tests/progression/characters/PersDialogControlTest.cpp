// The characters and their messages (the message height, the rectangles that let clicks through,
// the speech panel's mesh; the mouth, the voice and the face) and the character dialog panel:
// series of messages, closing, clicks and keys, the names of the player in the text.
#include "progression/characters/CharactersFixture.h"

#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/messages/MessageReceiver.h"
#include "progression/characters/DialogMessage.h"
#include "progression/characters/DialogStage.h"
#include "progression/characters/PersDialogControl.h"

#include <algorithm>
#include <set>

namespace {

// Fixture: it builds the character dialog screen from a message file and gives the first line of
// the message shown.
class PersDialogControlTest : public CharactersFixture {
protected:
    // Writes the messages to dialogs.xml and loads a screen with the dialog above the controls in
    // `below`. The dialog holds the two characters; the Next, Ok, Yes and No buttons all send to
    // "Buttons"; and a Hide element sends "persdialog is hidden" to GameField. The dialog is found
    // by its receiver name, and is null if it was not built, which tests check with ASSERT_NE.
    PersDialogControl* LoadDialog(const std::string& messages, float hidePause = 1.0f, const std::string& below = "") {
        const std::string file = MessageFile("dialogs.xml", messages);
        // The last child is on top: the dialog stands over what is below it.
        LoadScreen("<ControlContainer><FixedChildrenListControl><children>" + below +
                   "<PersDialogControl hidePause=\"" + std::to_string(hidePause) +
                   "\" panel=\"panel\" avatarBack=\"avatar_back\" x=\"100\" y=\"100\" file=\"" + file +
                   "\"><messageReceiver name=\"PersDialog\"/>" + Characters() +
                   Button("Next", 60, "Buttons", "next pressed") + Button("Ok", 60, "Buttons", "ok pressed") +
                   Button("Yes", 10, "Buttons", "yes") + Button("No", 110, "Buttons", "no") +
                   "<Hide receiver=\"GameField\" message=\"persdialog is hidden\"/></PersDialogControl>" +
                   "</children></FixedChildrenListControl></ControlContainer>");
        ObjectWeakPointer<MessageReceiver> receiver = MessageServer::GetReceiver("PersDialog");
        return receiver != NULL ? dynamic_cast<PersDialogControl*>(receiver.operator->()) : nullptr;
    }
    // A message spoken by custo; `more` is pasted in as raw attributes.
    static std::string Message(const std::string& id, const std::string& text, const std::string& more = "") {
        return "<m id=\"" + id + "\" pers=\"custo\" text=\"" + text + "\" " + more + "/>";
    }
    // The first text line of the message shown, "" when hidden.
    std::string Shown(const PersDialogControl& dialog) const {
        // Empty both while hidden and when the current message has no text lines.
        if (dialog.IsHidden() || dialog.GetCurrent().textLines.empty()) return "";
        return dialog.GetCurrent().textLines.front();
    }
};

// One element read from a text, kept with its document.
struct ParsedElement {
    // Parses the text into a document owned by the smart pointer, so the root element stays valid
    // for as long as a reader made from it is used.
    explicit ParsedElement(const std::string& text)
        : document(new XmlDocumentRead(text.data(), text.data() + text.size())) {}
    ElementReader Reader() const { return ElementReader(document->GetRoot()); }
    ObjectSmartPointer<XmlDocumentRead> document;
};

// h is the height of one text line and h2 the height of one description line. Each message gets
// its one text line plus a line more (2h), then 70 for button room or 15 without. Button room is
// given to a dialog with no rectangle or one rectangle, a tutorial with one rectangle, and a
// tutorial question. A tutorial without a rectangle and any message with two rectangles get 15. A
// description adds h2 + h, an empty one adds nothing, and minHeight 500 raises the result to 500.
TEST_F(PersDialogControlTest, TheHeightLeavesALineMoreTheDescriptionAndTheButtonsRoom) {
    const int h = TextHeight();
    const int h2 = DescHeight();
    const std::string rect = "<transparent x=\"0\" y=\"0\" width=\"5\" height=\"5\"/>";
    struct Case {
        const char* what;
        std::string element;
        bool tutorial;
        int minHeight;
        int expected;
    } cases[] = {
        {"dialog, no rectangle", "<m pers='custo' text='Hi'/>", false, 0, 2 * h + 70},
        {"tutorial, no rectangle", "<m text='Hi'/>", true, 0, 2 * h + 15},
        {"tutorial, one rectangle", "<m text='Hi'>" + rect + "</m>", true, 0, 2 * h + 70},
        {"dialog, one rectangle", "<m pers='custo' text='Hi'>" + rect + "</m>", false, 0, 2 * h + 70},
        {"tutorial, two rectangles", "<m text='Hi'>" + rect + rect + "</m>", true, 0, 2 * h + 15},
        {"dialog, two rectangles", "<m pers='jenni' text='Hi'>" + rect + rect + "</m>", false, 0, 2 * h + 15},
        {"tutorial question", "<m text='Hi' twoButton='true'/>", true, 0, 2 * h + 70},
        {"a description", "<m text='Hi' desc='Look'/>", true, 0, 2 * h + h2 + h + 15},
        {"an empty description", "<m text='Hi' desc=''/>", true, 0, 2 * h + 15},
        {"the panel's height at least", "<m text='Hi'/>", true, 500, 500},
    };
    for (const Case& c : cases) {
        const ParsedElement element(c.element);
        const DialogMessage message = c.tutorial ? ReadTutorialMessage(element.Reader(), c.minHeight)
                                                 : ReadDialogMessage(element.Reader(), c.minHeight);
        EXPECT_EQ(message.height, c.expected) << c.what;
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(PersDialogControlTest, EveryElementFromTheFirstTransparentOnIsARectangle) {
    const ParsedElement element(
        "<m text='Hi' arrow='arrow_right' x='300' y='200'><OnClose receiver='A' message='b'/>"
        "<transparent x='1' y='2' width='3' height='4'/><other x='5' y='6' width='7' height='8'/></m>");
    const DialogMessage message = ReadTutorialMessage(element.Reader(), 0);
    ASSERT_EQ(message.transparentRects.size(), 2u);
    EXPECT_EQ(message.transparentRects[1].x, 5);
    EXPECT_EQ(message.transparentRects[1].height, 8);
    // A tutorial message has no speaker: "None". Its arrow is read from the arrow attribute with
    // angle 0 and x 300.
    EXPECT_EQ(message.pers, "None");
    ASSERT_TRUE(message.arrow != NULL);
    EXPECT_EQ(message.arrow->GetAngle(), 0.0f);
    EXPECT_EQ(message.arrow->GetX(), 300);
}

TEST_F(PersDialogControlTest, CustosPanelIsMirroredAndEitherSpeakersTopRowStandsAtTheHeight) {
    PersDialogControl* dialog = LoadDialog(Message("a", "Hi") + "<m id='b' pers='jenni' text='Hi'/>");
    ASSERT_NE(dialog, nullptr);
    for (const char* id : {"a", "b"}) {
        const DialogMessage& message = dialog->GetMessages().at(id);
        TextureMesh& mesh = *message.panel.operator->();
        const bool mirrored = message.pers == "custo";
        // Custo's panel is mirrored: mesh point (0, 0) lies at 200, the panel texture's width,
        // while jenni's lies at 0.
        EXPECT_EQ(mesh.GetPosition(0, 0).GetX(), mirrored ? 200.0f : 0.0f) << id;
        // Point (0, 6) lies at the message height and (1, 5) lies one sixth of the 120-high panel
        // texture below it, while (1, 4) keeps its grid place: only these top points are moved to
        // fit the height.
        EXPECT_EQ(mesh.GetPosition(0, 6).GetY(), float(message.height)) << id;
        EXPECT_EQ(mesh.GetPosition(1, 5).GetY(), float(message.height - 120 / 6)) << id;
        EXPECT_EQ(mesh.GetPosition(1, 4).GetY(), mesh.GetGridPoint(1, 4).GetY()) << id;
    }
}

TEST_F(PersDialogControlTest, TheVoicesLoudnessOpensTheMouth) {
    PersDialogControl* dialog = LoadDialog(Message("a", "Hi", "sound='voice'"));
    ASSERT_NE(dialog, nullptr);
    const std::string path = dir.File("voice.ogg");
    // The recording audio reports a 2 s track at this path, so the voice has a length.
    audio.lengths[path] = 2.0;
    Sound::soundSystem.AddTrack("voice", "voice", path);
    Pers& custo = *dialog->Speaker("custo");
    // Each pair is a loudness and the mouth picture expected: 0.6 gives mouth 1, while 1.0 and 3.0
    // both give mouth 2, so louder than 1.0 opens the mouth no further.
    for (const auto& c : {std::make_pair(0.6f, 1), std::make_pair(1.0f, 2), std::make_pair(3.0f, 2)}) {
        audio.spectrumLevel = (c.first + 1e-4f) / 127.0f;  // 127 equal bins, clear of rounding
        SendMessage("PersDialog", "show a");
        Frame(0.25f);  // the voice starts when the speaker is first drawn
        // One more frame after the voice has started lets the mouth follow the loudness.
        Frame(0.0625f);
        EXPECT_EQ(custo.GetQueuedMouth(), custo.GetMouthPicture(c.second)) << c.first;
    }
}

TEST_F(PersDialogControlTest, TheVoiceSpeaksAtTheSoundVolumeAndLowersTheMusicForItsLength) {
    PersDialogControl* dialog = LoadDialog(Message("a", "Hi", "sound='voice'"));
    ASSERT_NE(dialog, nullptr);
    const std::string path = dir.File("voice.ogg");
    audio.lengths[path] = 2.0;
    Sound::soundSystem.AddTrack("voice", "voice", path);
    PermanentStorage::SetLocalFloat("Sound Volume", 0.625f);
    SendMessage("PersDialog", "show a");
    Frame(0.125f);
    // The first 0.125 s are the pause before the message, in which custo is not drawn and the
    // voice has not started.
    EXPECT_FALSE(dialog->Speaker("custo")->IsVoiceStarted());  // the speaker is not drawn yet
    Frame(0.125f);
    const platform::RecordingAudio::ChannelState& channel = audio.channels[audio.StreamOf(path)];
    EXPECT_TRUE(channel.playing);
    // The stored volume of 0.625 reaches the channel as 0.63.
    EXPECT_FLOAT_EQ(channel.volume, 0.63f);
    // The music is lowered to 0.4 for 2.2 s: the 2 s voice plus 0.2. The speaker talks for exactly
    // the track's 2 s.
    EXPECT_FLOAT_EQ(Sound::soundSystem.GetLowVolumeTime(), 2.2f);
    EXPECT_FLOAT_EQ(Sound::soundSystem.GetLowVolumeLevel(), 0.4f);
    EXPECT_FLOAT_EQ(dialog->Speaker("custo")->GetTalkTimeLeft(), 2.0f);
    // Any message stops it.
    SendMessage("PersDialog", "hide");
    // "hide" is enough to stop the voice's channel at once.
    EXPECT_FALSE(audio.channels[audio.StreamOf(path)].playing);
}

TEST_F(PersDialogControlTest, WithoutAVoiceTheMouthMovesInBurstsForFiveToTwelveSeconds) {
    PersDialogControl* dialog = LoadDialog(Message("a", "Hi"));
    ASSERT_NE(dialog, nullptr);
    Pers& custo = *dialog->Speaker("custo");
    SendMessage("PersDialog", "show a");
    // Without a voice the talk time is drawn at random between 5 and 12 s. The fixture's fixed
    // seed keeps it the same on every run.
    const float talk = custo.GetTalkTimeLeft();
    EXPECT_GE(talk, 5.0f);
    EXPECT_LT(talk, 12.0f);
    // Within a burst of 0.5 s the step runs 0 .. 6; between bursts the mouth is closed.
    std::set<int> steps;
    bool closed = false;
    float t = 0.0f;
    // Frames of 1/32 s until the talk ends, with 13 s as an upper bound in case it never does.
    while (custo.IsTalking() && t < 13.0f) {
        Frame(0.03125f);
        t += 0.03125f;
        steps.insert(custo.GetMouthStep());
        // A closed mouth counts only away from the first 0.6 s and the last 0.5 s, so it must come
        // from a gap between bursts.
        closed = closed || (custo.GetMouthStep() == -1 && t < talk - 0.5f && t > 0.6f);
    }
    EXPECT_EQ(steps, (std::set<int>{-1, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(closed);
    // Talking stops within 0.1 s after the drawn talk time, and then no mouth is left queued.
    EXPECT_GE(t, talk);
    EXPECT_LT(t, talk + 0.1f);
    EXPECT_EQ(custo.GetQueuedMouth(), nullptr);
}

TEST_F(PersDialogControlTest, WithSoundOffTheUtteranceEndsAtTheNextFrame) {
    PersDialogControl* dialog = LoadDialog(Message("a", "Hi", "sound='voice'"));
    ASSERT_NE(dialog, nullptr);
    audio.failingCalls.insert("GetLength");  // what a switched-off sound system answers: -1
    Sound::soundSystem.AddTrack("voice", "voice", dir.File("voice.ogg"));
    SendMessage("PersDialog", "show a");
    Frame(0.25f);
    // With no usable length the speaker still starts talking when first drawn, and stops on the
    // next frame.
    EXPECT_TRUE(dialog->Speaker("custo")->IsTalking());
    Frame(0.0625f);
    EXPECT_FALSE(dialog->Speaker("custo")->IsTalking());
}

TEST_F(PersDialogControlTest, AnEmotionTheSpeakerLacksIsReportedOnceAndTheFaceStays) {
    PersDialogControl* dialog =
        LoadDialog(Message("a", "Hi", "emotion='wink'") + Message("b", "Hi", "emotion='angry'") +
                   Message("c", "Hi", "emotion='angry'"));
    ASSERT_NE(dialog, nullptr);
    Pers& custo = *dialog->Speaker("custo");
    // Before any message the face is "usual".
    EXPECT_EQ(custo.GetEmotion(), custo.GetEmotionPicture("usual"));
    SendMessage("PersDialog", "show a");
    EXPECT_EQ(custo.GetEmotion(), custo.GetEmotionPicture("wink"));
    SendMessage("PersDialog", "show b");
    SendMessage("PersDialog", "show c");
    // "angry" is unknown to custo: the face keeps the last emotion it could show. The second
    // "angry" message adds no report.
    EXPECT_EQ(custo.GetEmotion(), custo.GetEmotionPicture("wink"));
    EXPECT_EQ(reports.Count(), 1u);
    Step(0.5f);
    EXPECT_TRUE(Drew("face_wink"));
    // Drawing the face afterwards raises no further report.
    EXPECT_EQ(reports.Count(), 1u);
}

TEST_F(PersDialogControlTest, ASeriesShowsItsMembersInTurnAndThenHides) {
    ProbeReceiver& field = Receiver("GameField");
    PersDialogControl* dialog = LoadDialog(Message("tip1", "one") + Message("tip2", "two"));
    ASSERT_NE(dialog, nullptr);
    for (int round = 0; round < 2; ++round) {
        // "show tip*" begins the series tip1, tip2. In the first round further "show tip*"
        // messages advance it, in the second "next" does; after the last member the dialog hides
        // and the series counter returns to 0.
        SendMessage("PersDialog", "show tip*");
        EXPECT_EQ(Shown(*dialog), "one");
        if (round == 0) {
            SendMessage("PersDialog", "show tip*");
        } else {
            SendMessage("PersDialog", "next");
        }
        EXPECT_EQ(Shown(*dialog), "two");
        SendMessage("PersDialog", round == 0 ? "show tip*" : "next");
        EXPECT_TRUE(dialog->IsHidden());
        EXPECT_EQ(dialog->GetSeriesCounter(), 0);
        // The fade must end before the dialog tells GameField, so each round waits 0.5 s.
        Step(0.5f);
    }
    // Each hide, once faded, tells the screen.
    EXPECT_EQ(field.received, (Lines{"persdialog is hidden", "persdialog is hidden"}));
    // A hide while already hidden sends no further message.
    SendMessage("PersDialog", "hide");
    Step(0.5f);
    EXPECT_EQ(field.received.size(), 2u);
}

TEST_F(PersDialogControlTest, NextOnAFullIdClosesUnlessTheNextMemberExists) {
    PersDialogControl* dialog =
        LoadDialog(Message("megapokazateli", "cups") + Message("advice", "a", "") + Message("advic1", "b"));
    ASSERT_NE(dialog, nullptr);
    // After "megapokazateli" there is no message to follow, so "next" hides the dialog.
    SendMessage("PersDialog", "show megapokazateli");
    EXPECT_EQ(Shown(*dialog), "cups");
    SendMessage("PersDialog", "next");
    EXPECT_TRUE(dialog->IsHidden());
    Step(0.5f);
    SendMessage("PersDialog", "show advice");
    // After "advice", "next" shows the message with id "advic1".
    SendMessage("PersDialog", "next");
    EXPECT_EQ(Shown(*dialog), "b");
    // An unknown id changes nothing.
    SendMessage("PersDialog", "show nothing");
    EXPECT_EQ(Shown(*dialog), "b");
}

TEST_F(PersDialogControlTest, AClickAdvancesOnlyAfterThePauseAndStillPressesTheButton) {
    ProbeReceiver& buttons = Receiver("Buttons");
    ProbeReceiver& onClose = Receiver("Closing");
    PersDialogControl* dialog = LoadDialog(Message("tip1", "one", "") + Message("tip2", "two") +
                                           "<m id='tip3' pers='custo' text='three'><OnClose receiver='Closing' "
                                           "message='closed'/></m>");
    ASSERT_NE(dialog, nullptr);
    SendMessage("PersDialog", "show tip*");
    // The default hide pause is 1 s. A click 0.5 s in presses the button but does not advance,
    // while 1.25 s in it does.
    Step(0.5f);
    // The Next button of custo's panel: 60 + 25 to the right of the avatar origin (100, 100).
    Click(195, 115);
    EXPECT_EQ(buttons.received, Lines{"next pressed"});
    EXPECT_EQ(Shown(*dialog), "one");
    Step(0.75f);
    Click(195, 115);
    EXPECT_EQ(buttons.received, (Lines{"next pressed", "next pressed"}));
    EXPECT_EQ(Shown(*dialog), "two");
    Step(1.5f);
    Click(600, 500);  // anywhere on the panel's screen
    // Once the pause is over, a click anywhere advances.
    EXPECT_EQ(Shown(*dialog), "three");
    Step(1.5f);
    Click(600, 500);
    // A click on the last member hides the dialog and sends that message's OnClose.
    EXPECT_TRUE(dialog->IsHidden());
    EXPECT_EQ(onClose.received, Lines{"closed"});
}

TEST_F(PersDialogControlTest, AClickInATransparentRectangleReachesTheControlBelow) {
    PersDialogControl* dialog =
        LoadDialog("<m id='a' pers='custo' text='Hi'><transparent x='500' y='400' width='100' height='100'/></m>", 0.0f,
            "<ProbeSafe name='below'><size width='800' height='600'/></ProbeSafe>");
    ASSERT_NE(dialog, nullptr);
    SendMessage("PersDialog", "show a");
    Step(0.5f);
    // Inside the rectangle at (500, 400)-(600, 500), the click goes to the control below and the
    // dialog stays open.
    Click(550, 450);
    EXPECT_FALSE(dialog->IsHidden());
    const Lines& journal = ProbeControl::journal;
    EXPECT_NE(std::find(journal.begin(), journal.end(), "below press"), journal.end());
    // Outside it, the click closes the one-message dialog.
    Click(450, 450);
    EXPECT_TRUE(dialog->IsHidden());
}

TEST_F(PersDialogControlTest, EnterAndSpacePressTheMessagesButton) {
    ProbeReceiver& buttons = Receiver("Buttons");
    PersDialogControl* dialog = LoadDialog(
        Message("a", "Hi") + Message("q", "Sure?", "twoButton='true'") + Message("o", "Ok", "singleOk='true'"));
    ASSERT_NE(dialog, nullptr);
    // Key 13 is Enter and 32 is Space.
    Key(13);
    EXPECT_EQ(buttons.received, Lines{});  // hidden: the key is not the panel's
    for (const char* id : {"a", "q", "o"}) {
        SendMessage("PersDialog", std::string("show ") + id);
        Key(13);
        Key(32);
    }
    // Both keys press the Next button of the plain message and of the question alike; a singleOk
    // message's keys press Ok.
    EXPECT_EQ(buttons.received,
        (Lines{"next pressed", "next pressed", "next pressed", "next pressed", "ok pressed", "ok pressed"}));
}

TEST_F(PersDialogControlTest, TheLaterOfTwoMessagesWithOneIdIsShown) {
    // Both messages carry id "a"; the later one in the file wins.
    PersDialogControl* dialog = LoadDialog(Message("a", "first") + Message("a", "second"));
    ASSERT_NE(dialog, nullptr);
    SendMessage("PersDialog", "show a");
    EXPECT_EQ(Shown(*dialog), "second");
}

TEST_F(PersDialogControlTest, MarkersBetweenHashSignsShowThePlayersStrings) {
    PermanentStorage::SetLocalString("Fish", "guppy");
    PermanentStorage::SetLocalString("Tank", "reef");
    // Each name between two hash signs is replaced by the stored string, as often as it occurs. A
    // lone "#" with no closing sign is kept as it is.
    const std::string line = DialogStage::ReplaceMarkers("Feed #Fish# in #Tank#, #Fish#! #open");
    EXPECT_EQ(line, "Feed guppy in reef, guppy! #open");
}

TEST_F(PersDialogControlTest, NextBeforeAnyMessageIsReportedAndChangesNothing) {
    PersDialogControl* dialog = LoadDialog(Message("a1", "Hi"));
    ASSERT_NE(dialog, nullptr);
    // With nothing shown there is nothing to advance: one report, and the dialog stays hidden with
    // an empty current id.
    SendMessage("PersDialog", "next");
    EXPECT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(dialog->IsHidden());
    EXPECT_EQ(dialog->GetCurrentId(), "");
}

TEST_F(PersDialogControlTest, TheSpeakerSlidesInWhileThePanelGrowsAndFadesIn) {
    PersDialogControl* dialog = LoadDialog(Message("tip1", "Hi") + Message("tip2", "Ho"));
    ASSERT_NE(dialog, nullptr);
    SendMessage("PersDialog", "show tip*");
    // The first 0.125 s are the pause before the message, so nothing is drawn yet.
    Frame(0.125f);
    EXPECT_FALSE(Drew("panel"));  // the pause before the message
    Frame(0.125f);
    ASSERT_TRUE(Drew("face_usual"));
    const DrawnQuad appearing = Quad("face_usual");
    EXPECT_LT(appearing.alpha(), 255);
    // At 0.25 s the face is drawn half faded, left of its resting x of 40 (100 - 60).
    EXPECT_LT(appearing.left, 100 - 60);  // custo comes from the left
    Step(0.5f);
    EXPECT_EQ(Quad("face_usual").alpha(), 255);
    EXPECT_EQ(Quad("face_usual").left, 100 - 60);
    // At rest the face is opaque at 40, and the avatar back sits at its offset of -5: 95.
    EXPECT_EQ(Quad("avatar_back").left, 100 - 5);
    // The same speaker again: the face stays put while the panels cross.
    SendMessage("PersDialog", "next");
    // tip2 has the same speaker as tip1, so the face does not slide in again.
    EXPECT_FALSE(dialog->IsSpeakerChanged());
    Frame(0.125f);
    EXPECT_EQ(Quad("face_usual").left, 100 - 60);
}

// A broken dialog file, as a modded game could bring it: each fault is reported with the file, the
// element and the attribute, and the dialog still shows its sound messages and closes.
TEST_F(PersDialogControlTest, EachFaultIsReportedWhereItIsAndTheDialogGoesOn) {
    struct Case {
        const char* name;
        std::string broken;  // the second message of the file
        Lines fragments;     // each in one report or its location line
    };
    // The broken message is the second m, so every location names m[2].
    const std::string at = "element messages/m[2], attribute ";
    const Case cases[] = {
        {"no speaker", "<m id=\"b\" text=\"two\"/>", {at + "\"pers\" is missing"}},
        {"no text", "<m id=\"b\" pers=\"custo\"/>", {at + "\"textResource\" is missing"}},
        {"a pause of no number", Message("b", "two", "pause=\"long\""), {at + "\"pause\"", "not a number"}},
        {"a switch of no kind", Message("b", "two", "twoButton=\"perhaps\""), {at + "\"twoButton\""}},
        {"a rectangle beyond any",
            "<m id=\"b\" pers=\"custo\" text=\"two\"><transparent x=\"0\" y=\"0\" width=\"99999999999\" "
            "height=\"10\"/></m>",
            {"element messages/m[2]/transparent, attribute \"width\""}},
        {"an unclosed element", "<m id=\"b\" pers=\"custo\" text=\"two\">", {"dialogs.xml"}},
    };
    // Each case loads a fresh screen with one broken message between two good ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearReports();
        PersDialogControl* dialog = LoadDialog(Message("a", "one") + c.broken + Message("c", "three"));
        ASSERT_NE(dialog, nullptr);
        SendMessage("PersDialog", "show b");
        Step(0.5f);
        SendMessage("PersDialog", "hide");
        Step(0.5f);
        // Whatever b did, "a" must still show and the dialog must still hide.
        SendMessage("PersDialog", "show a");
        EXPECT_EQ(Shown(*dialog), "one");
        SendMessage("PersDialog", "hide");
        Step(0.5f);
        for (const std::string& fragment : c.fragments)
            EXPECT_TRUE(Said(fragment)) << fragment << "\n"
                                        << testing::PrintToString(ReportLines()) << "\n"
                                        << testing::PrintToString(lines.Texts());
        // Every case's reports name the dialog file's full path.
        EXPECT_TRUE(Said(dir.File("dialogs.xml")));
    }
}

// A dialog file named by an absolute path (a downloaded screen's) is refused at its attribute: the
// report names the screen's file, the element and the attribute, and the panel shows nothing.
TEST_F(PersDialogControlTest, ARefusedDialogFileIsReportedWhereTheScreenNamesIt) {
    // A valid dialogs.xml does exist in the folder, so a refusal can only come from the path
    // itself.
    MessageFile("dialogs.xml", Message("a", "A"));
    // An absolute path, and a relative one that climbs out with "..".
    for (const char* file : {"/etc/dialogs.xml", "local/[locale]/../../../etc/dialogs.xml"}) {
        SCOPED_TRACE(file);
        ClearReports();
        const std::string screen = dir.Write("dialog_screen.xml",
            std::string(
                "<ControlContainer><PersDialogControl hidePause=\"1\" panel=\"panel\" avatarBack=\"avatar_back\" "
                "x=\"100\" y=\"100\" file=\"") +
                file + "\"><messageReceiver name=\"PersDialog\"/>" + Characters() +
                Button("Next", 60, "Buttons", "next pressed") + Button("Yes", 10, "Buttons", "yes") +
                Button("No", 110, "Buttons", "no") + "</PersDialogControl></ControlContainer>");
        LoadScreenFile(screen);
        EXPECT_TRUE(Said("and is not read")) << testing::PrintToString(ReportLines());
        // The location is given in the screen's own file, at the PersDialogControl's "file"
        // attribute.
        EXPECT_TRUE(Said("In " + screen + ", element ControlContainer/PersDialogControl, attribute \"file\""))
            << testing::PrintToString(lines.Texts());
    }
    // Clears the reports left by the last case.
    ClearReports();
}

}  // namespace
