// Keys bound to messages, the time scale's two keys, and the frame rate.
#include "gui/inputs/InputFixture.h"

#include "core/storage/PermanentStorage.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/render/RenderDevice.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/MouseTransparentControl.h"
#include "gui/inputs/FpsControl.h"
#include "gui/inputs/KeyListeningControl.h"

#include <limits>
#include <set>

namespace {

// KEY_HOME has the same code as VK_HOME in the table below, and 0x74 is 116, the number the first
// test binds next to "VK_F5".
constexpr int KEY_HOME = 0x24, VK_F5 = 0x74, VK_PAUSE = 0x13, VK_SCROLL = 0x91;

// Notes the keys that reach it still free.
class FreeKeyProbe : public MouseTransparentControl {
public:
    using MouseTransparentControl::MouseTransparentControl;
    // Key events reach the probe through MouseMove; it records only the key codes that no control
    // marked as handled.
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override {
        if (KeyDownEvent* key = dynamic_cast<KeyDownEvent*>(event.GetIfAlive()))
            if (!key->IsKeyHandled()) seen.push_back(key->GetKeyCode());
    }
    void Draw() override {}
    void Update(float) override {}

    static std::vector<int> seen;
};
// The list is static, so SetUp clears it before each test.
std::vector<int> FreeKeyProbe::seen;

class KeysTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        if (!ControlFactory::IsRegistered("FreeKeyProbe"))
            ControlFactory::RegisterControl("FreeKeyProbe", ControlFactory::Create<FreeKeyProbe>);
        FreeKeyProbe::seen.clear();
        // Every Bind sends to the receiver "shop", whose received list holds the messages in
        // order.
        shop = &Receiver("shop");
        // Fonts stay with the render device between tests.
        if (!Render::device.DoesFontExist("blocks")) AddFont("blocks", 8, 1);
    }
    static std::string Keys(const std::string& keys) {
        return "<KeyListeningControl><keys>" + keys + "</keys></KeyListeningControl>";
    }
    static std::string Bind(const std::string& value, const std::string& message) {
        return "<key value=\"" + value + "\" receiver=\"shop\" message=\"" + message + "\"/>";
    }
    // The control stands at (790, 580), the point the drawn text's right edge is checked against.
    static std::string TimeScale(const std::string& scales) {
        return "<TimeScaleControl>" + At(790, 580) + "<font name=\"blocks\"/><scales " + scales +
               "/></TimeScaleControl>";
    }
    float Scale() { return PermanentStorage::GetGlobalFloat("temp:Time scale"); }
    // The scales after each press of the key.
    std::vector<float> Press(int key, int times) {
        std::vector<float> scales;
        for (int i = 0; i < times; ++i) {
            Key(key);
            scales.push_back(Scale());
        }
        return scales;
    }
    // Builds a control from its element, kept with its document.
    template <class T>
    T* Build(const std::string& xml) {
        // The document and the control stay in members until the next Build, so the returned
        // pointer is only used until then.
        _document = ObjectSmartPointer<XmlDocumentRead>(new XmlDocumentRead(dir.Write("built.xml", xml)));
        _built = ControlFactory::CreateControl(_document->GetRoot(), nullptr);
        // A cast to the wrong type gives nullptr, which the caller asserts against.
        return dynamic_cast<T*>(_built.operator->());
    }

    ProbeReceiver* shop = nullptr;

private:
    ObjectSmartPointer<XmlDocumentRead> _document;
    ObjectSmartPointer<Control> _built;
};

// 1 comes first, then the slow scales 0.5 and 0.25, then the fast ones 2 and 4.
const std::string kScales = "a=\"1\" b=\"0.5\" c=\"0.25\" d=\"2\" e=\"4\"";

}  // namespace

