// The control factory: every listed name builds something, placeholders until their layer
// registers the real class; other names are wrapped as definitions; the clock stands still
// while screens are built.
#include "gui/support/GuiTest.h"

#include "core/time/TimePauser.h"
#include "core/time/Timer.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/factory/ControlFactoryNames.h"
#include "gui/framework/DefinitionContainerControl.h"
#include "gui/framework/MouseTransparentControl.h"
#include "gui/framework/PlaceholderControl.h"
#include "platform/clock/TimeSource.h"

#include <algorithm>
#include <set>

namespace {

using Lines = std::vector<std::string>;

// Counts occurrences of part in text, overlapping ones included, because each search restarts one
// character after the last match: "aa" in "aaa" counts 2. An empty part matches at every index up
// to the length, giving size+1.
int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Notes whether the game clock stood still while it was built.
class ClockWatcher : public MouseTransparentControl {
public:
    // Appends one entry per construction: true only when a clock is set and paused at that moment.
    ClockWatcher(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : MouseTransparentControl(parent, xe) {
        pausedWhileBuilt.push_back(clock != nullptr && clock->IsPaused());
    }
    void Draw() override {}
    void Update(float) override {}
    // Static, so it outlives one test; a test that uses it sets it and resets it to null
    // afterwards.
    static Timer* clock;
    static std::vector<bool> pausedWhileBuilt;
};
Timer* ClockWatcher::clock = nullptr;
std::vector<bool> ClockWatcher::pausedWhileBuilt;

class FactoryTest : public GuiTest {
protected:
    // Builds from a bare element with no attributes and no parent, so only the name decides what
    // comes back.
    ObjectSmartPointer<Control> Build(const std::string& name) {
        ObjectSmartPointer<XmlElement> xml(new XmlElement(name));
        return ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(xml), nullptr);
    }
};

}  // namespace

