// Every caption and label of the game's screens and templates, in both languages the game ships,
// laid out by the text control itself in the game's fonts: a text that stands on a picture of
// its panel (a button, a card, a coloured box) keeps kCaptionAir from the picture's left and right edges
// and stays between its top and bottom, and no two texts of one panel cover each other. A panel
// that begins with a card at its own origin (a dialog's) keeps its buttons and pictures on it. Texts
// whose place or words a template fills in when it is made are left to the tests of their own.
// In a round, the clock, the mode's name on its face, the money and the levels' items keep apart.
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
#include "engine/render/RenderDevice.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/text/StaticTextControl.h"

#include <dirent.h>
#include <tinyxml.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace PS = PermanentStorage;

namespace {

// The room a caption keeps from its picture's left and right edges: a button's round ends and a
// little of its face.
const int kCaptionAir = 12;

// The XML files below a folder of the run folder, by their paths from the run folder.
void ListXml(const std::string& folder, std::vector<std::string>& files) {
    DIR* dir = opendir((kGame + "/" + folder).c_str());
    if (dir == nullptr) return;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) names.push_back(entry->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (name == "." || name == "..") continue;
        const std::string path = folder + "/" + name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0)
            files.push_back(path);
        else if (name.find('.') == std::string::npos)
            ListXml(path, files);
    }
}

std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "x " << r.x << " to " << r.x + r.width << ", y " << r.y << " to " << r.y + r.height;
    return out.str();
}

// Whether the element or anything in it is filled in when a template is made ("[x]", "<_text_/>").
bool IsFilledIn(const XmlElement* element) {
    std::unique_ptr<TiXmlElement> copy(element->CreateTinyXmlElement());
    TiXmlPrinter printer;
    copy->Accept(&printer);
    const std::string all = printer.CStr();
    return all.find('[') != std::string::npos || all.find("<_") != std::string::npos;
}

// A plain position of the element's "position" child, (0, 0) when it has none; false when it is
// filled in.
bool PlainPosition(const ElementReader& element, Point& at) {
    const ElementReader position = element.FindChild("position");
    if (position && IsFilledIn(position.GetElement())) return false;
    at = position ? Point(position.GetIntOrDef("x", 0), position.GetIntOrDef("y", 0)) : Point(0, 0);
    return true;
}

// The picture an element of a panel draws at its position, and its size: a button's normal face,
// a still picture, a coloured box. False for anything else.
bool PictureBox(const ElementReader& element, Rect& box) {
    Point at;
    if (!PlainPosition(element, at)) return false;
    const std::string name = element.GetName();
    std::string texture;
    if (name == "ButtonWithEffectControl" || name == "MessageButtonControl" || name == "ControllableButtonControl") {
        texture = element.FindChild("textures").GetStringOrDef("normalId", "");
    } else if (name == "StaticTextureControl") {
        texture = element.FindChild("texture").GetStringOrDef("textureId", "");
    } else if (name == "ColorRectangleControl") {
        const ElementReader rectangle = element.FindChild("rectangle");
        if (!rectangle) return false;
        box = Rect(at.x, at.y, rectangle.GetIntOrDef("width", 0), rectangle.GetIntOrDef("height", 0));
        return box.width > 0 && box.height > 0;
    }
    if (texture.empty() || texture.find('[') != std::string::npos) return false;
    // Held while it is read: a picture loaded on demand knows its size only once it is used.
    const UsingPointer<Texture> picture(resourceManager.GetTexture(texture));
    if (picture == nullptr) return false;
    box = picture->GetRectangle().MovedTo(at.x, at.y);
    return true;
}

class CaptionFitTest : public GameInLocaleTest {
protected:
    void SetUp() override {
        GameInLocaleTest::SetUp();
        for (const char* file :
            {"CharacterResources.xml", "FrontResources.xml", "HiddenObjectResources.xml", "ShopItemResources.xml",
                "ChooseResources.xml", "CupResources.xml", "TankResources.xml", "ComfortResources.xml"})
            LoadGameResourceFile(file);
        for (const char* table :
            {"texts/Texts.xml", "texts/Front.xml", "texts/Shop.xml", "texts/HiddenObject.xml", "texts/Choose.xml"})
            resourceManager.LoadTexts(table);
    }

