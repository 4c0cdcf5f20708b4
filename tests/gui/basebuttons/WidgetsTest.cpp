// The light button widgets: the manager's bookkeeping with widgets that note their calls, and
// the widgets themselves on a screen, owned by a SafeControl that feeds them its mouse.
#include "gui/inputs/InputFixture.h"

#include "core/messages/MessageServer.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/SafeControl.h"
#include "gui/basebuttons/BaseButtonManager.h"
#include "gui/basebuttons/Button.h"
#include "gui/basebuttons/ButtonSet.h"
#include "gui/basebuttons/SlideBar.h"
#include "gui/basebuttons/SlideButton.h"

namespace {

// A widget over a rectangle that notes its calls: "A enter", "A press", "A wheel -1".
class NoteWidget : public BaseButton {
public:
    NoteWidget(const std::string& name, int x, int y, int width, int height)
        : _name(name), _rect(x, y, width, height) {}
    bool HitTest(int x, int y) override { return _rect.Contains(x, y); }
    void OnEnter() override { Note("enter"); }
    void OnLeave() override { Note("leave"); }
    void OnPress() override { Note("press"); }
    void OnRelease() override { Note("release"); }
    void OnWheel(int step) override { Note("wheel " + std::to_string(step)); }

    static Lines journal;

private:
    void Note(const std::string& what) { journal.push_back(_name + " " + what); }
    std::string _name;
    Rect _rect;
};
Lines NoteWidget::journal;

// The owner: a SafeControl whose children "Button", "SlideButton", "SlideBar" and "ButtonSet"
// become widgets of its manager, fed with positions relative to the owner.
class WidgetOwner : public SafeControl {
public:
    WidgetOwner(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : SafeControl(parent, xe), manager(new BaseButtonManager) {
        for (const ElementReader& child : ElementReader(xe).GetChildren()) {
            const std::string name = child.GetName();
            const ObjectWeakPointer<XmlElement> element(child.GetElement());
            if (name == "Button") manager->Add(new Button(element));
            if (name == "SlideButton") manager->Add(new SlideButton(element));
            if (name == "SlideBar") manager->Add(new SlideBar(element));
            if (name == "ButtonSet") manager->Add(new ButtonSet(element));
        }
        current = this;
    }
    ~WidgetOwner() override {
        if (current == this) current = nullptr;
    }
    bool HitTest() override {
        const Point p = Relative();
        return manager->HitTest(p.x, p.y);
    }
    bool OnPress() override {
        manager->OnPress();
        return true;
    }
    void OnRelease() override { manager->OnRelease(); }
    void OnWheel(int direction) override { manager->OnWheel(direction); }
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override {
        SafeControl::MouseMove(event);
        const Point p = Relative();
        manager->OnMove(p.x, p.y);
    }
    void Draw() override {
        MatrixScope matrix(Render::device);
        const Point screen = GetScreenPos();
        Render::device.Translate(float(screen.x), float(screen.y), 0.0f);
        manager->Draw();
    }
    void Update(float dt) override { manager->Update(dt); }

    template <class T>
    T* Widget(size_t index) {
        return dynamic_cast<T*>(manager->Buttons().at(index).operator->());
    }

    ObjectSmartPointer<BaseButtonManager> manager;
    static WidgetOwner* current;

private:
    Point Relative() {
        const Point screen = GetScreenPos();
        return Point(GetMousePos().x - screen.x, GetMousePos().y - screen.y);
    }
};
WidgetOwner* WidgetOwner::current = nullptr;

class WidgetsTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        if (!ControlFactory::IsRegistered("WidgetOwner"))
            ControlFactory::RegisterControl("WidgetOwner", ControlFactory::Create<WidgetOwner>);
        NoteWidget::journal.clear();
        AddPicture("normal", 40, 20, 0xFF204060u);
        AddPicture("active", 40, 20, 0xFF3070A0u);
        AddPicture("pressed", 40, 20, 0xFF102030u);
        AddPicture("knob", 10, 10, 0xFFFFFFFFu);
        AddPicture("knob_lit", 10, 10, 0xFFFFFF80u);
        AddPicture("tr_line_center", 4, 6, 0xFF808080u);
        AddPicture("tr_line_side", 2, 6, 0xFF606060u);
        for (int s = 0; s < 3; ++s)
            for (int h = 0; h < 3; ++h)
                AddPicture("tabs" + std::to_string(s) + std::to_string(h), 60, 90, 0xFF402000u + uint32_t(s * 16 + h));
        AddPicture("tall_tabs", 60, 120, 0xFF404040u);
        for (const char* sample : {"over", "down", "up"}) AddSample(sample);
        log = &Receiver("log");
    }
    // The owner at (100, 100) with the widgets.
    void LoadOwner(const std::string& widgets) {
        LoadScreen(Page("<WidgetOwner>" + At(100, 100) + widgets + "</WidgetOwner>"));
        Draw();
    }
    static std::string PlainButton(const std::string& more = "") {
        return "<Button x=\"0\" y=\"0\" normal=\"normal\" active=\"active\" pressed=\"pressed\" receiver=\"log\" "
               "onDownMsg=\"down\" onPressedMsg=\"pressed\"" +
               more + "><sounds onOver=\"over\" onDown=\"down\" onPressed=\"up\"/></Button>";
    }
    WidgetOwner& Owner() { return *WidgetOwner::current; }

