// Every level of the run folder, in both languages, on the play screen as the player meets it: no
// item a player may have to find (a target of any mode, a seahorse) lies under anything the screen
// draws over the field at rest (the bottom panel with the target list, the clock, the hint
// vessel, the money), nor under the characters' panel with any of its messages. A target the
// player cannot see cannot be found.
#include "hiddenobject/support/PlayScreenFixture.h"

#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Locale.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/ControlContainer.h"
#include "hiddenobject/field/ISpyFieldControl.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"

#include <tinyxml.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace PS = PermanentStorage;

namespace {

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
    std::string what;
    bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    std::string Describe() const {
        return what + " at " + std::to_string(int(left)) + "," + std::to_string(int(bottom)) + " to " +
               std::to_string(int(right)) + "," + std::to_string(int(top));
    }
};

// The ids of the children of a file's root with the attribute given.
std::vector<std::string> Attributes(const std::string& file, const char* element, const char* attribute) {
    std::vector<std::string> values;
    TiXmlDocument document;
    if (!document.LoadFile(file)) return values;
    const TiXmlElement* root = document.RootElement();
    if (const TiXmlElement* list = root->FirstChildElement(element)) root = list;
    for (const TiXmlElement* child = root->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
        if (const char* value = child->Attribute(attribute)) values.push_back(value);
    return values;
}

class TargetsInSightTest : public PlayScreenFixture {
protected:
    struct Level {
        std::string locale, location, mode;
        std::string Name() const { return locale + " " + location + " " + mode; }
    };
    // Every level file of every location in both languages: the dive level (submersion and diver
    // play the same file), the collector's and the gold rush's.
    std::vector<Level> Levels() const {
        std::vector<Level> levels;
        for (const char* locale : {"English", "German"})
            for (const std::string& location : Attributes("hiddenobject/locations.xml", "LocationsList", "id"))
                for (const char* mode : {"submersion", "collector", "goldrush"})
                    levels.push_back({locale, location, mode});
        return levels;
    }
    // The level on the play screen, its welcome panel closed and the clock in its place; the
    // characters have said everything, so their panel stays away. The field, or nullptr.
    ISpyFieldControl* Play(const Level& level) {
        SetCurrentLocaleProvider([locale = level.locale] { return locale; });
        PS::SetGlobalString("temp:locale", level.locale);
        for (const std::string& id : Attributes("local/" + level.locale + "/dialogs/Play.xml", "", "id"))
            PS::SetLocalBool("Shown message [" + id + "]", true);
        PS::SetLocalInt("CurrentStage", 1);  // past the first level, before the hint lesson
        PS::SetLocalString("CurrentLocation", level.location);
        PS::SetLocalString("CurrentMode", level.mode);
        RunLuaString("PlayCurrentLevel('screens/hiddenobject/Pieces.xml')");
        PlayUntil([] { return IsReceiver("GameField"); }, 5.0f);
        PlayUntil([] { return SendMessageReply("Welcome ispy modal dialog", "get state") == "showing"; }, 4.0f);
        Click(400, 500);
        PlayUntil([] { return !IsReceiver("info panel clock"); }, 4.0f);
        // The clock flies from the welcome panel to its place.
        for (int i = 0; i < 30; ++i) Frame(0.1f);
        return Get<ISpyFieldControl>("GameField");
    }
    // Leaves the level as its end does: its pictures go.
    void Leave() {
        rootControlContainer = nullptr;
        Frame(0.1f);
        SendMessage("Locations", "Release");
    }
    // What the control draws alone, as a frame draws it.
    std::vector<DrawnQuad> DrawnBy(Control& control) {
        drawing.gpu->ClearRecord();
        RenderDevice& device = Render::device;
        device.BeginScene();
        device.Begin2D();
        device.SetAlphaBlend(true);
        device.SetBlendMode(BlendMode::Alpha);
        control.Draw();
        device.End2D();
        device.EndScene();
        return DrawnQuads();
    }
    static std::vector<Box> Boxes(const std::vector<DrawnQuad>& quads, const std::string& what) {
        std::vector<Box> boxes;
        for (const DrawnQuad& quad : quads)
            if (quad.alpha() > 0)
                boxes.push_back({quad.left, quad.bottom, quad.right, quad.top, what + " " + quad.Describe()});
        return boxes;
    }
    // What a frame of the play screen draws over the field: every draw but the field's own.
    std::vector<Box> FixedPanels(ISpyFieldControl& field) {
        std::set<gpu::TextureHandle> fieldTextures;
        for (const DrawnQuad& quad : DrawnBy(field)) fieldTextures.insert(quad.texture);
        Draw();
        std::vector<DrawnQuad> panels;
        for (const DrawnQuad& quad : DrawnQuads())
            if (fieldTextures.count(quad.texture) == 0) panels.push_back(quad);
        return Boxes(panels, "the panel");
    }
    // The box of the opaque pixels of every item a player may have to find: every enabled picture
    // (any of them may be a target) and every seahorse (a hint the player finds), as drawn.
    static std::vector<Box> Targets(ISpyFieldControl& field) {
        std::vector<Box> boxes;
        for (const ISpyItems::Item& item : field.GetItems()->GetItems()) {
            if (item->kind != ISpyItem::PICTURE || !(item->IsEnabled() || item->IsHint())) continue;
            const bool shown = item->_doShow;
            item->_doShow = true;
            const int reach = int(std::ceil(std::hypot(float(item->halfWidth) * std::fabs(item->_xZoom),
                                  float(item->halfHeight) * std::fabs(item->_yZoom)))) +
                              3;
            const int cx = int(item->position.GetX()), cy = int(item->position.GetY());
            Box box{1e9f, 1e9f, -1e9f, -1e9f, item->GetId()};
            for (int y = cy - reach; y <= cy + reach; ++y)
                for (int x = cx - reach; x <= cx + reach; ++x)
                    if (item->IsHitAt(Point(x, y))) {
                        box.left = std::min(box.left, float(x));
                        box.bottom = std::min(box.bottom, float(y));
                        box.right = std::max(box.right, float(x + 1));
                        box.top = std::max(box.top, float(y + 1));
                    }
            item->_doShow = shown;
            if (box.left <= box.right) boxes.push_back(box);
        }
        return boxes;
    }
    // The characters' panel with each of its messages, as it stands once shown: every box it draws.
    std::vector<Box> CharacterPanels(const std::string& locale) {
        std::vector<Box> boxes;
        auto* dialog = Get<Control>("ISpyPersDialog");
        if (dialog == nullptr) return boxes;
        for (const std::string& id : Attributes("local/" + locale + "/dialogs/Play.xml", "", "id")) {
            SendMessage("ISpyPersDialog", "show " + id);
            for (int i = 0; i < 15; ++i) Frame(0.1f);
            for (const Box& box : Boxes(DrawnBy(*dialog), "the characters' panel with \"" + id + "\""))
                boxes.push_back(box);
            SendMessage("ISpyPersDialog", "hide");
            for (int i = 0; i < 5; ++i) Frame(0.1f);
        }
        return boxes;
    }
    void ExpectNoneCovered(const Level& level, const std::vector<Box>& targets, const std::vector<Box>& covers) {
        for (const Box& target : targets)
            for (const Box& cover : covers)
                if (target.Overlaps(cover))
                    ADD_FAILURE() << level.Name() << ": " << target.Describe() << " lies under " << cover.Describe();
    }
};

TEST_F(TargetsInSightTest, NoFixedPanelOfThePlayScreenLiesOverATarget) {
    for (const Level& level : Levels()) {
        ISpyFieldControl* field = Play(level);
        ASSERT_NE(field, nullptr) << level.Name();
        const std::vector<Box> targets = Targets(*field);
        EXPECT_GE(targets.size(), 10u) << level.Name();
        ExpectNoneCovered(level, targets, FixedPanels(*field));
        Leave();
    }
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// The characters speak while the level's clock stands, at any moment of a round: their panel,
// wherever its message makes it reach, leaves every target in sight.
TEST_F(TargetsInSightTest, NoCharacterSpeaksOverATarget) {
    std::map<std::string, std::vector<Box>> panels;
    for (const Level& level : Levels()) {
        ISpyFieldControl* field = Play(level);
        ASSERT_NE(field, nullptr) << level.Name();
        if (panels.count(level.locale) == 0) panels[level.locale] = CharacterPanels(level.locale);
        EXPECT_FALSE(panels[level.locale].empty()) << level.Name();
        ExpectNoneCovered(level, Targets(*field), panels[level.locale]);
        Leave();
    }
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

}  // namespace