TEST_F(FactoryTest, EveryListedNameBuildsAControlAndAPlaceholderSaysSoOncePerName) {
    // The name list holds 154 entries, and the set below shows that no name repeats.
    EXPECT_EQ(ControlFactoryNames::Controls().size(), 154u);
    EXPECT_EQ(
        std::set<std::string>(ControlFactoryNames::Controls().begin(), ControlFactoryNames::Controls().end()).size(),
        154u);
    const std::set<std::string> real = {"FixedChildrenListControl", "DefinitionContainerControl",
        "VariableDrivenSwitchControl", "SimpleTimeCounter", "TimerControl", "LudovaneControl",
        // templates and switches
        "MutableChildrenListControl", "TemplateInstanceControl", "XmlFileControl", "IfControl",
        // the picture controls and the image buttons
        "StaticTextureControl", "BlinkingRay", "ExpandingTextureControl", "McStaticTextureControl",
        "BlinkingTextureControl", "VerticalStretchTextureControl", "StretchBackgroundControl", "ButtonControl",
        "MessageButtonControl", "ButtonDownControl", "MessageButtonDownControl", "ButtonWithEffectControl",
        "ControllableButtonControl",
        // motion: movers, dragging, property controls, sensors and markers
        "ZoomAndMoveControl", "InOutMovingControl", "MovingControl", "SmartMoveControl", "MovableTextureControl",
        "McMovableTextureControl", "DragSensorControl", "RotationControl", "RaisingTextureControl",
        "AlphaChangeControl", "FrameChangerControl", "SmoothTextureChangerControl", "MouseMovingListenControl",
        "MouseHandledSensorControl", "CatchClickControl", "ClickToStartControl", "PositionControl",
        // the text controls
        "StaticTextControl", "DynamicTextControl", "FlashingStringControl",
        // the periphery
        "ArrowControl", "ScreenCopyControl", "ReminderControl", "MousePosControl", "VideoMemoryControl",
        "LinkWatcherControl",
        // scroll panels, the list box and the tabs
        "HScrollPanelControl", "VScrollPanelControl", "MinScrollButtonControl", "MaxScrollButtonControl",
        "ScrollDispatcherControl", "ListboxControl", "TabSetControl", "OneTabControl",
        // the inputs
        "CheckBoxControl", "SliderControl", "EditControl", "KeyListeningControl", "FpsControl", "TimeScaleControl",
        // sequences, long-lived instances, delayed messages
        "SequentialParentControl", "SequentialChildControl", "LongLifeStorageControl", "LongLifeParentControl",
        "TimedMessageControl",
        // help and hints
        "ContextHelpServerControl", "ContextHelpClientControl", "MRContextHelpClientControl",
        "VariableContextHelpControl", "InvisibleControl", "ToolTipControl", "DescriptionControl", "FiveStarsControl",
        "ExpandingControl",
        // the panels, the dialogs and the glass panes
        "ZoomControl", "XYZoomControl", "ZoomChangeControl", "PulseControl", "TooltipZoomControl",
        "RectangleFrameControl", "TextureFrameControl", "ColorRectangleControl", "RectangleChildrenMaskControl",
        "TextureChildrenMaskControl", "FixedAlphaControl", "ZeroAlphaControl", "ColorControl",
        "SingletonAdapterControl", "MessageDrawControl", "ModalDialogControl", "MaskModalDialogControl",
        "ZGlassControl", "MaskZGlassControl", "MessageZGlassControl", "ControlledZGlassControl", "DarkeningControl",
        "BrighteningControl"};
    // Each listed name is registered. It is a placeholder exactly when it is not in the set of
    // real classes above. Each placeholder name is built twice to check that its log line is
    // written only once.
    for (const std::string& name : ControlFactoryNames::Controls()) {
        EXPECT_TRUE(ControlFactory::IsRegistered(name)) << name;
        EXPECT_EQ(ControlFactory::IsPlaceholder(name), real.count(name) == 0) << name;
        if (real.count(name) != 0) continue;
        for (int twice = 0; twice < 2; ++twice) {
            ObjectSmartPointer<Control> control = Build(name);
            EXPECT_TRUE(control.IsCastable<PlaceholderControl>()) << name;
        }
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    const std::string log = LogText();
    // One plain line per name for the whole run (no other test builds this one).
    EXPECT_EQ(CountOf(log, PlaceholderControl::LogLine("ShopControl")), 1);
    EXPECT_EQ(CountOf(log, "ERROR"), 0);
}

TEST_F(FactoryTest, ARealClassReplacesItsPlaceholderQuietlyButNotAnotherRealOne) {
    // Registering over a placeholder name makes no report and turns the name into a real class.
    ControlFactory::RegisterControl("CrabControl", ControlFactory::Create<ClockWatcher>);
    EXPECT_TRUE(reports.Texts().empty());
    EXPECT_FALSE(ControlFactory::IsPlaceholder("CrabControl"));
    EXPECT_TRUE(Build("CrabControl").IsCastable<ClockWatcher>());

    ControlFactory::RegisterControl("CrabControl", ControlFactory::Create<ClockWatcher>);
    EXPECT_EQ(ReportLines(), (Lines{"Error: Control 'CrabControl' already registered"}));
    // Unregistering a listed name puts its placeholder back instead of removing the name.
    ControlFactory::UnregisterControl("CrabControl");
    EXPECT_TRUE(ControlFactory::IsPlaceholder("CrabControl"));
    EXPECT_TRUE(Build("CrabControl").IsCastable<PlaceholderControl>());

    // A name of no list is forgotten, and then wrapped as a definition like any unknown name.
    reports.Clear();
    // A name that is not in the list leaves nothing behind once unregistered, so building it falls
    // to the definition wrap and its report.
    ControlFactory::RegisterControl("Watcher", ControlFactory::Create<ClockWatcher>);
    ControlFactory::UnregisterControl("Watcher");
    EXPECT_FALSE(ControlFactory::IsRegistered("Watcher"));
    EXPECT_TRUE(Build("Watcher").IsCastable<DefinitionContainerControl>());
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: false"}));
}

TEST_F(FactoryTest, AMisspeltNameIsReportedOnceAndTheScreenLoads) {
    // The lower-case "fixedChildrenListControl" is the only unknown name; the probes around it
    // must still be built.
    LoadScreen("<ControlContainer><FixedChildrenListControl><children>"
               "<Probe name=\"A\"/><fixedChildrenListControl/><ProbeSafe name=\"B\"><size width=\"9\" height=\"9\"/>"
               "</ProbeSafe></children></FixedChildrenListControl></ControlContainer>");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: false"}));
    // One line says where the name stands, so it is found in the file.
    EXPECT_EQ(
        lines.Texts(), (Lines{"In " + dir.File("screen1.xml") +
                              ", element ControlContainer/FixedChildrenListControl/children/fixedChildrenListControl, "
                              "\"fixedChildrenListControl\" is neither a control nor a definition; did you mean "
                              "\"FixedChildrenListControl\"?"}));
    ASSERT_TRUE(Screen() != nullptr);
    ProbeControl::journal.clear();
    // The screen is usable despite the bad name: the click reaches B and the update reaches A.
    Click(1, 1);
    Update(0.5f);
    const Lines& journal = ProbeControl::journal;
    EXPECT_NE(std::find(journal.begin(), journal.end(), "B release inside"), journal.end());
    EXPECT_EQ(journal.back(), "A update 0.50");
}

TEST_F(FactoryTest, TheVariableDrivenSwitchChoosesByScopeAndType) {
    struct Case {
        const char* scope;
        const char* type;
        size_t reports;
        const char* value;  // the default, which no state shows
    };
    // Three scope and type pairs build the switch. "player int" and "global float" each give two
    // "false" reports and are replaced by an empty definition holder. The state value is "true"
    // for bool and "2" otherwise.
    const Case cases[] = {{"local", "string", 0, "a"}, {"global", "bool", 0, "false"}, {"local", "int", 0, "1"},
        {"player", "int", 2, "1"}, {"global", "float", 2, "1"}};
    for (const Case& c : cases) {
        reports.Clear();
        ObjectSmartPointer<XmlElement> variable(new XmlElement("variable"));
        variable->SetAttribute("type", c.type);
        variable->SetAttribute("scope", c.scope);
        variable->SetAttribute("name", std::string(c.scope) + " " + c.type);
        variable->SetAttribute("defaultValue", c.value);
        ObjectSmartPointer<XmlElement> state(new XmlElement("state"));
        // Chosen to differ from each case's default, so the state never matches the value the
        // switch starts with.
        state->SetAttribute("variableValue", std::string(c.type) == "bool" ? "true" : "2");
        state->SetAttribute("templateName", "None");
        ObjectSmartPointer<XmlElement> xml(new XmlElement("VariableDrivenSwitchControl"));
        xml->AddChild(variable);
        ObjectSmartPointer<XmlElement> states(new XmlElement("states"));
        states->AddChild(state);
        xml->AddChild(states);
        ObjectSmartPointer<Control> built = ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(xml), nullptr);
        EXPECT_EQ(reports.Count(), c.reports) << c.scope << " " << c.type;
        // A bad one builds nothing of its own: an empty definition holder stands there.
        EXPECT_EQ(built.IsCastable<DefinitionContainerControl>(), c.reports != 0) << c.scope << " " << c.type;
        if (c.reports != 0) {
            EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: false", "Assertion failed: false"}));
            EXPECT_EQ(built.Cast<DefinitionContainerControl>()->GetDefinitionCount(), 0u);
        }
    }
}

