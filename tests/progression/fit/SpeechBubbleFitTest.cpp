// Every text the characters and the menu's head say stays inside the bubble it is said in, in
// both languages the game ships. The bubbles come from the game's screens and templates as they
// stand: each dialog control of a screen (the tank's advice, the round's, the tutorial with its
// skip question) with its panel picture and its message file, and the head's phrases with the
// quit question's check box. Each message is cut into lines as the game cuts it, in the game's
// own fonts, and each line is placed where the game draws it; the rim of the bubble is where its
// picture turns transparent on the line's row. A line may come no nearer the rim than kBubbleAir.
#include "progression/fit/GameInLocaleTest.h"
#include "progression/support/ProgressionGuiTest.h"
#include "progression/fit/FitBoxes.h"
#include "support/GameDir.h"

#include "gui/support/GameResources.h"
#include "gui/support/WorkingFolder.h"

#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/Locale.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/FixedChildrenListControl.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/inputs/CheckBoxControl.h"
#include "gui/templates/TemplateLib.h"
#include "gui/text/StaticTextControl.h"
#include "progression/characters/DialogMessage.h"
#include "progression/characters/DialogStage.h"
#include "progression/head/HeadPhrase.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace PS = PermanentStorage;

namespace {

// The room a line keeps from the bubble's outer edge: the rim's stroke and a little water.
const int kBubbleAir = 8;

struct Span {
    int left = 0, right = -1;  // opaque from left to right, inclusive; empty when right < left
};

// The opaque run of the picture's row y (y up from the bottom row) that holds x; mirrored
// pictures are read from the other side.
Span OpaqueSpanAt(const Texture& picture, int x, int y, bool mirrored) {
    const int width = picture.GetRectangle().width;
    const auto opaque = [&](int at) { return picture.IsOpaque(mirrored ? width - 1 - at : at, y); };
    Span span;
    if (!opaque(x)) return span;
    span.left = span.right = x;
    while (span.left > 0 && opaque(span.left - 1)) --span.left;
    while (span.right + 1 < width && opaque(span.right + 1)) ++span.right;
    return span;
}

// "" when the line's box (x from left, width wide, on picture row y) keeps kBubbleAir from the rim of
// the picture; else what is wrong.
std::string CheckInside(const Texture& picture, bool mirrored, int left, int width, int y, const std::string& line) {
    const int middle = left + width / 2;
    const int row = std::clamp(y, 0, picture.GetRectangle().height - 1);
    const Span span = OpaqueSpanAt(picture, std::clamp(middle, 0, picture.GetRectangle().width - 1), row, mirrored);
    if (left >= span.left + kBubbleAir && left + width <= span.right + 1 - kBubbleAir) return "";
    std::ostringstream out;
    out << "\"" << line << "\" spans x " << left << " to " << left + width << " on row " << y
        << "; the bubble is opaque from " << span.left << " to " << span.right << " there";
    return out.str();
}

// The elements of a tree, depth first.
void Walk(const ElementReader& element, const std::function<void(const ElementReader&)>& visit) {
    if (!element) return;
    visit(element);
    for (const ElementReader& child : element.GetChildren()) Walk(child, visit);
}

const Texture& Picture(const UsingPointer<Texture>& texture) { return *texture.operator->().operator->(); }

struct DialogOwner {
    std::string screen;
    ElementReader element;
};

class SpeechBubbleFitTest : public GameInLocaleTest {
protected:
    void SetUp() override {
        GameInLocaleTest::SetUp();
        LoadGameResourceFile("CharacterResources.xml");
        LoadGameResourceFile("FrontResources.xml");
        for (const char* table : {"texts/Texts.xml", "texts/Front.xml", "texts/Shop.xml", "texts/HiddenObject.xml"})
            resourceManager.LoadTexts(table);
        // What the markers of the messages show.
        PS::SetLocalString("Current Tank", "1");
    }
    void TearDown() override {
        _documents.clear();
        GameInLocaleTest::TearDown();
    }

    ElementReader Root(const std::string& path) {
        _documents.emplace_back(new XmlDocumentRead(path));
        return ElementReader(_documents.back()->GetRoot());
    }

