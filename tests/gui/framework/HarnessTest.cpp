// The GUI test harness reads back what the real render device asked of the recording drawing
// device, what the sound system played and what the window input delivered: a small painter
// control shows that each reading is right.
#include "gui/support/GuiTest.h"

#include "core/xml/ElementReader.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/textures/Texture.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/MouseTransparentControl.h"

namespace {

using Lines = std::vector<std::string>;

// Draws its texture at its screen position under its alpha and blend mode, clipped to its
// child "clip" when there is one, then its text in its font: <Painter texture="" alpha=""
// blend="" font="" text=""><clip x="" y="" width="" height=""/></Painter>.
class Painter : public MouseTransparentControl {
public:
    Painter(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : MouseTransparentControl(parent, xe) {
        const ElementReader reader(xe);
        _texture = resourceManager.GetTexture(reader.GetString("texture"));
        _alpha = reader.GetFloatOrDef("alpha", 1.0f);
        _blend = reader.GetIntOrDef("blend", 0);
        _font = reader.GetStringOrDef("font", "");
        _text = reader.GetStringOrDef("text", "");
        if (const ElementReader clip = reader.FindChild("clip")) {
            _clip = Rect(clip.GetInt("x"), clip.GetInt("y"), clip.GetInt("width"), clip.GetInt("height"));
            _isClipped = true;
        }
    }
    void Draw() override {
        RenderDevice& device = Render::device;
        AlphaScope alpha(device, _alpha);
        BlendMode blend = BlendMode::Alpha;
        if (BlendModeFromNumber(_blend, &blend, "the probe's \"blend\"")) device.SetBlendMode(blend);
        std::unique_ptr<ClipScope> clip;
        if (_isClipped) clip = std::make_unique<ClipScope>(device, _clip, ClipEdges{true, true, true, true});
        if (_texture != NULL) _texture->Draw(GetScreenPos());
        device.SetBlendMode(BlendMode::Alpha);
        if (_font.empty()) return;
        device.SetCurrentFont(_font);
        device.PrintString(GetScreenPos(), _text, 1.0f, 0, false);
    }
    void Update(float) override {}

private:
    ObjectSmartPointer<Texture> _texture;
    float _alpha = 1.0f;
    int _blend = 0;
    std::string _font, _text;
    Rect _clip;
    bool _isClipped = false;
};

class HarnessTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        static const bool registered = [] {
            ControlFactory::RegisterControl("Painter", ControlFactory::Create<Painter>);
            return true;
        }();
        (void)registered;
    }
};

}  // namespace

TEST_F(HarnessTest, DrawsAreReadWithTheirPlaceTextureAlphaBlendAndClip) {
    // A 64 x 32 picture whose left half is opaque.
    AddTexture("half", 64, 32, [](int x, int) { return x < 32 ? 0xFF20A040u : 0x00000000u; });
    if (!Render::device.DoesFontExist("blocks")) AddFont("blocks", 8, 1);
    LoadScreen("<ControlContainer><Painter texture=\"half\" alpha=\"0.5\" blend=\"2\" font=\"blocks\" text=\"ab\">"
               "<position x=\"100\" y=\"200\"/><clip x=\"90\" y=\"190\" width=\"50\" height=\"40\"/></Painter>"
               "</ControlContainer>");
    Draw();
    const std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 2u);
    const DrawnQuad& picture = quads[0];
    EXPECT_EQ(TextureName(picture.texture), "half");
    EXPECT_EQ(picture.textureWidth, 64);
    EXPECT_FLOAT_EQ(picture.left, 100);
    EXPECT_FLOAT_EQ(picture.bottom, 200);
    EXPECT_FLOAT_EQ(picture.right, 164);
    EXPECT_FLOAT_EQ(picture.top, 232);
    EXPECT_NEAR(picture.alpha(), 128, 1);
    EXPECT_EQ(picture.blendMode, 2);
    ASSERT_TRUE(picture.isClipped) << picture.Describe();
    EXPECT_FLOAT_EQ(picture.clipLeft, 90);
    EXPECT_FLOAT_EQ(picture.clipBottom, 190);
    EXPECT_FLOAT_EQ(picture.clipRight, 140);
    EXPECT_FLOAT_EQ(picture.clipTop, 230);
    // The text: two blocks of 8 with a track of 1, in the normal blend.
    const DrawnQuad& text = quads[1];
    EXPECT_EQ(text.blendMode, 0);
    EXPECT_FLOAT_EQ(text.left, 100);
    EXPECT_NEAR(text.right - text.left, 17, 1) << text.Describe();
    // The opacity map comes from the picture's alpha.
    ObjectSmartPointer<Texture> half = resourceManager.GetTexture("half");
    EXPECT_TRUE(half->IsOpaque(10, 10));
    EXPECT_FALSE(half->IsOpaque(40, 10));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(HarnessTest, SamplesScriptsReceiversAndTheDoubleClickRoad) {
    AddSample("beep");
    ProbeReceiver& log = Receiver("Log");
    LoadScreen("<ControlContainer><FixedChildrenListControl><children><Probe name=\"P\"/>"
               "<PlaySampleDefinition name=\"beep\"/>"
               "<CreationMessageDefinition><construction receiver=\"Log\" message=\"hi\"/>"
               "<destruction receiver=\"lua:Closed\" message=\"bye\"/></CreationMessageDefinition>"
               "</children></FixedChildrenListControl></ControlContainer>");
    EXPECT_EQ(PlayedSamples(), (Lines{"beep"}));
    EXPECT_EQ(log.received, (Lines{"hi"}));
    ProbeControl::capturePresses = true;
    ProbeControl::journal.clear();
    DoubleClick(10, 20);
    // The window's down, up, double click, up reach the tree as press, release, press (a double
    // click event), release, each between synthetic moves.
    Lines presses;
    for (const std::string& entry : ProbeControl::journal)
        if (entry == "P down" || entry == "P up" || entry == "P double") presses.push_back(entry);
    EXPECT_EQ(presses, (Lines{"P down", "P up", "P double", "P up"}));
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_EQ(lua.calls, (Lines{"Closed(bye)"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Script functions the test writes run for "lua:" messages and for the program's own calls, and
// the messages are noted as before; a function without a script body is only noted.
TEST_F(HarnessTest, ScriptFunctionsTheTestWritesRunAndTheirMessagesAreNoted) {
    ProbeReceiver& log = Receiver("Log");
    Script("function Greet(name) SendMessage('Log', 'hello ' .. name) end\n"
           "function Twice(x) return 2 * x end");
    LoadScreen("<ControlContainer><FixedChildrenListControl><children>"
               "<CreationMessageDefinition><construction receiver=\"lua:Greet\" message=\"reef\"/>"
               "<destruction receiver=\"lua:Unwritten\" message=\"bye\"/></CreationMessageDefinition>"
               "</children></FixedChildrenListControl></ControlContainer>");
    EXPECT_EQ(log.received, (Lines{"hello reef"}));
    EXPECT_EQ(CallLuaFunction<float>("Twice", 2.5f), 5.0f);
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_EQ(lua.calls, (Lines{"Greet(reef)", "Unwritten(bye)"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}