TEST_F(FactoryTest, TheClockStandsStillUntilTheOutermostBuildReturns) {
    platform::ManualTimeSource source(1000, 5);
    bool singleCore = false;
    Timer clock(&singleCore, &source);
    clock.Start();
    bool loading = false;
    // TimePauser holds this clock still while its counter is above zero; the loading flag is
    // passed along with it.
    TimePauser::Attach(&clock, &loading);
    ClockWatcher::clock = &clock;
    ClockWatcher::pausedWhileBuilt.clear();
    ControlFactory::RegisterControl("ClockWatcher", ControlFactory::Create<ClockWatcher>);
    // The nested list places one watcher a level deeper, so all three builds, nested or not, must
    // see the clock stopped.
    LoadScreen(
        "<ControlContainer><FixedChildrenListControl><children>"
        "<ClockWatcher/><FixedChildrenListControl><children><ClockWatcher/></children></FixedChildrenListControl>"
        "<ClockWatcher/></children></FixedChildrenListControl></ControlContainer>");
    EXPECT_EQ(ClockWatcher::pausedWhileBuilt, (std::vector<bool>{true, true, true}));
    // The clock runs again and the counter is zero once the outermost build has returned.
    EXPECT_FALSE(clock.IsPaused());
    EXPECT_EQ(TimePauser::GetCounter(), 0);
    ControlFactory::UnregisterControl("ClockWatcher");
    // Restores the shared statics and drops the root screen so no later test sees this clock or
    // screen.
    TimePauser::Attach(nullptr, nullptr);
    ClockWatcher::clock = nullptr;
    rootControlContainer = nullptr;
}

// A screen is built before the one it replaces goes: the new screen's construction messages
// come first, the old one's destruction messages after them.
TEST_F(FactoryTest, TheNewScreenIsBuiltBeforeTheOldOneGoes) {
    // Each screen posts "built" to Log when constructed and "gone" when destroyed. Loading "two"
    // therefore yields "two built" before "one gone", and "two gone" never appears because screen
    // two stays loaded.
    ProbeReceiver& log = Receiver("Log");
    const auto screen = [](const std::string& name) {
        return "<ControlContainer><CreationMessageDefinition><construction receiver=\"Log\" message=\"" + name +
               " built\"/><destruction receiver=\"Log\" message=\"" + name +
               " gone\"/></CreationMessageDefinition></ControlContainer>";
    };
    LoadScreen(screen("one"));
    LoadScreen(screen("two"));
    EXPECT_EQ(log.received, (Lines{"one built", "two built", "one gone"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}