    // The dialog controls of every screen of the game.
    std::vector<DialogOwner> DialogOwners() {
        std::vector<DialogOwner> owners;
        for (const char* screen :
            {"screens/tank/Tank.xml", "screens/characters/Characters.xml", "screens/hiddenobject/Play.xml"})
            Walk(Root(screen), [&](const ElementReader& element) {
                if (element.GetName() == "PersDialogControl" || element.GetName() == "TutorialControl")
                    owners.push_back({screen, element});
            });
        return owners;
    }

    // The faults of one message said on the picture: every line where the stage draws it.
    static void CheckMessage(const DialogMessage& message, const Texture& picture, const std::string& where,
        std::vector<std::string>& faults) {
        const bool mirrored = message.pers == "custo";
        const int shift = message.pers == "custo" ? DialogStage::TEXT_SHIFT
                                                  : (message.pers == "jenni" ? -DialogStage::TEXT_SHIFT : 0);
        const int x = picture.GetRectangle().width / 2 + shift;
        int y = message.height - 2 * Render::device.GetFontHeight(DIALOG_TEXT_FONT);
        // The stretched panel keeps its sides: a line above the picture's top is read on its
        // middle row.
        const auto row = [&](int lineY) { return std::min(lineY, picture.GetRectangle().height / 2); };
        const auto check = [&](const std::string& line, const char* font) {
            const int width = Render::device.GetFontStringWidth(line, font);
            const std::string fault = CheckInside(picture, mirrored, x - width / 2, width, row(y), line);
            if (!fault.empty()) faults.push_back(where + ": " + fault);
        };
        for (const std::string& line : message.textLines) {
            check(DialogStage::ReplaceMarkers(line), DIALOG_TEXT_FONT);
            y -= Render::device.GetFontHeight(DIALOG_TEXT_FONT);
        }
        y -= Render::device.GetFontHeight(DIALOG_TEXT_FONT);
        for (const std::string& line : message.descLines) {
            check(line, DIALOG_DESC_FONT);
            y -= Render::device.GetFontHeight(DIALOG_DESC_FONT);
        }
    }

private:
    std::vector<ObjectSmartPointer<XmlDocumentRead>> _documents;
};

TEST_P(SpeechBubbleFitTest, EveryMessageOfEveryDialogFitsItsBubble) {
    std::vector<std::string> faults;
    int messages = 0;
    for (const DialogOwner& owner : DialogOwners()) {
        const bool tutorial = owner.element.GetName() == "TutorialControl";
        const UsingPointer<Texture> panel(resourceManager.GetTexture(owner.element.GetString("panel")));
        ASSERT_NE(panel, nullptr) << owner.screen;
        std::string file = owner.element.GetString("file");
        bool changed = false;
        Locale::ReplaceParameter(file, "[locale]", GetParam(), changed);
        std::vector<ElementReader> elements = Root(file).GetChildren();
        if (tutorial) elements.push_back(owner.element.GetChild("cancelQuestion"));
        const int minHeight = panel->GetRectangle().height;
        for (const ElementReader& element : elements) {
            const DialogMessage message =
                tutorial ? ReadTutorialMessage(element, minHeight) : ReadDialogMessage(element, minHeight);
            const UsingPointer<Texture>& picture = message.panelPicture != nullptr ? message.panelPicture : panel;
            CheckMessage(message, Picture(picture), owner.screen + " " + file, faults);
            ++messages;
        }
    }
    EXPECT_GT(messages, 20) << "the dialogs of the tank, the round and the tutorial";
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// A character's bubble points its tail at the one who speaks: the panel is drawn mirrored for
// Custo, and its tail (the opaque pixels below the card's body, in its bottom rows) must lie on
// the side of the panel where the speaker's face stands.
TEST_P(SpeechBubbleFitTest, EveryBubblesTailPointsAtItsSpeaker) {
    for (const DialogOwner& owner : DialogOwners()) {
        const UsingPointer<Texture> panel(resourceManager.GetTexture(owner.element.GetString("panel")));
        ASSERT_NE(panel, nullptr) << owner.screen;
        const Texture& picture = Picture(panel);
        const int width = picture.GetRectangle().width;
        for (const char* pers : {"custo", "jenni"}) {
            const bool mirrored = std::string(pers) == "custo";
            long long sum = 0, count = 0;
            for (int y = 2; y < 12; ++y)
                for (int x = 0; x < width; ++x)
                    if (picture.IsOpaque(mirrored ? width - 1 - x : x, y)) {
                        sum += x;
                        ++count;
                    }
            ASSERT_GT(count, 0) << owner.screen << ": the panel has no tail below its body";
            const ElementReader speaker = owner.element.GetChild(pers);
            const int face = speaker.GetInt("x") + 60;  // the middle of the face's picture
            const bool tailLeft = sum / count < width / 2, speakerLeft = face < width / 2;
            EXPECT_EQ(tailLeft, speakerLeft) << owner.screen << ": " << pers << "'s bubble points its tail to the "
                                             << (tailLeft ? "left" : "right") << ", away from the face at x " << face;
        }
    }
}

// The head greets and asks on Quit from the left of its bubble; the question for a new player
// carries the screensaver check box and its label, which lie in the bubble too and cover neither
// each other nor the question.
TEST_P(SpeechBubbleFitTest, TheHeadsPhrasesAndTheQuitQuestionsCheckBoxFitTheirBubble) {
    if (!TemplateLib::HasTemplate("HeadGreeting")) LoadTemplate("templates/front/Menu.xml");
    std::vector<std::string> faults;
    for (const char* name : {"HeadGreeting", "HeadBye"}) {
        const ObjectSmartPointer<XmlElement> phrase = TemplateLib::CopyTemplate(name, true);
        ASSERT_NE(phrase, nullptr) << name;
        HeadPhrase head(ElementReader(phrase.operator->()), "Player");
        const bool question = std::string(name) == "HeadBye";
        if (question) {
            head.CheckBox() =
                ControlFactory::CreateControl(TemplateLib::GetTemplate("ScreensaverCheckboxTemplate"), nullptr);
            ASSERT_NE(head.CheckBox(), nullptr);
        }
        head.Start("Player");
        ASSERT_NE(head.GetPanelPicture(), nullptr) << name;
        const Texture& picture = Picture(head.GetPanelPicture());
        std::vector<Rect> boxes = head.GetLineBoxes();
        for (size_t i = 0; i < boxes.size(); ++i) {
            const std::string fault = CheckInside(
                picture, true, boxes[i].x, boxes[i].width, boxes[i].y + boxes[i].height / 2, head.GetLines()[i]);
            if (!fault.empty()) faults.push_back(std::string(name) + ": " + fault);
        }
        if (!question) continue;
        // The check box's picture and its label, in the phrase's frame.
        // (Built again from the template, as the list builds them.)
        std::vector<Rect> parts;
        std::vector<std::string> names;
        std::vector<ObjectSmartPointer<Control>> children;
        const ElementReader checkBoxList(TemplateLib::GetTemplate("ScreensaverCheckboxTemplate"));
        for (const ElementReader& element : checkBoxList.GetChild("children").GetChildren())
            children.push_back(
                ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(element.GetElement()), nullptr));
        for (const ObjectSmartPointer<Control>& child : children) {
            if (auto* text = dynamic_cast<StaticTextControl*>(child.operator->())) {
                parts.push_back(DrawnTextBox(*text));
                names.push_back("the check box's label");
            }
            if (auto* box = dynamic_cast<CheckBoxControl*>(child.operator->())) {
                const Point at = box->GetScreenPos();
                parts.push_back(box->GetHitRect().MovedTo(at.x + box->GetHitRect().x, at.y + box->GetHitRect().y));
                names.push_back("the check box");
            }
        }
        ASSERT_EQ(parts.size(), 2u) << "the check box and its label";
        for (size_t i = 0; i < parts.size(); ++i) {
            const std::string fault =
                CheckInside(picture, true, parts[i].x, parts[i].width, parts[i].y + parts[i].height / 2, names[i]);
            if (!fault.empty()) faults.push_back(std::string(name) + ": " + fault);
            for (size_t j = 0; j < boxes.size(); ++j)
                if (Overlap(parts[i], boxes[j]))
                    faults.push_back(std::string(name) + ": " + names[i] + " covers \"" + head.GetLines()[j] + "\"");
        }
        if (Overlap(parts[0], parts[1])) faults.push_back(std::string(name) + ": the check box covers its label");
    }
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Languages, SpeechBubbleFitTest, ::testing::Values("English", "German"));

}  // namespace