    ProbeReceiver* log = nullptr;
};

}  // namespace

TEST_F(WidgetsTest, AnEmptyManagerTakesNothing) {
    ObjectSmartPointer<BaseButtonManager> manager(new BaseButtonManager);
    EXPECT_FALSE(manager->HitTest(0, 0));
    manager->OnMove(5, 5);
    manager->OnPress();
    manager->OnWheel(1);
    manager->OnRelease();
    manager->Update(0.1f);
    EXPECT_EQ(manager->GetHoveredButton(), nullptr);
    EXPECT_EQ(manager->GetPressedButton(), nullptr);
}

// The first widget added wins where they overlap; while a press is held only the pressed widget
// counts; every widget hears every release.
TEST_F(WidgetsTest, TheManagerEntersPressesAndReleasesTheRightWidget) {
    ObjectSmartPointer<BaseButtonManager> manager(new BaseButtonManager);
    manager->Add(new NoteWidget("A", 0, 0, 20, 20));
    manager->Add(new NoteWidget("B", 10, 0, 20, 20));
    manager->OnMove(15, 5);  // over both
    manager->OnPress();
    manager->Update(0.25f);
    EXPECT_EQ(manager->GetPressTime(), 0.25f);
    manager->OnMove(25, 5);  // over B only, A held: nothing for B
    manager->OnMove(5, 5);   // back over A: pressed again
    manager->OnWheel(-1);
    manager->OnRelease();
    manager->OnMove(100, 100);
    manager->OnPress();  // outside every widget
    manager->OnRelease();
    EXPECT_EQ(NoteWidget::journal, (Lines{"A enter", "A press", "A leave", "B leave", "A press", "A wheel -1",
                                       "A release", "B release", "A leave", "A release", "B release"}));
}

