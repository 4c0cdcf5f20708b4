// Sequences lay their children out on a line; long-lived instances outlive their parents for two
// updates of their storage, so a parent built in the meantime shows the same instance.
#include "gui/support/GuiTest.h"

#include "core/storage/PermanentStorage.h"
#include "gui/framework/ControlContainer.h"
#include "gui/layout/LongLifeStorageControl.h"

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

// A sequential child holding a 4 x 4 dot, so that the draw shows where the child stands.
const char* const kDotChild =
    "<SequentialChildControl><children><StaticTextureControl><texture textureId='dot'/></StaticTextureControl>"
    "</children></SequentialChildControl>";

class SequenceTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        AddTexture("dot", 4, 4, [](int, int) { return 0xFFFFFFFFu; });
    }
    // The bottom-left corners of the dots, in the order drawn.
    std::vector<std::pair<int, int>> Dots() {
        Draw();
        std::vector<std::pair<int, int>> dots;
        for (const DrawnQuad& quad : DrawnQuads()) dots.push_back({int(quad.left), int(quad.bottom)});
        return dots;
    }
};

std::string Sequence(const std::string& children) {
    return "<SequentialParentControl><sequence x1='10' y1='500' dx='0' dy='-40'/><children>" + children +
           "</children></SequentialParentControl>";
}

