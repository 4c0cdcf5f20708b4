// The list box: values in byte order, the scroll placed so the active item stands in the band,
// the active item following the scroll, the keys, clicks and double clicks, removing the active
// value, and the faults that must leave the list as it was.
#include "gui/support/GuiTest.h"

#include "core/messages/MessageServer.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/MouseTransparentControl.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Marks an item or the scroll in the probes' journal ("<name> draw", "<name> destroyed") and
// takes no mouse input (a probe releases every captured press, and would end the items' own).
class ItemMark : public MouseTransparentControl {
public:
    ItemMark(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : MouseTransparentControl(parent, xe), _name(ElementReader(xe).GetString("name")) {}
    ~ItemMark() override { ProbeControl::journal.push_back(_name + " destroyed"); }
    void Draw() override { ProbeControl::journal.push_back(_name + " draw"); }
    void Update(float) override {}

private:
    std::string _name;
};

// The scroll: a panel with the mutable list, and a mark that shows what the scroll was filled
// with ("scroll <amount> <difference> <scrollY>"). An item: a mark named after its value and
// place (the active one starred) and a button row 100 x 20 that sends "click on <value>".
const char* const kTemplates =
    "<Template templateName='scroll'><FixedChildrenListControl><children>"
    "  <ItemMark name='scroll [amount] [difference] [scrollY]'/>"
    "  <VScrollPanelControl speed='300' storageMode='object'><position x='0' y='[scrollY]'/>"
    "    <messageReceiver name='[vScrollName]'/><checkpoints base='0' difference='[difference]' amount='[amount]'/>"
    "    <children><MutableChildrenListControl><messageReceiver name='[mutableListName]'/></MutableChildrenListControl>"
    "    </children></VScrollPanelControl>"
    "</children></FixedChildrenListControl></Template>"
    "<Template templateName='item'><FixedChildrenListControl><position x='0' y='[y]'/><children>"
    "  <ItemMark name='[value]@[y]'/>"
    "  <MessageButtonControl><textures normalId='row' activeId='row' pressedId='row'/>"
    "    <message receiver='[listboxId]' value='click on [value]'/></MessageButtonControl>"
    "</children></FixedChildrenListControl></Template>"
    "<Template templateName='activeItem'><FixedChildrenListControl><position x='0' y='[y]'/><children>"
    "  <ItemMark name='*[value]@[y]'/>"
    "  <MessageButtonControl><textures normalId='row' activeId='row' pressedId='row'/>"
    "    <message receiver='[listboxId]' value='click on [value]'/></MessageButtonControl>"
    "</children></FixedChildrenListControl></Template>";

class ListboxTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (!ControlFactory::IsRegistered("ItemMark"))
            ControlFactory::RegisterControl("ItemMark", ControlFactory::Create<ItemMark>);
        AddTexture("row", 100, 20, [](int, int) { return 0xFF305070u; });
        AddSample("button_active");
        AddSample("button_pressed");
        owner = &Receiver("owner");
        keys = &Receiver("keys");
        // The scroll panel tells its buttons where it stands; these scrolls have none.
        Receiver("lb vScroll min button");
        Receiver("lb vScroll max button");
    }
    // A list box "lb" at (100, 400), items 30 apart going down, the band rows 0 to 4, and before it
    // a key listener that hears what the list box leaves of Down and Page Down.
    void LoadList(const std::string& scrollTemplate = "scroll", const std::string& moreTemplates = "",
        const std::string& dimensions = "itemDistance='-30' minActiveIndex='0' maxActiveIndex='4'") {
        LoadScreen(std::string("<ControlContainer><FixedChildrenListControl><children>") + kTemplates + moreTemplates +
                   "<KeyListeningControl><keys><key value='VK_DOWN' receiver='keys' message='down'/>"
                   "<key value='VK_NEXT' receiver='keys' message='page down'/></keys></KeyListeningControl>"
                   "<ListboxControl><position x='100' y='400'/><messageReceiver name='lb'/>"
                   "<templates activeItemTemplate='activeItem' normalItemTemplate='item' scrollTemplate='" +
                   scrollTemplate + "'/><dimensions " + dimensions +
                   "/>"
                   "<doubleClickMessage value='chosen' receiver='owner'/></ListboxControl>"
                   "</children></FixedChildrenListControl></ControlContainer>");
    }
    void Send(const Lines& messages) {
        for (const std::string& message : messages) SendMessage("lb", message);
    }
    // "v0" .. "v<n-1>", then the active one.
    void Fill(int n, int active) {
        Send({"clear"});
        for (int i = 0; i < n; ++i) Send({"add normal v" + std::to_string(i)});
        Send({"set active v" + std::to_string(active)});
    }
    // The marks the last frame drew, in drawing order.
    Lines Drawn() {
        ProbeControl::journal.clear();
        Draw();
        Lines drawn;
        for (const std::string& entry : ProbeControl::journal)
            if (entry.size() > 5 && entry.compare(entry.size() - 5, 5, " draw") == 0)
                drawn.push_back(entry.substr(0, entry.size() - 5));
        ProbeControl::journal.clear();
        return drawn;
    }
    std::string Scroll() { return Drawn().front(); }
    std::string Active() { return SendMessageReply("lb", "get active"); }
    int ScrollY() { return std::stoi(SendMessageReply("lb vScroll", "get Y")); }
    bool WasRebuilt() {
        const Lines& journal = ProbeControl::journal;
        return std::any_of(journal.begin(), journal.end(), [](const std::string& entry) {
            return entry.find("scroll ") == 0 && entry.find(" destroyed") != std::string::npos;
        });
    }

    ProbeReceiver* owner = nullptr;
    ProbeReceiver* keys = nullptr;
};

}  // namespace

