// The run folder's tank choice screen with the start files' script functions, as the shop opens
// it after tank 1 won its Silver cup: the cup is presented, book 2 breaks its lock, and a click on
// it flies it out into tank 2.
#include "aquarium/support/TankTest.h"

#include "animation/particles/EffectLibrary.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Locale.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/support/GameResources.h"
#include "gui/support/WorkingFolder.h"
#include "gui/templates/TemplateLib.h"
#include "progression/ProgressionRegistration.h"
#include "progression/choose/ChooseControl.h"
#include "support/GameDir.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace {

// The logical rectangle (800 x 600, y up) that the draws through a perspective (the screen's 3-D
// items) centred within `near` of the point cover: their vertices through the world, view and
// projection of their draw. Empty (a negative width) when there are none.
struct Span {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    float Width() const { return right - left; }
    void Add(const Span& other) {
        left = std::min(left, other.left);
        right = std::max(right, other.right);
        bottom = std::min(bottom, other.bottom);
        top = std::max(top, other.top);
    }
};
Span PerspectiveDrawsAround(const gpu::RecordingGpuDevice& device, float x, float y, float near) {
    Span span;
    for (const gpu::RecordingGpuDevice::DrawCall& draw : device.Draws()) {
        const Matrix4& projection = draw.state.Transform(gpu::TransformKind::Projection);
        if (projection._34 == 0.0f) continue;  // a flat draw
        const Matrix4 all = Matrix4::Multiply(Matrix4::Multiply(draw.state.Transform(gpu::TransformKind::World),
                                                  draw.state.Transform(gpu::TransformKind::View)),
            projection);
        Span one;
        for (const gpu::Vertex& v : draw.vertices) {
            float out[3], w = 1.0f;
            all.TransformPoint(v.x, v.y, v.z, out, &w);
            if (w <= 0.0f) continue;
            const float sx = (out[0] / w + 1.0f) * 400.0f, sy = (out[1] / w + 1.0f) * 300.0f;
            one.Add(Span{sx, sx, sy, sy});
        }
        if (one.Width() >= 0.0f && std::abs((one.left + one.right) / 2.0f - x) < near &&
            std::abs((one.bottom + one.top) / 2.0f - y) < near)
            span.Add(one);
    }
    return span;
}

class ChooseTankScreenTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        // Once per program, which the front screens' tests share.
        if (ControlFactory::IsPlaceholder("ChooseControl")) RegisterProgressionControls();
        _folder = std::make_unique<WorkingFolder>(kGame);
        LoadTankTemplates();
        // The tank screen's tests of this program may have loaded it.
        if (!TemplateLib::HasTemplate("CupFlyBy")) LoadTemplate("templates/tank/Cups.xml");
        LoadGameResources(kGameSounds);
        for (const char* file :
            {"TankResources.xml", "ComfortResources.xml", "CupResources.xml", "ChooseResources.xml"})
            resourceManager.LoadResourceFile(file);
        resourceManager.LoadTexts("texts/Texts.xml");
        resourceManager.LoadTexts("texts/Choose.xml");
        for (const char* sample : {"button_active", "button_pressed"}) AddSample(sample);
        effectLibrary.LoadParticles("particles/particles.xml");
        effectLibrary.LoadEffects("particles/effects_tank.xml");
        effectLibrary.LoadEffects("particles/effects_choose.xml");
        ASSERT_NO_FATAL_FAILURE(RunStartFile());
    }
    void TearDown() override {
        effectLibrary.Clear();
        TankTest::TearDown();
        _folder.reset();
    }
    bool Logged(const std::string& text) const { return LogText().find(text) != std::string::npos; }
    // Runs what with the screen's texts of each language in place of the ones loaded.
    void InEachLanguage(const std::function<void(const std::string&)>& what) {
        const std::map<std::string, std::string> texts = resourceManager._strings;
        for (const char* locale : {"English", "German"}) {
            SetCurrentLocaleProvider([locale] { return std::string(locale); });
            resourceManager._strings.clear();
            resourceManager.LoadTexts("texts/Choose.xml");
            what(locale);
        }
        SetCurrentLocaleProvider([] { return std::string("English"); });
        resourceManager._strings = texts;
    }