TEST_F(SequenceTest, ChildrenStandOnALineInTheOrderTheyWereBuilt) {
    LoadScreen("<ControlContainer>" + Sequence(std::string(kDotChild) + kDotChild + kDotChild + kDotChild) +
               "</ControlContainer>");
    using Dots_ = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Dots(), (Dots_{{10, 500}, {10, 460}, {10, 420}, {10, 380}}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    // Wherever they stand in the subtree, relative to their own parents; a child nested inside
    // another registers first.
    LoadScreen("<ControlContainer>" +
               Sequence("<FixedChildrenListControl><position x='100' y='0'/><children>" + std::string(kDotChild) +
                        "</children></FixedChildrenListControl>"
                        "<SequentialChildControl><children>" +
                        kDotChild + "</children></SequentialChildControl>") +
               "</ControlContainer>");
    // The first dot at (100 + 10, 500); the nested one at (10, 460) inside its outer child at (10, 420).
    EXPECT_EQ(Dots(), (Dots_{{110, 500}, {20, 880}}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(SequenceTest, MisplacedChildrenAndNestedParentsAreReported) {
    struct Case {
        std::string screen;
        Lines reports;
    } cases[] = {
        {Sequence("<SequentialChildControl><position x='5' y='5'/></SequentialChildControl>"),
            {"Assertion failed: GetInParentPos() == Point(0, 0)"}},
        {"<FixedChildrenListControl><children>" + std::string(kDotChild) + "</children></FixedChildrenListControl>",
            {"Assertion failed: _children.size() > 0"}},
        {Sequence(Sequence(kDotChild)), {"Assertion failed: _children.size() == 0"}},
    };
    for (const Case& test : cases) {
        reports.Clear();
        LoadScreen("<ControlContainer>" + test.screen + "</ControlContainer>");
        EXPECT_EQ(ReportLines(), test.reports) << test.screen;
    }
    // The inner parent placed its own child; the list is closed again for the next screen.
    EXPECT_EQ(Dots(), (std::vector<std::pair<int, int>>{{10, 500}}));
    reports.Clear();
    LoadScreen("<ControlContainer>" + Sequence(kDotChild) + "</ControlContainer>");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A start or step near the int range overflowed the children's places (y1 + k * dy): each is
// refused at its attribute and read as 0.
TEST_F(SequenceTest, AStartOrStepBeyondAnyScreenIsRefusedAtItsAttribute) {
    using Dots_ = std::vector<std::pair<int, int>>;
    struct Case {
        const char* sequence;
        const char* attribute;
        Dots_ dots;
    } cases[] = {
        {"x1='10' y1='2147483647' dx='0' dy='1'", "attribute \"y1\" = \"2147483647\"", {{10, 0}, {10, 1}, {10, 2}}},
        {"x1='10' y1='5' dx='0' dy='2000000000'", "attribute \"dy\" = \"2000000000\"", {{10, 5}, {10, 5}, {10, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        reports.Clear();
        lines.Clear();
        LoadScreen(std::string("<ControlContainer><SequentialParentControl><sequence ") + c.sequence + "/><children>" +
                   kDotChild + kDotChild + kDotChild + "</children></SequentialParentControl></ControlContainer>");
        EXPECT_EQ(Dots(), c.dots);
        EXPECT_EQ(ReportLines(), Lines{"Assertion failed: -1000000 <= coordinate && coordinate <= 1000000"});
        ASSERT_EQ(lines.Texts().size(), 1u);
        EXPECT_NE(lines.Texts()[0].find(c.attribute), std::string::npos) << lines.Texts()[0];
    }
}

// A storage of the template "Keeper" (a probe beside a dot) and a switch that shows a parent of
// it on the left or the right, or none.
class LongLifeTest : public SequenceTest {
protected:
    // The old screen goes first, so the new one's templates are no duplicates.
    void LoadKeeperScreen(const std::string& storage) {
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        LoadScreen(
            "<ControlContainer><FixedChildrenListControl><children>"
            "<Template templateName='Keeper'><FixedChildrenListControl><children><Probe name='kept'/>"
            "<StaticTextureControl><texture textureId='dot'/></StaticTextureControl></children>"
            "</FixedChildrenListControl></Template>"
            "<Template templateName='Left'><LongLifeParentControl><position x='10' y='10'/>"
            "<storage receiverName='keep'/></LongLifeParentControl></Template>"
            "<Template templateName='Right'><LongLifeParentControl><position x='300' y='10'/>"
            "<storage receiverName='keep'/></LongLifeParentControl></Template>" +
            storage +
            "<VariableDrivenSwitchControl><variable name='side' defaultValue='left' type='string' scope='local'/>"
            "<states><state variableValue='left' templateName='Left'/><state variableValue='right' "
            "templateName='Right'/></states></VariableDrivenSwitchControl>"
            "</children></FixedChildrenListControl></ControlContainer>");
    }
    static std::string Storage() {
        return "<LongLifeStorageControl><template name='Keeper'/><messageReceiver "
               "name='keep'/></LongLifeStorageControl>";
    }
    static size_t Destroyed() {
        return size_t(std::count(ProbeControl::journal.begin(), ProbeControl::journal.end(), "kept destroyed"));
    }
};

TEST_F(LongLifeTest, ANewParentTakesOverTheRunningInstance) {
    LoadKeeperScreen(Storage());
    ProbeControl* kept = ProbeControl::last;
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(Dots(), (std::vector<std::pair<int, int>>{{10, 10}}));

    PermanentStorage::SetLocalString("side", "right");
    Update(0.1f);  // the old parent goes first, the new one is built next
    EXPECT_EQ(ProbeControl::last, kept) << "not rebuilt";
    EXPECT_EQ(Destroyed(), 0u);
    EXPECT_EQ(Dots(), (std::vector<std::pair<int, int>>{{300, 10}}));

    // Without a new parent the instance dies at the storage's second update.
    PermanentStorage::SetLocalString("side", "nowhere");
    Update(0.1f);
    EXPECT_EQ(Destroyed(), 0u);
    Update(0.1f);
    EXPECT_EQ(Destroyed(), 1u);
    Update(0.1f);
    PermanentStorage::SetLocalString("side", "left");
    Update(0.1f);
    EXPECT_NE(ProbeControl::last, nullptr) << "a new one is built";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_EQ(Destroyed(), 2u);
}

// A parent whose storage name is no receiver, or a receiver of another kind, builds nothing (the
// parent took its child from nothing). A storage that went before the parent lets the parent
// release the instance itself (it handed it to the dead storage).
TEST_F(LongLifeTest, WithoutALiveStorageAParentBuildsNothingOrReleasesItsInstance) {
    struct Case {
        std::string storage;
        Lines reports;
    } cases[] = {
        {"", {"Error: Message receiver 'keep' not found"}},
        {"<TimedMessageControl><messageReceiver name='keep'/></TimedMessageControl>",
            {"Assertion failed: _storage != NULL"}},
    };
    for (const Case& test : cases) {
        reports.Clear();
        LoadKeeperScreen(test.storage);
        EXPECT_EQ(ReportLines(), test.reports) << test.storage;
        EXPECT_EQ(ProbeControl::last, nullptr);
        Frame(0.1f);
    }
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    reports.Clear();

    // The storage inside a switch that drops it while the parent lives on.
    LoadScreen("<ControlContainer><FixedChildrenListControl><children>"
               "<Template templateName='Keeper'><Probe name='kept'/></Template>"
               "<Template templateName='Store'>" +
               Storage() +
               "</Template>"
               "<VariableDrivenSwitchControl><variable name='store' defaultValue='on' type='string' scope='local'/>"
               "<states><state variableValue='on' templateName='Store'/></states></VariableDrivenSwitchControl>"
               "<LongLifeParentControl><storage receiverName='keep'/></LongLifeParentControl>"
               "</children></FixedChildrenListControl></ControlContainer>");
    PermanentStorage::SetLocalString("store", "off");
    Update(0.1f);
    ASSERT_NE(ProbeControl::last, nullptr);
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_EQ(Destroyed(), 1u);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace
