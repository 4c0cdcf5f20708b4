// Consumers collect the inscribable controls built inside them, in the order they were built, and
// ask them for their points; one that went meanwhile (inside a switch that rebuilt its child) is
// skipped.
#include "gui/support/GuiTest.h"

#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/SingleChildControl.h"
#include "gui/pictures/InscribableConsumer.h"
#include "gui/pictures/InscribableControl.h"

namespace {

// Covers the one point (x, 0).
class TestInscription : public InscribableControl {
public:
    // Reads the integer attribute "x" from its element; that value becomes the x of the one point
    // this inscription adds.
    TestInscription(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : InscribableControl(parent, xe), _x(ElementReader(xe).GetInt("x")) {}
    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent>) override {}
    void Draw() override {}
    void Update(float) override {}
    // Appends instead of replacing, so a consumer asking several inscriptions in turn gathers one
    // point from each, in the order asked.
    void AddPoints(std::vector<FPoint>& points) override { points.push_back(FPoint(_x, 0)); }

private:
    int _x;
};

// Its child is the first element of its "children"; the test drops it.
class TestSwitch : public SingleChildControl {
public:
    TestSwitch(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : SingleChildControl(parent, xe) {
        // Builds the only child from the first element under this element's "children"; the test
        // later empties it with SetChild, which takes the inscription inside with it.
        SetChild(xe->GetFirstChildElement("children")->GetFirstChildElement());
        last = this;
    }
    // Holds the switch built most recently, so the test can reach it without walking the control
    // tree; nothing resets it between tests.
    static TestSwitch* last;
};
TestSwitch* TestSwitch::last = nullptr;

class TestConsumer : public InscribableConsumer {
public:
    TestConsumer(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : InscribableConsumer(parent, xe), name(ElementReader(xe).GetString("name")) {
        // Registers under the "name" attribute so tests can find a consumer built deep inside a
        // screen; the destructor removes the entry again.
        built[name] = this;
    }
    ~TestConsumer() override { built.erase(name); }
    std::string name;
    static std::map<std::string, TestConsumer*> built;
};
std::map<std::string, TestConsumer*> TestConsumer::built;

std::vector<float> Xs(TestConsumer* consumer) {
    // The seed point (99, 99) is absent from every expected list, so GetPoints must replace what
    // the vector held rather than add to it.
    std::vector<FPoint> points{FPoint(99, 99)};
    consumer->GetPoints(points);
    std::vector<float> xs;
    for (const FPoint& p : points) xs.push_back(p.GetX());
    return xs;
}

class InscribableTest : public GuiTest {
protected:
    // Registers the three test types by the names the screen XML uses; TearDown unregisters them
    // after the base teardown.
    void SetUp() override {
        GuiTest::SetUp();
        ControlFactory::RegisterControl("TestInscription", ControlFactory::Create<TestInscription>);
        ControlFactory::RegisterControl("TestSwitch", ControlFactory::Create<TestSwitch>);
        ControlFactory::RegisterControl("TestConsumer", ControlFactory::Create<TestConsumer>);
    }
    void TearDown() override {
        GuiTest::TearDown();
        for (const char* name : {"TestInscription", "TestSwitch", "TestConsumer"})
            ControlFactory::UnregisterControl(name);
    }
};

using Xs_ = std::vector<float>;

}  // namespace

TEST_F(InscribableTest, AConsumerAsksWhatWasBuiltInsideItAndSkipsWhatHasGone) {
    // Only what is built inside the consumer counts: x 0 comes before it and x 4 after it, while x
    // 3, nested a level deeper in a list, is still collected.
    LoadScreen("<ControlContainer><FixedChildrenListControl><children>"
               "<TestInscription x='0'/>"
               "<TestConsumer name='tip'><children>"
               "<TestInscription x='1'/>"
               "<TestSwitch><children><TestInscription x='2'/></children></TestSwitch>"
               "<FixedChildrenListControl><children><TestInscription x='3'/></children></FixedChildrenListControl>"
               "</children></TestConsumer>"
               "<TestInscription x='4'/>"
               "</children></FixedChildrenListControl></ControlContainer>");
    // operator[] inserts a null pointer for a name never built, so the assert below is what
    // catches a missing consumer.
    TestConsumer* tip = TestConsumer::built["tip"];
    ASSERT_TRUE(tip != nullptr);
    EXPECT_EQ(Xs(tip), (Xs_{1, 2, 3}));
    // The switch rebuilds its child: the text it held is gone, the consumer still lists it.
    TestSwitch::last->SetChild(ObjectSmartPointer<Control>());
    // The count stays at 3 although only two points come back: the gone inscription stays listed
    // and is skipped when the consumer asks.
    EXPECT_EQ(tip->GetCollectedCount(), 3u);
    EXPECT_EQ(Xs(tip), (Xs_{1, 3}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(InscribableTest, AConsumerInsideAnotherIsReportedAndTakesItsOwnPart) {
    LoadScreen("<ControlContainer><TestConsumer name='outer'><children>"
               "<TestInscription x='1'/>"
               "<TestConsumer name='inner'><children><TestInscription x='2'/></children></TestConsumer>"
               "<TestInscription x='3'/>"
               "</children></TestConsumer></ControlContainer>");
    // Building a consumer inside another raises this one report; each then answers only for what
    // lies directly in its own part: inner for x 2, outer for x 1 and x 3.
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{"Assertion failed: _globalChildren.size() == 0"}));
    EXPECT_EQ(Xs(TestConsumer::built["inner"]), (Xs_{2}));
    EXPECT_EQ(Xs(TestConsumer::built["outer"]), (Xs_{1, 3}));
    reports.Clear();
    // The list closed behind them: a consumer built later starts afresh, and one with nothing
    // inside has no points.
    LoadScreen("<ControlContainer><TestConsumer name='empty'/></ControlContainer>");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    EXPECT_TRUE(Xs(TestConsumer::built["empty"]).empty());
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{"Assertion failed: points.size() > 0"}));
}