private:
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_F(ChooseTankScreenTest, ACupIsPresentedTheNextBookUnlocksAndItsClickOpensItsTank) {
    PermanentStorage::SetLocalString("Current Tank", "1");
    PermanentStorage::SetLocalString("1 Cup", "Silver");
    CallLuaFunction("ShopFunc", "Choose tank button pressed");
    MessageServer::DeliverPostedMessages();
    // The game's screens change through a frame between them, which then passes on.
    EXPECT_TRUE(Logged("Screen asked for: screens/game/Passing.xml"));
    CallLuaFunction("GamePassOn", "on");
    EXPECT_TRUE(Logged("Screen asked for: screens/choose/ChooseTank.xml"));
    EXPECT_TRUE(PermanentStorage::GetLocalBool("is show ChooseCassetteLabel"));
    LoadScreenFile("screens/choose/ChooseTank.xml");
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(PermanentStorage::GetLocalString("1 Cup Last Show"), "Silver");
    TankPlay(5.5f, 0.1f);  // the cup's flight and shine; then the books try their locks
    EXPECT_TRUE(Logged("Choose: cup finished"));
    EXPECT_TRUE(PermanentStorage::GetLocalBool("2 tank unlocked"));
    TankPlay(4.5f, 0.1f);
    EXPECT_TRUE(Logged("Choose: book unlocked 2"));
    EXPECT_FALSE(DrawnQuads().empty());
    MoveTo(400, 300);
    Click(400, 300);  // book 2's picture
    TankPlay(2.0f, 0.1f);
    MessageServer::DeliverPostedMessages();
    EXPECT_TRUE(Logged("Choose: tank 2"));
    EXPECT_TRUE(Logged("Choose: let exit"));
    CallLuaFunction("GamePassOn", "on");
    EXPECT_TRUE(Logged("Screen asked for: screens/tank/Tank.xml"));
    EXPECT_EQ(PermanentStorage::GetLocalString("Current Tank"), "2");
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// The third Gold cup's presentation is followed by the mega cup's, once: from then on the shelf
// shows it in place and the screen presents nothing more.
TEST_F(ChooseTankScreenTest, TheLastGoldCupBringsTheMegaCupOnce) {
    PermanentStorage::SetLocalString("Current Tank", "3");
    for (const char* tank : {"1", "2", "3"}) {
        PermanentStorage::SetLocalString(std::string(tank) + " Cup", "Gold");
        PermanentStorage::SetLocalString(std::string(tank) + " Cup Last Show", "Gold");
    }
    PermanentStorage::SetLocalString("3 Cup Last Show", "Silver");
    for (const char* unlocked : {"2 tank unlocked", "3 tank unlocked"}) PermanentStorage::SetLocalBool(unlocked, true);
    const auto presentations = [this] {
        size_t count = 0;
        for (size_t at = LogText().find("Choose: cup finished"); at != std::string::npos;
             at = LogText().find("Choose: cup finished", at + 1))
            ++count;
        return count;
    };
    LoadScreenFile("screens/choose/ChooseTank.xml");
    ASSERT_NE(Screen(), nullptr);
    TankPlay(5.5f, 0.1f);  // tank 3's Gold cup
    ASSERT_EQ(presentations(), 1u);
    EXPECT_TRUE(PermanentStorage::GetLocalBool("mega cup showed"));
    TankPlay(20.0f, 0.1f);  // the mega cup rises and takes its place
    EXPECT_EQ(presentations(), 2u);

    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    LoadScreenFile("screens/choose/ChooseTank.xml");
    TankPlay(6.0f, 0.1f);
    EXPECT_EQ(presentations(), 2u);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// The cassette rests on the shelf as its still picture; under the pointer it lifts as its model,
// which stands about as wide as the picture did.
TEST_F(ChooseTankScreenTest, TheCassetteKeepsItsSizeWhenThePointerLiftsIt) {
    PermanentStorage::SetLocalString("Current Tank", "1");
    PermanentStorage::SetLocalBool("is show ChooseCassetteLabel", true);
    LoadScreenFile("screens/choose/ChooseTank.xml");
    ASSERT_NE(Screen(), nullptr);
    // The current tank's book settles on the shelf first; until then the screen takes no pointer.
    auto* chooser = dynamic_cast<ChooseControl*>(MessageServer::GetReceiver("Choose").operator->());
    ASSERT_NE(chooser, nullptr);
    for (int frame = 0; frame < 100 && chooser->GetActiveItem() != nullptr; ++frame) TankPlay(0.1f, 0.1f);
    ASSERT_EQ(chooser->GetActiveItem(), nullptr);
    TankPlay(0.1f, 0.1f);
    const ObjectSmartPointer<Texture> picture = resourceManager.GetTexture("choose_cassette_picture");
    ASSERT_NE(picture, nullptr);
    const Rect still = picture->GetRectangle().MovedTo(645, 90);
    bool drawn = false;
    for (const DrawnQuad& quad : DrawnQuads())
        if (std::abs(quad.left - float(still.x)) < 1.0f && std::abs(quad.bottom - float(still.y)) < 1.0f &&
            std::abs(quad.right - quad.left - float(still.width)) < 1.0f)
            drawn = true;
    EXPECT_TRUE(drawn) << "the still picture at rest";
    const float cx = float(still.x + still.width / 2), cy = float(still.y + still.height / 2);
    EXPECT_LT(PerspectiveDrawsAround(*drawing.gpu, cx, cy, 60.0f).Width(), 0.0f) << "no model at rest";

    MoveTo(int(cx), int(cy));
    TankPlay(0.5f, 0.1f);
    const Span lifted = PerspectiveDrawsAround(*drawing.gpu, cx, cy, 60.0f);
    EXPECT_NEAR(lifted.Width(), float(still.width), 0.15f * float(still.width))
        << "the lifted cassette spans x " << lifted.left << " to " << lifted.right;
    EXPECT_NEAR((lifted.left + lifted.right) / 2.0f, cx, 10.0f);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// A cup's presentation shows the player's tank over the screen before it darkens: the tank stands
// in its water (the first picture of its background), so that nothing of the tank choice shows
// around its equipment and fish.
TEST_F(ChooseTankScreenTest, ACupsPresentationShowsTheTankInItsWater) {
    PermanentStorage::SetLocalString("Current Tank", "1");
    PermanentStorage::SetLocalString("1 Cup", "Silver");
    LoadScreenFile("screens/choose/ChooseTank.xml");
    ASSERT_NE(Screen(), nullptr);
    for (int frame = 1; frame <= 25; ++frame) {
        TankPlay(0.1f, 0.1f);
        if (frame % 6 != 1) continue;
        SCOPED_TRACE("frame " + std::to_string(frame));
        const std::vector<DrawnQuad> quads = DrawnQuads();
        const auto whole = [](const DrawnQuad& quad) {
            return quad.left <= 0.5f && quad.bottom <= 0.5f && quad.right >= 799.5f && quad.top >= 599.5f;
        };
        // The screen's own background, then the water the tank stands in, opaque over all of it.
        size_t background = quads.size(), water = quads.size();
        for (size_t i = 0; i < quads.size(); ++i) {
            if (background == quads.size() && whole(quads[i]) && quads[i].texture != 0) background = i;
            if (background < i && whole(quads[i]) && quads[i].texture != quads[background].texture &&
                quads[i].alpha() == 255) {
                water = i;
                break;
            }
        }
        ASSERT_LT(background, quads.size()) << "the tank choice's background";
        EXPECT_LT(water, quads.size()) << "the tank's water over the tank choice while the tank is shown";
    }
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// The corner names the tank the player comes from: a picture of that tank (96 x 76, no book's
// cover), one of its own for each tank, under a caption that says so.
TEST_F(ChooseTankScreenTest, TheCornerShowsThePlayersTankUnderItsCaption) {
    PermanentStorage::SetLocalBool("2 tank unlocked", true);
    gpu::TextureHandle pictures[2] = {0, 0};
    for (int tank = 1; tank <= 2; ++tank) {
        SCOPED_TRACE("tank " + std::to_string(tank));
        PermanentStorage::SetLocalString("Current Tank", std::to_string(tank));
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        LoadScreenFile("screens/choose/ChooseTank.xml");
        ASSERT_NE(Screen(), nullptr);
        TankPlay(0.2f, 0.1f);
        int captionQuads = 0;
        for (const DrawnQuad& quad : DrawnQuads()) {
            if (std::abs(quad.left - 8.0f) < 0.5f && std::abs(quad.bottom - 8.0f) < 0.5f) {
                EXPECT_EQ(pictures[tank - 1], 0u) << "one picture in the corner";
                pictures[tank - 1] = quad.texture;
                EXPECT_NEAR(quad.right - quad.left, 96.0f, 0.5f) << quad.Describe();
                EXPECT_NEAR(quad.top - quad.bottom, 76.0f, 0.5f) << quad.Describe();
            }
            // The caption's letters, between the picture's top (84) and a line above it.
            if (quad.left >= 8.0f && quad.right <= 104.0f && quad.bottom >= 84.0f && quad.top <= 116.0f &&
                quad.texture != 0)
                ++captionQuads;
        }
        EXPECT_NE(pictures[tank - 1], 0u) << "the tank's picture in the corner";
        EXPECT_GE(captionQuads, 1) << "its caption above it";
    }
    EXPECT_NE(pictures[0], pictures[1]) << "each tank has a picture of its own";
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// A presented cup's title ("boom", centred on x 400, its middle rising to y 150 as it grows to
// 1.5 times its size) stays on the screen and clear of the cassette at the right of the shelf,
// for both cups in both languages.
TEST_F(ChooseTankScreenTest, ACupsTitleStaysOnTheScreenAndClearOfTheCassette) {
    ASSERT_TRUE(Render::device.DoesFontExist("boom"));
    const ObjectSmartPointer<Texture> cassette = resourceManager.GetTexture("choose_cassette_picture");
    ASSERT_NE(cassette, nullptr);
    const Rect still = cassette->GetRectangle().MovedTo(645, 90);
    const float height = float(Render::device.GetFontHeight("boom")) * 1.5f;
    InEachLanguage([&](const std::string& locale) {
        for (const char* title : {"starMessage", "cupMessage"}) {
            const std::string text = resourceManager.GetString(title);
            SCOPED_TRACE(locale + " \"" + text + "\"");
            const float width = float(Render::device.GetFontStringWidth(text, "boom")) * 1.5f;
            const float left = 400.0f - width / 2.0f, right = 400.0f + width / 2.0f;
            EXPECT_GE(left, 0.0f);
            EXPECT_LE(right, 800.0f);
            const bool overCassette = right > float(still.x) && left < float(still.x + still.width) &&
                                      150.0f + height / 2.0f > float(still.y) &&
                                      150.0f - height / 2.0f < float(still.y + still.height);
            EXPECT_FALSE(overCassette) << "the title reaches to x " << right;
        }
    });
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// A presented cup's title names the cup as the tank's character does right after the award: the
// Silver cup's title as its message, the Gold cup's as the message's word on the next one (in
// any case, within running text), in each language.
TEST_F(ChooseTankScreenTest, ACupsTitleNamesTheCupAsTheTanksMessageDoes) {
    const auto lower = [](std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return text;
    };
    InEachLanguage([&](const std::string& locale) {
        TiXmlDocument dialogs("local/" + locale + "/dialogs/Tank.xml");
        ASSERT_TRUE(dialogs.LoadFile()) << dialogs.Value();
        TiXmlHandle root(dialogs.RootElement());
        const TiXmlElement* award = root.FirstChildElement("message").ToElement();
        for (; award != nullptr; award = award->NextSiblingElement("message"))
            if (const char* id = award->Attribute("id"); id != nullptr && std::string(id) == "megapokazateli") break;
        ASSERT_NE(award, nullptr) << locale << ": the message on the Silver cup";
        const std::pair<const char*, const char*> names[] = {{"starMessage", "text"}, {"cupMessage", "desc"}};
        for (const auto& [title, attribute] : names) {
            const std::string text = resourceManager.GetString(title), cup = text.substr(0, text.find('!'));
            const char* said = award->Attribute(attribute);
            ASSERT_NE(said, nullptr) << attribute;
            EXPECT_NE(lower(said).find(lower(cup)), std::string::npos)
                << locale << ": the title \"" << text << "\", the tank's message \"" << said << "\"";
        }
    });
}

}  // namespace