TEST_F(WidgetsTest, PressOffBackAndReleaseSendOneDownAndOnePressedMessage) {
    LoadOwner(PlainButton());
    MoveTo(120, 110);
    Press(120, 110);
    MoveTo(400, 400);
    MoveTo(121, 110);
    Release(121, 110);
    EXPECT_EQ(log->received, (Lines{"down", "pressed"}));
    EXPECT_EQ(Samples(), (Lines{"over", "down", "up"}));
    EXPECT_EQ(Settled(), (Lines{"active 255"}));
    // Pressed over it, released outside: no pressed message.
    Press(121, 110);
    MoveTo(400, 400);
    Release(400, 400);
    EXPECT_EQ(log->received, (Lines{"down", "pressed", "down"}));
    EXPECT_EQ(Settled(), (Lines{"normal 255"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(WidgetsTest, EnableShowsTheNormalPictureEvenWhenHovered) {
    LoadOwner(PlainButton());
    MoveTo(120, 110);
    EXPECT_EQ(Settled(), (Lines{"active 255"}));
    Button* button = Owner().Widget<Button>(0);
    EXPECT_TRUE(button->AcceptMessage("enable=true"));
    EXPECT_EQ(Settled(), (Lines{"normal 255"}));
    EXPECT_TRUE(button->AcceptMessage("enable=false"));  // without a disabled picture: nothing
    EXPECT_FALSE(button->AcceptMessage("enable?"));
    EXPECT_TRUE(Settled().empty());
    Click(120, 110);  // a disabled button is never hit
    EXPECT_TRUE(log->received.empty());
    EXPECT_FALSE(button->AcceptMessage("down?"));
    EXPECT_FALSE(button->AcceptMessage("shine"));
}

TEST_F(WidgetsTest, TheSlideBarsThumbFollowsTheKnots) {
    LoadOwner("<SlideBar normal=\"knob\" active=\"knob_lit\" x=\"0\" y=\"50\" length=\"400\" height=\"10\"/>");
    SlideBar* bar = Owner().Widget<SlideBar>(0);
    EXPECT_TRUE(bar->AcceptMessage("set knot 15"));
    EXPECT_EQ(bar->GetThumbLength(), 100);
    EXPECT_FALSE(bar->AcceptMessage("set knots 15"));
    Draw();
    EXPECT_EQ(QuadsOf("tr_line_center").size(), 1u);
    EXPECT_EQ(QuadsOf("tr_line_side").size(), 2u);
    EXPECT_EQ(QuadsOf("tr_line_center").front().left, 100.0f);
    EXPECT_EQ(QuadsOf("tr_line_center").front().right, 200.0f);

    // A press on the track away from the thumb makes it jump: its middle under the mouse.
    Press(350, 150);
    EXPECT_EQ(bar->GetFraction(), 200.0f / 300.0f);
    MoveTo(380, 150);  // then a drag moves it by the mouse's travel
    EXPECT_FLOAT_EQ(bar->GetFraction(), 230.0f / 300.0f);
    MoveTo(700, 150);
    EXPECT_EQ(bar->GetFraction(), 1.0f);
    Release(700, 150);

    EXPECT_TRUE(bar->AcceptMessage("set knot 0"));
    EXPECT_EQ(bar->GetThumbLength(), 400);
    Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A thumb as long as the track has no travel: a press or a drag leaves the fraction as it is
// (the division by the travel would give infinity or not a number).
TEST_F(WidgetsTest, ASlideBarWithoutTravelDoesNotMove) {
    LoadOwner("<SlideBar normal=\"knob\" active=\"knob_lit\" x=\"0\" y=\"50\" length=\"400\" height=\"10\"/>");
    SlideBar* bar = Owner().Widget<SlideBar>(0);
    bar->AcceptMessage("set knot 0");
    Press(300, 150);
    MoveTo(150, 150);
    MoveTo(450, 150);
    Release(450, 150);
    EXPECT_EQ(bar->GetFraction(), 0.0f);
    EXPECT_TRUE(bar->AcceptMessage("set knot -5"));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: n >= 0"}));
    EXPECT_EQ(bar->GetThumbLength(), 400);
}

// A track's length is added to its position where a press is clamped: a length near the int range
// is refused at its attribute, and a press on the bar is harmless.
TEST_F(WidgetsTest, ASlideBarLengthNearTheIntRangeIsRefusedAtItsAttribute) {
    LoadOwner("<SlideBar normal=\"knob\" active=\"knob_lit\" x=\"10\" y=\"50\" length=\"2147483000\" height=\"10\"/>");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: 0 <= length && length <= 1000000"}));
    ASSERT_FALSE(lines.Texts().empty());
    EXPECT_NE(lines.Texts()[0].find("SlideBar, attribute \"length\""), std::string::npos) << lines.Texts()[0];
    SlideBar* bar = Owner().Widget<SlideBar>(0);
    bar->AcceptMessage("set knot 15");
    Press(350, 150);
    Release(350, 150);
    EXPECT_EQ(bar->GetFraction(), 0.0f);
}

TEST_F(WidgetsTest, TheSelectedTabCannotBePressedAndAnotherIsSelectedAtOnce) {
    std::string tabs = "<ButtonSet x=\"0\" y=\"0\" width=\"60\" height=\"30\"";
    for (int s = 0; s < 3; ++s)
        for (int h = 0; h < 3; ++h)
            tabs += " pressed" + std::to_string(s) + std::to_string(h) + "=\"tabs" + std::to_string(s) +
                    std::to_string(h) + "\"";
    LoadOwner(tabs + "/>");
    ButtonSet* set = Owner().Widget<ButtonSet>(0);
    Click(130, 175);  // band 0, the top one: already selected
    EXPECT_EQ(set->GetValue(), 0);
    MoveTo(130, 140);  // band 1 lights up
    EXPECT_EQ(set->GetHoveredBand(), 1);
    Press(130, 140);
    EXPECT_EQ(set->GetValue(), 1);
    // No cross-fade: the new picture alone, whole.
    EXPECT_EQ(Drawn(), (Lines{"tabs11 255"}));
    Release(130, 140);
    MoveTo(130, 110);
    EXPECT_EQ(Drawn(), (Lines{"tabs12 255"}));
    MoveTo(400, 400);
    EXPECT_EQ(Drawn(), (Lines{"tabs11 255"}));
}

// A picture taller than the three bands: the points above them belong to no tab (their band
// index would name no picture).
TEST_F(WidgetsTest, PointsOutsideTheThreeBandsPressNoTab) {
    std::string tabs = "<ButtonSet x=\"0\" y=\"0\" width=\"60\" height=\"30\"";
    for (int s = 0; s < 3; ++s)
        for (int h = 0; h < 3; ++h)
            tabs += " pressed" + std::to_string(s) + std::to_string(h) + "=\"" +
                    (s == 0 && h == 0 ? "tall_tabs" : "tabs00") + "\"";
    LoadOwner(tabs + "/>");
    ButtonSet* set = Owner().Widget<ButtonSet>(0);
    MoveTo(130, 205);  // 105 up: a fourth band
    EXPECT_EQ(set->GetHoveredBand(), 0);
    Click(130, 205);
    EXPECT_EQ(set->GetValue(), 0);
    Click(130, 115);  // band 2 still works
    EXPECT_EQ(set->GetValue(), 2);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    // Bands without height: reported, and no point lies in one.
    LoadOwner("<ButtonSet x=\"0\" y=\"0\" width=\"60\" height=\"0\"" + tabs.substr(tabs.find(" pressed00")) + "/>");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _bandHeight > 0"}));
    Click(130, 115);
    EXPECT_EQ(Owner().Widget<ButtonSet>(0)->GetValue(), 0);
}

TEST_F(WidgetsTest, ASlideButtonSlidesOutFullyInAFifthOfASecondWhileHeld) {
    LoadOwner("<SlideButton x=\"0\" y=\"0\" normal=\"normal\" active=\"active\" receiver=\"log\" onPressedMsg=\"slid\" "
              "slideX=\"0\" slideY=\"20\"/>");
    SlideButton* knob = Owner().Widget<SlideButton>(0);
    Press(120, 110);
    Update(0.1f);
    EXPECT_EQ(knob->GetSlideOffset().GetY(), 10.0f);
    Update(0.1f);
    EXPECT_EQ(knob->GetSlideOffset().GetY(), 20.0f);
    Update(0.3f);
    EXPECT_EQ(knob->GetSlideOffset().GetY(), 20.0f);
    Draw();
    ASSERT_FALSE(QuadsOf("normal").empty());
    EXPECT_EQ(QuadsOf("normal").front().bottom, 120.0f);
    Release(120, 110);
    EXPECT_EQ(log->received, (Lines{"slid"}));
    Update(0.2f);
    EXPECT_EQ(knob->GetSlideOffset().GetY(), 0.0f);
}