// 116 is VK_F5, so the second binding is reported as a duplicate and the first ("open") is kept;
// 0x42 has no binding and sends nothing.
TEST_F(KeysTest, ANameAndANumberBindTheSameKeyOnlyOnce) {
    LoadScreen(Page(Keys(Bind("VK_F5", "open") + Bind("116", "close") + Bind("65", "A"))));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _map.find(iValue) == _map.end()"}));
    reports.Clear();
    Key(VK_F5);
    Key(0x41);
    Key(0x42);
    EXPECT_EQ(shop->received, (Lines{"open", "A"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Keys go to the controls in input order: a field later in the file takes its keys first.
TEST_F(KeysTest, AKeyAnEditFieldTookSendsNothing) {
    // The field comes after the key control, so it sees HOME first and takes it, and "home" is
    // never sent; F5 is no editing key, so the key control sends "open" and takes it, and the
    // probe hears neither key.
    LoadScreen(Page("<FreeKeyProbe/>" + Keys(Bind("VK_HOME", "home") + Bind("VK_F5", "open")) + "<EditControl>" +
                    At(400, 300) +
                    "<width value=\"200\"/><font name=\"blocks\"/><cursor width=\"2\" color=\"#FFFFFF\"/>"
                    "<disallowedSymbols template=\"false\" textFormat=\"false\" dos=\"true\"/>"
                    "<messageReceiver name=\"field\"/></EditControl>"));
    Key(KEY_HOME);
    Key(VK_F5);
    EXPECT_EQ(shop->received, (Lines{"open"}));
    EXPECT_TRUE(FreeKeyProbe::seen.empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(KeysTest, EveryNameOfTheTableResolves) {
    const std::pair<const char*, int> names[] = {
        {"VK_BACK", 0x08},
        {"VK_TAB", 0x09},
        {"VK_RETURN", 0x0D},
        {"VK_SHIFT", 0x10},
        {"VK_CONTROL", 0x11},
        {"VK_MENU", 0x12},
        {"VK_PAUSE", 0x13},
        {"VK_CAPITAL", 0x14},
        {"VK_ESCAPE", 0x1B},
        {"VK_SPACE", 0x20},
        {"VK_PRIOR", 0x21},
        {"VK_NEXT", 0x22},
        {"VK_END", 0x23},
        {"VK_HOME", 0x24},
        {"VK_LEFT", 0x25},
        {"VK_UP", 0x26},
        {"VK_RIGHT", 0x27},
        {"VK_DOWN", 0x28},
        {"VK_INSERT", 0x2D},
        {"VK_DELETE", 0x2E},
        {"VK_LWIN", 0x5B},
        {"VK_RWIN", 0x5C},
        {"VK_APPS", 0x5D},
        {"VK_NUMPAD0", 0x60},
        {"VK_NUMPAD1", 0x61},
        {"VK_NUMPAD2", 0x62},
        {"VK_NUMPAD3", 0x63},
        {"VK_NUMPAD4", 0x64},
        {"VK_NUMPAD5", 0x65},
        {"VK_NUMPAD6", 0x66},
        {"VK_NUMPAD7", 0x67},
        {"VK_NUMPAD8", 0x68},
        {"VK_NUMPAD9", 0x69},
        {"VK_MULTIPLY", 0x6A},
        {"VK_ADD", 0x6B},
        {"VK_SEPARATOR", 0x6C},
        {"VK_SUBTRACT", 0x6D},
        {"VK_DECIMAL", 0x6E},
        {"VK_DIVIDE", 0x6F},
        {"VK_F1", 0x70},
        {"VK_F2", 0x71},
        {"VK_F3", 0x72},
        {"VK_F4", 0x73},
        {"VK_F5", 0x74},
        {"VK_F6", 0x75},
        {"VK_F7", 0x76},
        {"VK_F8", 0x77},
        {"VK_F9", 0x78},
        {"VK_F10", 0x79},
        {"VK_F11", 0x7A},
        {"VK_F12", 0x7B},
        {"VK_NUMLOCK", 0x90},
        {"VK_SCROLL", 0x91},
    };
    // 53 named keys plus 10 digits plus 26 letters make the 89 checked below.
    int count = 0;
    for (const auto& name : names) {
        EXPECT_EQ(KeyListeningControl::VirtualKeyCode(name.first), name.second) << name.first;
        ++count;
    }
    // Digits and capital letters map to their own character codes, for example "VK_0" to 48.
    for (char c = '0'; c <= '9'; ++c, ++count)
        EXPECT_EQ(KeyListeningControl::VirtualKeyCode(std::string("VK_") + c), c);
    for (char c = 'A'; c <= 'Z'; ++c, ++count)
        EXPECT_EQ(KeyListeningControl::VirtualKeyCode(std::string("VK_") + c), c);
    EXPECT_EQ(count, 89);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    // Each unknown name gives 0 and one report, three in all.
    for (const char* unknown : {"VK_F13", "VK_a", "VK_OEM_1"})
        EXPECT_EQ(KeyListeningControl::VirtualKeyCode(unknown), 0);
    EXPECT_EQ(reports.Count(), 3u);
    EXPECT_EQ(ReportLines().front(), "Assertion failed: map.find(image) != map.end()");
}

// The walk only runs in developer mode. Four pauses from 1 give 0.5, 0.25, then back to 1, then
// 0.5 again.
TEST_F(KeysTest, PauseStepsThroughTheSlowScalesAndScrollLockThroughTheFastOnes) {
    PermanentStorage::SetGlobalBool("dev", true);
    LoadScreen(Page("<FreeKeyProbe/>" + TimeScale(kScales)));
    EXPECT_EQ(Press(VK_PAUSE, 4), (std::vector<float>{0.5f, 0.25f, 1.0f, 0.5f}));
    LoadScreen(Page("<FreeKeyProbe/>" + TimeScale(kScales)));  // back at the first scale
    EXPECT_EQ(Press(VK_SCROLL, 3), (std::vector<float>{2.0f, 4.0f, 1.0f}));
    // From 0.5 a press of Scroll Lock jumps to the first fast scale, 2.
    Key(VK_PAUSE);
    EXPECT_EQ(Press(VK_SCROLL, 1), (std::vector<float>{2.0f}));
    EXPECT_TRUE(FreeKeyProbe::seen.empty());
    // "time scale 2" stands at the control, right-aligned; at the first scale nothing does.
    Draw();
    ASSERT_EQ(DrawnQuads().size(), 1u);
    EXPECT_EQ(DrawnQuads().front().right, 790.0f);
    // Two more presses go 2, 4, 1, and at 1 nothing is drawn.
    Press(VK_SCROLL, 2);
    Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(KeysTest, OutsideDeveloperModeBothKeysPassThrough) {
    // The scale is set to 1 first, so the check below shows that neither key changed it.
    PermanentStorage::SetGlobalBool("dev", false);
    PermanentStorage::SetGlobalFloat("temp:Time scale", 1.0f);
    LoadScreen(Page("<FreeKeyProbe/>" + TimeScale(kScales)));
    Key(VK_PAUSE);
    Key(VK_SCROLL);
    EXPECT_EQ(FreeKeyProbe::seen, (std::vector<int>{VK_PAUSE, VK_SCROLL}));
    EXPECT_EQ(Scale(), 1.0f);
}

// A list without 1 at its head, all of it fast: the walk would never meet a scale that ends it.
// The first scale always ends it; scales that would stop or reverse the clock are left out.
TEST_F(KeysTest, BadScalesAreReportedAndTheKeysStillEnd) {
    PermanentStorage::SetGlobalBool("dev", true);
    // 0 and -1 are left out with one report each, leaving 2 and 4 with 2 at the head, and that is
    // reported too.
    LoadScreen(Page(TimeScale("a=\"2\" b=\"0\" c=\"4\" d=\"-1\"")));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: scale > 0.0f", "Assertion failed: scale > 0.0f",
                                 "Assertion failed: Float::Parse(_scales[0]) == 1.0f"}));
    // No slow scale is left, so Pause gives back the first scale, 2, every time; Scroll Lock goes
    // 4, then back to 2.
    EXPECT_EQ(Press(VK_PAUSE, 2), (std::vector<float>{2.0f, 2.0f}));
    EXPECT_EQ(Press(VK_SCROLL, 2), (std::vector<float>{4.0f, 2.0f}));
    reports.Clear();
    LoadScreen(Page(TimeScale("")));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _scales.size() > 0"}));
    // The list is empty, and this press must still return.
    Key(VK_PAUSE);
}

// At 60 frames a second the count settles at 60 from the second second on: the update that
// closes a second counts for the next one.
TEST_F(KeysTest, TheFrameRateIsCountedOverWholeSeconds) {
    // The control is built outside any screen and updated by hand, so the text depends only on the
    // steps given.
    FpsControl* fps = Build<FpsControl>(
        "<FpsControl><position x=\"790\" y=\"10\"/><variable name=\"show fps\" defaultValue=\"true\"/>"
        "<font name=\"blocks\"/></FpsControl>");
    ASSERT_NE(fps, nullptr);
    std::vector<std::pair<int, std::string>> changes;
    std::string last;
    for (int frame = 1; frame <= 300; ++frame) {
        // Frames 1 to 63 fill the first second; frame 64 closes it, shows "63" and counts toward
        // the next one, so frames 64 to 127 make the "64" shown at frame 128.
        fps->Update(1.0f / 64.0f);  // exact in binary: a second is exactly 64 frames
        if (fps->GetText() != last) changes.push_back({frame, last = fps->GetText()});
    }
    EXPECT_EQ(changes, (std::vector<std::pair<int, std::string>>{{64, "63"}, {128, "64"}}));
    // Sixty steps of 1/30 make two whole seconds of 30 frames each.
    for (int frame = 0; frame < 60; ++frame) fps->Update(1.0f / 30.0f);
    EXPECT_EQ(fps->GetText(), "30");
    // A steady 60: every whole second from the second one on shows 60.
    FpsControl* steady = Build<FpsControl>(
        "<FpsControl><variable name=\"show fps\" defaultValue=\"true\"/><font name=\"blocks\"/></FpsControl>");
    std::set<std::string> shown;
    for (int frame = 1; frame <= 600; ++frame) {
        steady->Update(1.0f / 60.0f);
        // 1/60 is not exact in binary, so the first two seconds plus a few frames are skipped
        // before the text is collected.
        if (frame > 125) shown.insert(steady->GetText());
    }
    EXPECT_EQ(shown, std::set<std::string>{"60"});
    // A step that is not forward is reported and skipped: one that is not a number would keep
    // the second from ever closing.
    steady->Update(std::numeric_limits<float>::quiet_NaN());
    // NaN fails the dt > 0 check the same way 0 does, so both steps are reported and skipped.
    steady->Update(0.0f);
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: dt > 0.0f", "Assertion failed: dt > 0.0f"}));
    // Four seconds at 1/30 show "30", so the count goes on after the skipped steps.
    for (int frame = 0; frame < 120; ++frame) steady->Update(1.0f / 30.0f);
    EXPECT_EQ(steady->GetText(), "30");
}