TEST_F(ListboxTest, ValuesShowInByteOrderAndNothingUntilOneIsActive) {
    LoadList();
    EXPECT_EQ(Drawn(), (Lines{"scroll 1 -30 0"}));
    EXPECT_EQ(SendMessageReply("lb", "is empty"), "true");
    Send({"add normal b", "add normal a", "add normal c", "add normal B"});
    EXPECT_EQ(Drawn(), (Lines{"scroll 1 -30 0"}));
    EXPECT_EQ(SendMessageReply("lb", "is empty"), "false");
    Send({"set active b"});
    EXPECT_EQ(Drawn(), (Lines{"scroll 1 30 0", "B@0", "a@-30", "*b@-60", "c@-90"}));
    EXPECT_EQ(Active(), "b");
    Send({"clear"});
    EXPECT_EQ(Drawn(), (Lines{"scroll 1 -30 0"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The scroll puts the active item in the middle of the band where the list allows, else the
// first or last item on the band's edge; "[amount]" counts the scroll's positions.
TEST_F(ListboxTest, SetActivePlacesTheScrollSoTheActiveItemStandsInTheBand) {
    struct Case {
        int values, active;
        std::string scroll;
    };
    const Case cases[] = {
        {10, 5, "scroll 6 30 90"},   // slot 2
        {10, 9, "scroll 6 30 150"},  // slot 4
        {10, 0, "scroll 6 30 0"},    // slot 0
        {10, 2, "scroll 6 30 0"},
        {3, 0, "scroll 1 30 0"},
        {3, 2, "scroll 1 30 0"},
    };
    LoadList();
    for (const Case& c : cases) {
        Fill(c.values, c.active);
        EXPECT_EQ(Scroll(), c.scroll) << c.values << " values, active " << c.active;
        Update(0.1f);
        EXPECT_EQ(Active(), "v" + std::to_string(c.active));
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ListboxTest, ScrollingTheActiveItemOutOfTheBandMakesTheNextOneActive) {
    LoadList();
    Fill(10, 0);
    Update(0.1f);
    SendMessage("lb vScroll", "min pressed");
    SendMessage("lb vScroll", "min not pressed");
    ProbeControl::journal.clear();
    Update(0.1f);  // the panel coasts 30 up to its next position, taking v0 above the band
    EXPECT_EQ(ScrollY(), 30);
    EXPECT_EQ(Active(), "v1");
    EXPECT_FALSE(WasRebuilt());  // the items only
    const Lines drawn = Drawn();
    EXPECT_EQ(drawn[0], "scroll 6 30 0");
    EXPECT_EQ(drawn[2], "*v1@-30");
    // And the other way.
    SendMessage("lb vScroll", "max pressed");
    SendMessage("lb vScroll", "max not pressed");
    Update(0.1f);
    EXPECT_EQ(Active(), "v1");  // still in the band, on its second row
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ListboxTest, TheKeysMoveTheActiveItemAndScrollWithIt) {
    LoadList();
    Fill(10, 4);
    EXPECT_EQ(Scroll(), "scroll 6 30 60");  // v4 on row 2
    Key(0x28);
    Key(0x28);
    EXPECT_EQ(Active(), "v6");  // row 4, the band's last
    EXPECT_EQ(ScrollY(), 60);
    Key(0x28);  // v7 would stand below the band: the list scrolls on to the next position
    EXPECT_EQ(Active(), "v7");
    EXPECT_EQ(ScrollY(), 61);
    Update(0.1f);
    EXPECT_EQ(ScrollY(), 90);
    EXPECT_EQ(Active(), "v7");
    Key(0x24);  // Home
    EXPECT_EQ(Active(), "v0");
    EXPECT_EQ(Scroll(), "scroll 6 30 0");
    Key(0x26);  // Up at the first value
    EXPECT_EQ(Active(), "v0");
    Key(0x22);  // Page Down: on the band's last row
    EXPECT_EQ(Active(), "v4");
    EXPECT_EQ(Scroll(), "scroll 6 30 0");
    Key(0x22);
    EXPECT_EQ(Active(), "v8");
    EXPECT_EQ(Scroll(), "scroll 6 30 120");
    Key(0x21);  // Page Up: on the band's first row
    EXPECT_EQ(Active(), "v4");
    EXPECT_EQ(Scroll(), "scroll 6 30 120");
    Key(0x23);  // End
    EXPECT_EQ(Active(), "v9");
    EXPECT_EQ(Scroll(), "scroll 6 30 150");
    EXPECT_EQ(keys->received, (Lines{"page down", "page down"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// At the last value Down is taken and changes nothing; Page Down rebuilds and leaves the key.
TEST_F(ListboxTest, AtTheLastValueDownIsTakenAndPageDownRebuilds) {
    LoadList();
    Fill(10, 9);
    Update(0.1f);
    ProbeControl::journal.clear();
    Key(0x28);
    EXPECT_EQ(Active(), "v9");
    EXPECT_TRUE(keys->received.empty());
    for (const std::string& entry : ProbeControl::journal)
        EXPECT_EQ(entry.find("destroyed"), std::string::npos) << entry;
    Key(0x22);
    EXPECT_EQ(Active(), "v9");
    EXPECT_EQ(keys->received, (Lines{"page down"}));
    EXPECT_TRUE(WasRebuilt());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ListboxTest, RemovingTheActiveValueActivatesTheNextOrTheNewLast) {
    LoadList();
    Fill(4, 1);
    Send({"remove active"});
    EXPECT_EQ(Active(), "v2");
    Send({"set active v3", "remove active"});
    EXPECT_EQ(Active(), "v2");
    EXPECT_EQ(Drawn(), (Lines{"scroll 1 30 0", "v0@0", "*v2@-30"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ListboxTest, AClickActivatesAndADoubleClickAlsoSendsTheMessage) {
    LoadList();
    Fill(5, 0);
    Update(0.1f);
    Click(150, 350);  // the row of v2: 400 - 2 * 30 = 340 .. 360
    EXPECT_EQ(Active(), "v2");
    EXPECT_TRUE(owner->received.empty());
    DoubleClick(150, 320);
    EXPECT_EQ(Active(), "v3");
    EXPECT_EQ(owner->received, (Lines{"chosen"}));
    Update(0.1f);
    EXPECT_EQ(Drawn()[4], "*v3@-90");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Each is reported and leaves the list as it was: the active value always names a value, and the
// next frames and keys go on from it.
TEST_F(ListboxTest, AFaultyMessageIsReportedAndChangesNothing) {
    struct Case {
        Lines messages;
        const char* report;
        std::string active;
    };
    const Case cases[] = {
        {{"clear", "add normal only", "set active only", "remove active"}, "_values.size() > 1", "only"},
        {{"clear", "add normal a", "add normal b", "set active a", "set active z"},
            "_values.find(newActiveValue) != _values.end()", "a"},
        {{"clear", "add normal a", "add normal b", "set active a", "click on z"},
            "_values.find(_newActiveValue) != _values.end()", "a"},
    };
    LoadList();
    for (const Case& c : cases) {
        reports.Clear();
        Send(c.messages);
        EXPECT_EQ(reports.Count(), 1u) << c.report;
        EXPECT_TRUE(reports.Contains(c.report)) << c.report;
        EXPECT_EQ(Active(), c.active);
        Update(0.1f);
        Click(150, 410);  // the first row
        Key(0x28);
        Key(0x26);
        Update(0.1f);
        EXPECT_EQ(Active(), c.active) << c.report;
        EXPECT_EQ(Drawn().size(), c.active == "only" ? 2u : 3u) << c.report;
        EXPECT_EQ(reports.Count(), 1u) << c.report << ": " << reports.Texts().back();
    }
}

// A scroll that reaches further than the values (its positions written in the template, not
// taken from "[amount]") cannot take the active value past the last one.
TEST_F(ListboxTest, AScrollBeyondTheValuesStopsTheActiveOneAtTheEnd) {
    LoadList("longScroll",
        "<Template templateName='longScroll'><FixedChildrenListControl><children>"
        "  <ItemMark name='scroll [amount] [difference] [scrollY]'/>"
        "  <VScrollPanelControl speed='3000' storageMode='object'><position x='0' y='[scrollY]'/>"
        "    <messageReceiver name='[vScrollName]'/><checkpoints base='0' difference='30' amount='20'/>"
        "    <children><MutableChildrenListControl><messageReceiver name='[mutableListName]'/>"
        "    </MutableChildrenListControl></children></VScrollPanelControl>"
        "</children></FixedChildrenListControl></Template>");
    Fill(3, 0);
    Update(0.1f);
    SendMessage("lb vScroll", "min pressed");
    Update(0.2f);  // far above the last value
    EXPECT_EQ(Active(), "v2");
    EXPECT_TRUE(reports.Contains("std::next(i) != _values.end()"));
}

// The band's rows are multiplied by the item distance: rows near the int range are refused where
// they are read, and the list works on with the band at row 0.
TEST_F(ListboxTest, BandRowsNearTheIntRangeAreRefusedAtTheirAttributes) {
    LoadList("scroll", "", "itemDistance='-30' minActiveIndex='-2147483000' maxActiveIndex='2147483000'");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: -1000 <= minActiveIndex && minActiveIndex <= 1000",
                                 "Assertion failed: -1000 <= maxActiveIndex && maxActiveIndex <= 1000"}));
    ASSERT_EQ(lines.Texts().size(), 2u);
    EXPECT_NE(lines.Texts()[0].find("ListboxControl/dimensions, attribute \"minActiveIndex\""), std::string::npos)
        << lines.Texts()[0];
    reports.Clear();
    Fill(5, 2);
    Frame(0.1f);
    SendMessage("lb", "set active v4");
    Frame(0.1f);
}