    // The box of the text the element makes, laid out by the control itself; false when it shows
    // nothing.
    bool TextBox(const ElementReader& element, Rect& box) {
        const ObjectSmartPointer<Control> control =
            ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(element.GetElement()), nullptr);
        auto* text = dynamic_cast<StaticTextControl*>(control.operator->());
        if (text == nullptr) return false;
        box = DrawnTextBox(*text);
        return box.width > 0;
    }

    // The faults of one panel: its texts against its pictures and against each other.
    void CheckPanel(const std::string& file, const ElementReader& children, std::vector<std::string>& faults) {
        struct Text {
            std::string words;
            Point anchor;
            Rect box;
        };
        std::vector<Text> texts;
        std::vector<Rect> pictures;
        // A card the panel begins with at its own origin is the ground its other pieces stand on.
        Rect ground;
        for (const ElementReader& child : children.GetChildren()) {
            Rect box;
            if (PictureBox(child, box)) {
                if (pictures.empty() && texts.empty() && box.x == 0 && box.y == 0 &&
                    child.GetName() == "StaticTextureControl")
                    ground = box;
                else if (ground.width > 0 && !ground.ContainsRect(box))
                    faults.push_back(file + ": a picture of the panel (" + Describe(box) + ") leaves its card (" +
                                     Describe(ground) + ")");
                pictures.push_back(box);
            }
            if (child.GetName() != "StaticTextControl" || IsFilledIn(child.GetElement())) continue;
            Point anchor;
            if (!PlainPosition(child, anchor) || !TextBox(child, box)) continue;
            const ElementReader line = child.FindChild("div").FindChild("line");
            std::string words = "(a text)";
            if (line && line.Has("resourceName"))
                words = resourceManager.GetString(line.GetString("resourceName"));
            else if (line)
                words = line.GetElement()->GetText();
            texts.push_back({words, anchor, box});
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            const Text& text = texts[i];
            for (const Rect& picture : pictures) {
                if (!picture.Contains(text.anchor.x, text.anchor.y)) continue;
                const Rect inner(picture.x + kCaptionAir, picture.y, picture.width - 2 * kCaptionAir, picture.height);
                if (!inner.ContainsRect(text.box))
                    faults.push_back(file + ": \"" + text.words + "\" (" + Describe(text.box) +
                                     ") leaves its picture (" + Describe(picture) + ")");
                break;
            }
            for (size_t j = i + 1; j < texts.size(); ++j)
                if (Overlap(text.box, texts[j].box))
                    faults.push_back(file + ": \"" + text.words + "\" and \"" + texts[j].words + "\" cover each other");
        }
    }
};

TEST_P(CaptionFitTest, EveryCaptionFitsItsPictureAndNoTwoTextsOfAPanelMeet) {
    std::vector<std::string> files;
    ListXml("screens", files);
    ListXml("templates", files);
    ASSERT_GT(files.size(), 20u);
    std::vector<std::string> faults;
    int panels = 0;
    for (const std::string& file : files) {
        const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(file));
        std::function<void(const ElementReader&)> walk = [&](const ElementReader& element) {
            if (!element) return;
            for (const ElementReader& child : element.GetChildren()) {
                if (child.GetName() == "children") {
                    CheckPanel(file, child, faults);
                    ++panels;
                }
                walk(child);
            }
        };
        walk(ElementReader(document->GetRoot()));
    }
    EXPECT_GT(panels, 50);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// The first element below `element`, depth first, named `name` whose attribute `attribute` is
// `value` (no attribute asked: any); an empty reader when there is none.
ElementReader FindElement(const ElementReader& element, const std::string& name, const std::string& attribute = "",
    const std::string& value = "") {
    for (const ElementReader& child : element.GetChildren()) {
        if (child.GetName() == name && child.GetStringOrDef(attribute, "") == value) return child;
        const ElementReader found = FindElement(child, name, attribute, value);
        if (found) return found;
    }
    return ElementReader();
}

// The round's corner: the clock, the mode's name on its face and the money beside it, laid out as
// the play screen places them, and the items of every level, which the player must be able to see.
TEST_P(CaptionFitTest, TheRoundsClockMoneyAndTargetsKeepApart) {
    const ObjectSmartPointer<XmlDocumentRead> play(new XmlDocumentRead("screens/hiddenobject/Play.xml"));
    const ElementReader root(play->GetRoot());
    const ElementReader clock = FindElement(root, "ISpyClockControl", "view", "small_icon");
    const ElementReader money = FindElement(root, "MoneyControl");
    ASSERT_TRUE(clock);
    Point clockAt, moneyAt;
    ASSERT_TRUE(PlainPosition(clock, clockAt));
    const ObjectSmartPointer<Texture> watch = resourceManager.GetTexture("ispy_watch");
    ASSERT_NE(watch, nullptr);
    const Rect watchBox = watch->GetRectangle();
    const Rect clockBox = watchBox.MovedTo(clockAt.x - watchBox.width / 2, clockAt.y - watchBox.height / 2);

    // The mode's name is written across the watch's pale face, seven tenths of its picture.
    RenderDevice& device = Render::device;
    const int face = watchBox.width * 7 / 10;
    for (const char* title : {"CollectorTitle", "DiverTitle", "GoldRushTitle", "DeepDivingTitle"}) {
        const std::string words = resourceManager.GetString(title);
        EXPECT_LE(device.GetFontStringWidth(words, "name_of_level"), face)
            << "\"" << words << "\" runs over the clock's face (" << face << " pixels across)";
    }

    // The money: its line centred on its position, standing on it. The statistics' time bonus
    // draws the clock swollen by up to 8 % about its middle, over the money line when the two
    // only just kept apart.
    ASSERT_TRUE(money);
    ASSERT_TRUE(PlainPosition(money, moneyAt));
    const std::string font = money.FindChild("options").GetString("font");
    const int moneyWidth = device.GetFontStringWidth(
        resourceManager.GetString("MoneyPrefix") + "99999" + resourceManager.GetString("MoneySuffix"), font);
    const Rect moneyBox(moneyAt.x - moneyWidth / 2, moneyAt.y, moneyWidth, device.GetFontHeight(font));
    const int swell = (watchBox.height * 8 + 199) / 200;
    const Rect swollen(clockBox.x - swell, clockBox.y - swell, clockBox.width + 2 * swell, clockBox.height + 2 * swell);
    EXPECT_FALSE(Overlap(moneyBox, swollen))
        << "the money (" << Describe(moneyBox) << ") is drawn over the swollen clock (" << Describe(swollen) << ")";
    EXPECT_GE(moneyBox.x, 0) << "the money leaves the window";
    EXPECT_LE(moneyBox.x + moneyBox.width, 800) << "the money leaves the window";
    EXPECT_LE(moneyBox.y + moneyBox.height, 600) << "the money leaves the window";

    // No item of a level lies under the clock (items are drawn centred, at most 48 pixels across).
    std::vector<std::string> levels;
    ListXml("local/" + GetParam() + "/hiddenobject", levels);
    ASSERT_GE(levels.size(), 9u);
    for (const std::string& level : levels) {
        const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(level));
        const ElementReader objects = ElementReader(document->GetRoot()).FindChild("objects");
        if (!objects) continue;
        for (const ElementReader& picture : objects.GetChildren()) {
            if (!picture.GetBoolOrDef("enabled", false)) continue;
            const Rect item(int(picture.GetFloatOrDef("x", 0)) - 24, int(picture.GetFloatOrDef("y", 0)) - 24, 48, 48);
            EXPECT_FALSE(Overlap(item, clockBox)) << level << ": \"" << picture.GetStringOrDef("objectId", "") << "\" ("
                                                  << Describe(item) << ") lies under the clock";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFitTest, ::testing::Values("English", "German"));

}  // namespace
