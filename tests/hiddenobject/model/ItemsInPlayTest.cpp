// Items in play: which item a click finds, how a found item rises and leaves, how a found hint
// item turns into a seahorse, the gold shine and its corners, the developer's automatic find, and
// how the targets count finds.
#include "hiddenobject/field/AutoFindItem.h"
#include "hiddenobject/model/FindListener.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItemCommon.h"
#include "hiddenobject/model/ISpyItems.h"
#include "hiddenobject/targets/ISpyTarget.h"
#include "hiddenobject/targets/ISpyTargets.h"

#include "core/convert/Float.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlPointers.h"
#include "hiddenobject/support/LevelFixture.h"
#include "hiddenobject/support/RecordingTargetPanel.h"
#include "platform/gpu/recording/RecordingGpuDevice.h"

#include <algorithm>
#include <map>
#include <random>

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

// What the items tell the field of their finds, in order.
struct HeardFinds : FindListener {
    void OnGroupFound(const std::string& group) override { heard.push_back("group " + group); }
    void OnItemFound(const ISpyItem& item, const Point& p) override { Add("item ", item, p); }
    void OnHintFound(const ISpyItem& item, const Point& p) override { Add("hint ", item, p); }
    void Add(const std::string& what, const ISpyItem& item, const Point& p) {
        heard.push_back(what + item.GetId() + " at " + std::to_string(p.x) + ":" + std::to_string(p.y));
    }
    Lines heard;
};

class ItemsInPlayTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        field = &Receiver("GameField");
        // Pulse 0.5 s, then 600 units at 600 a second plus 0.5 s: the flight lasts 1.5 s.
        const std::string settings = "<itemCommon><pulse><time value='0.5'/><addKey value='1'/><addKey value='1.2'/>"
                                     "<addKey value='1'/></pulse><fly><baseTime value='0.5'/><speed value='600'/>"
                                     "</fly></itemCommon>";
        XmlDocumentRead document(settings.data(), settings.data() + settings.size());
        itemCommon = ObjectSmartPointer<ISpyItemCommon>(new ISpyItemCommon(ElementReader(document.GetRoot())));
    }

    // The item of the id (the test's levels name each once).
    static ISpyItems::Item ById(const ObjectSmartPointer<ISpyItems>& items, const std::string& id) {
        for (const ISpyItems::Item& item : items->GetItems())
            if (item->GetId() == id) return item;
        return ISpyItems::Item();
    }
    static void WantAll(const ObjectSmartPointer<ISpyItems>& items) {
        for (const ISpyItems::Item& item : items->GetItems())
            if (item->IsEnabled()) item->wanted = true;
    }
    // The id of the item a click finds, "" for a miss.
    static std::string Clicked(const ObjectSmartPointer<ISpyItems>& items, int x, int y) {
        const ISpyItems::Item item = items->FindClicked(Point(x, y));
        return item != nullptr ? item->GetId() : "";
    }

    ProbeReceiver* field = nullptr;
};

TEST_F(ItemsInPlayTest, AClickFindsTheFirstWantedItemInFileOrderExactHitsBeforeTheRadius) {
    // A 10 x 10 picture with a transparent 4 x 4 middle.
    AddLevelTexture(
        "ring", 10, 10, [](int x, int y) { return (x >= 3 && x < 7 && y >= 3 && y < 7) ? 0u : 0xFFFFFFFFu; });
    ObjectSmartPointer<ISpyItems> items =
        Items(Pic("front", "a", "x=\"400\"") + Pic("back", "b", "x=\"400\"") + Pic("near", "c", "x=\"600\"") +
              Pic("exact", "d", "x=\"612\"") + Pic("ring", "e", "x=\"200\" textureId=\"ring\"") +
              Pic("idle", "f", "x=\"100\""));
    WantAll(items);
    ById(items, "idle")->wanted = false;
    ById(items, "ring")->clickRadius = 0;
    struct Case {
        int x, y;
        const char* found;
    };
    const Case cases[] = {
        {400, 300, "front"},  // two items under the click: the first of the file
        {612, 300, "exact"},  // exact pixels of the later item beat the radius of the earlier one
        {600, 306, "near"},   // outside its pixels, within its radius
        {200, 300, ""},       // the transparent middle, radius 0: no hit however central
        {196, 300, "ring"},   // the opaque rim
        {100, 300, ""},       // not wanted
        {700, 500, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Clicked(items, c.x, c.y), c.found) << c.x << "," << c.y;
    // A found item is hit no more: the one behind it is.
    ById(items, "front")->found = true;
    EXPECT_EQ(Clicked(items, 400, 300), "back");
}

// The click passes over items far from the point before reading their pixels; it must answer as
// the plain scan of every wanted item does, over many turned and scaled items and clicks.
TEST_F(ItemsInPlayTest, PassingOverFarItemsAnswersAsThePlainScan) {
    std::mt19937 random(20260307);
    AddLevelTexture("blob", 24, 16,
        [](int x, int y) { return (x - 12) * (x - 12) + (y - 8) * (y - 8) * 2 < 90 ? 0xFFFFFFFFu : 0u; });
    AddLevelTexture("thin", 40, 3, [](int, int) { return 0xFFFFFFFFu; });
    std::string objects;
    for (int i = 0; i < 50; ++i) {
        const auto uniform = [&](float low, float high) {
            return std::uniform_real_distribution<float>(low, high)(random);
        };
        objects += Pic("p" + std::to_string(i), "g" + std::to_string(i),
            "textureId=\"" +
                std::string(i % 3 == 0   ? "thin"
                            : i % 3 == 1 ? "blob"
                                         : "t") +
                "\" x=\"" + std::to_string(uniform(100, 700)) + "\" y=\"" + std::to_string(uniform(150, 450)) +
                "\" angle=\"" + std::to_string(uniform(-180, 180)) + "\" xZoom=\"" +
                std::to_string(uniform(0.4f, 2.5f)) + "\" yZoom=\"" + std::to_string(uniform(0.4f, 2.5f)) + "\"");
    }
    ObjectSmartPointer<ISpyItems> items = Items(objects);
    WantAll(items);
    // A smaller radius keeps the plain scan quick.
    for (const ISpyItems::Item& item : items->GetItems()) item->clickRadius = 2;
    const auto plain = [&](const Point& point) {
        const std::list<ISpyItems::Item>& all = items->GetItems();
        for (auto i = all.rbegin(); i != all.rend(); ++i)
            if ((*i)->wanted && (*i)->IsHitAt(point)) return (*i)->GetId();
        for (auto i = all.rbegin(); i != all.rend(); ++i) {
            const int r = (*i)->clickRadius;
            for (int dx = -r; dx <= r; ++dx)
                for (int dy = -r; dy <= r; ++dy)
                    if ((*i)->wanted && (*i)->IsHitAt(Point(point.x + dx, point.y + dy))) return (*i)->GetId();
        }
        return std::string();
    };
    int hits = 0;
    for (int k = 0; k < 1200; ++k) {
        const Point point(
            std::uniform_int_distribution<int>(60, 740)(random), std::uniform_int_distribution<int>(110, 490)(random));
        const std::string expected = plain(point);
        hits += expected.empty() ? 0 : 1;
        ASSERT_EQ(Clicked(items, point.x, point.y), expected) << point.x << "," << point.y;
    }
    // Both kinds of answer were asked.
    EXPECT_GT(hits, 100);
    EXPECT_LT(hits, 1100);
}

TEST_F(ItemsInPlayTest, ARotatedZoomedItemIsHitWhereItIsDrawn) {
    AddLevelTexture("bar", 20, 10, [](int, int) { return 0xFFFFFFFFu; });
    ObjectSmartPointer<ISpyItems> items =
        Items(Pic("bar", "a", "textureId=\"bar\" angle=\"90\" xZoom=\"2\" yZoom=\"2\""));
    WantAll(items);
    ById(items, "bar")->clickRadius = 0;
    drawing.gpu->ClearRecord();
    items->Draw();
    const std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_FALSE(quads.empty());
    const DrawnQuad quad = quads.back();
    // Turned upright and doubled: 20 wide and 40 tall around (400, 300).
    EXPECT_NEAR(quad.right - quad.left, 20.0f, 0.01f);
    EXPECT_NEAR(quad.top - quad.bottom, 40.0f, 0.01f);
    EXPECT_EQ(Clicked(items, 400, static_cast<int>(quad.top) - 2), "bar");
    EXPECT_EQ(Clicked(items, static_cast<int>(quad.left) + 2, 300), "bar");
    EXPECT_EQ(Clicked(items, 400, static_cast<int>(quad.top) + 4), "");
    EXPECT_EQ(Clicked(items, static_cast<int>(quad.left) - 6, 300), "");
}

TEST_F(ItemsInPlayTest, AFoundItemNamesItsGroupFirstThenRisesBeyondTheTopAndIsHidden) {
    ObjectSmartPointer<ISpyItems> items = Items(Pic("shell", "shells"));
    WantAll(items);
    HeardFinds finds;
    items->SetFindListener(&finds);
    ASSERT_TRUE(items->Click(Point(400, 300)));
    EXPECT_EQ(finds.heard, (Lines{"group shells", "item shell at 400:300"}));
    const ISpyItems::Item shell = ById(items, "shell");
    EXPECT_TRUE(shell->found);
    EXPECT_FALSE(shell->wanted);
    EXPECT_TRUE(items->IsAnySurfacing());
    // Pulse 0.5 s and flight 1.5 s: at 1.95 s the item is near the path's end, beyond y = 900.
    for (int i = 0; i < 39; ++i) items->Update(0.05f);
    drawing.gpu->ClearRecord();
    items->DrawFound();
    ASSERT_FALSE(DrawnQuads().empty());
    const DrawnQuad quad = DrawnQuads().back();
    EXPECT_GT((quad.top + quad.bottom) / 2.0f, 900.0f);
    EXPECT_LT((quad.top + quad.bottom) / 2.0f, 300.0f + 600.0f * 1.05f);
    field->received.clear();
    items->Update(0.1f);
    items->DrawFound();
    EXPECT_FALSE(shell->_doShow);
    EXPECT_FALSE(items->IsAnySurfacing());
    EXPECT_EQ(field->received, Lines{"item surfaced"});
}

TEST_F(ItemsInPlayTest, AFoundHintItemSpinsThenBecomesASeahorseForASecond) {
    ProbeReceiver& fishes = Receiver("FishContainerControl");
    ProbeReceiver& cover = Receiver("HintVesselCoverControl");
    ObjectSmartPointer<ISpyItems> items = Items(Hint(7) + Pic("shell", "shells"));
    items->ShowHints(1);
    PS::SetLocalInt("temp:hints to find", 1);
    ASSERT_EQ(Clicked(items, 100, 100), "7");
    HeardFinds finds;
    items->SetFindListener(&finds);
    ASSERT_TRUE(items->Click(Point(100, 100)));
    EXPECT_EQ(finds.heard, Lines{"hint 7 at 100:100"});
    EXPECT_EQ(PS::GetLocalInt("temp:hints to find"), 0);
    items->Update(0.5f);
    items->Update(0.5f);
    EXPECT_EQ(fishes.received, Lines{});
    items->Update(0.5f);  // 1.5 s
    const std::string name = "Set seahorse \"71\" additional ";
    EXPECT_EQ(
        fishes.received, (Lines{"Create seahorse \"71\" at 100:100", name + "angle = " + Float::ToStringExact(-1800.0f),
                             name + "scale = " + Float::ToStringExact(0.1f)}));
    items->Update(0.5f);
    EXPECT_EQ(fishes.received.size(), 5u);
    EXPECT_EQ(cover.received, Lines{});
    items->Update(0.5f);  // 2.5 s: the seahorse has it
    EXPECT_EQ(fishes.received.size(), 7u);
    EXPECT_EQ(fishes.received[5], name + "angle = " + Float::ToStringExact(0.0f));
    EXPECT_EQ(fishes.received[6], name + "scale = " + Float::ToStringExact(1.0f));
    EXPECT_EQ(cover.received, Lines{"open"});
    EXPECT_FALSE(ById(items, "7")->_doShow);
}

// A hint seahorse's picture is never in the visibility data: its bubbles, the hint tutorial and
// the flash place it by its position, and nothing is reported (a German session logged the
// missing centre of every seahorse shown).
TEST_F(ItemsInPlayTest, AHintsCentreIsItsPlaceWithoutTheVisibilityData) {
    ObjectSmartPointer<ISpyItems> items = Items(Hint(7) + Pic("shell", "shells"));
    items->ShowHints(1);
    const FPoint center = ById(items, "7")->GetCenter();
    EXPECT_EQ(center.GetX(), 100.0f);
    EXPECT_EQ(center.GetY(), 100.0f);
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ItemsInPlayTest, TheGoldShineSweepsTheWantedItemsForFourSeconds) {
    ObjectSmartPointer<ISpyItems> items = Items(Pic("gold", "g") + Pic("rock", "r", "x=\"100\""));
    ById(items, "gold")->wanted = true;
    items->StartGoldShine();
    const float expected[] = {0.5f, 1.0f, 0.5f, 0.0f};
    for (float value : expected) {
        items->Update(1.0f);
        EXPECT_FLOAT_EQ(ById(items, "gold")->shineValue, value);
    }
    EXPECT_TRUE(items->IsGoldShining());
    items->Update(0.5f);
    EXPECT_FALSE(items->IsGoldShining());
    EXPECT_FALSE(ById(items, "rock")->isShining);
}

// The shine's second, additive draw colours each corner of the picture by its own distance from
// the sweeping line: a 10 x 10 picture's corners lie at 0.5, 1, 0 and 0.5 of the way, so a band
// crosses it from the corner (0, h-1) to the corner (w-1, 0) as the shine value runs from 0 to 1.
TEST_F(ItemsInPlayTest, TheGoldShineWeighsEachCornerByItsDistance) {
    ObjectSmartPointer<ISpyItems> items = Items(Pic("gold", "g"));
    ById(items, "gold")->wanted = true;
    items->StartGoldShine();
    const struct {
        float seconds;  // since the last case
        float value;
        float weights[4];  // corners (0, 0), (w-1, 0), (0, h-1), (w-1, h-1)
    } cases[] = {{0.5f, 0.25f, {0.25f, 0.0f, 0.75f, 0.25f}}, {0.5f, 0.5f, {1.0f, 0.5f, 0.5f, 1.0f}},
        {0.5f, 0.75f, {0.25f, 0.75f, 0.0f, 0.25f}}, {0.5f, 1.0f, {0.0f, 0.0f, 0.0f, 0.0f}}};
    for (const auto& c : cases) {
        items->Update(c.seconds);
        ASSERT_FLOAT_EQ(ById(items, "gold")->shineValue, c.value);
        drawing.gpu->ClearRecord();
        items->Draw();
        // The additive draw, by its factors (blending itself is switched on by the frame's 2-D
        // mode, which this test does not begin).
        std::vector<const gpu::RecordingGpuDevice::DrawCall*> shine;
        for (const gpu::RecordingGpuDevice::DrawCall& draw : drawing.gpu->Draws())
            if (draw.state.srcBlend == gpu::BlendFactor::SrcAlpha && draw.state.destBlend == gpu::BlendFactor::One)
                shine.push_back(&draw);
        ASSERT_EQ(shine.size(), 1u) << c.value;
        // Each vertex's corner by the texture's corner it carries: (0, 0), (1, 0), (0, 1), (1, 1).
        const std::vector<gpu::Vertex>& vertices = shine[0]->vertices;
        ASSERT_FALSE(vertices.empty());
        float uMid = 0, vMid = 0;
        for (const gpu::Vertex& vertex : vertices) {
            uMid = std::max(uMid, vertex.u / 2);
            vMid = std::max(vMid, vertex.v / 2);
        }
        std::map<int, uint32_t> byCorner;
        for (const gpu::Vertex& vertex : vertices)
            byCorner[(vertex.u > uMid ? 1 : 0) + (vertex.v > vMid ? 2 : 0)] = vertex.color;
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(byCorner.count(i), 1u) << c.value << " " << i;
            const uint32_t color = byCorner[i];
            const float w = c.weights[i];
            EXPECT_NEAR(int(color >> 24), 255 * w, 2) << c.value << " corner " << i;
            EXPECT_NEAR(int((color >> 16) & 0xFF), 255, 2) << c.value << " corner " << i;
            EXPECT_NEAR(int((color >> 8) & 0xFF), 255 - 63 * w, 2) << c.value << " corner " << i;
            EXPECT_NEAR(int(color & 0xFF), 255 * (1 - w), 2) << c.value << " corner " << i;
        }
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

// The developer's "find one for me" takes the front-most item (the first of the file) that is a
// current target, shown and not yet found; none left, it finds nothing.
TEST_F(ItemsInPlayTest, AutoFindTakesTheFrontMostWantedShownItemNotYetFound) {
    ObjectSmartPointer<ISpyItems> items =
        Items(Pic("idle", "a") + Pic("hidden", "b") + Pic("done", "c") + Pic("first", "d") + Pic("second", "e"));
    WantAll(items);
    ById(items, "idle")->wanted = false;
    ById(items, "hidden")->_doShow = false;
    ById(items, "done")->found = true;
    for (const char* expected : {"first", "second"}) {
        ASSERT_TRUE(AutoFindItem(*items.operator->())) << expected;
        EXPECT_TRUE(ById(items, expected)->found) << expected;
    }
    EXPECT_FALSE(AutoFindItem(*items.operator->()));
    EXPECT_FALSE(ById(items, "idle")->found);
    EXPECT_FALSE(ById(items, "hidden")->found);
}

TEST_F(ItemsInPlayTest, TheRandomWantedItemIsNeverAHintNorLocked) {
    ObjectSmartPointer<ISpyItems> items = Items(Hint(3) + Pic("a", "a") + Pic("b", "b"));
    items->ShowHints(1);
    ById(items, "a")->wanted = true;
    ById(items, "b")->wanted = true;
    ById(items, "a")->LockHint();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(items->GetRandomWantedItem()->GetId(), "b");
    ById(items, "b")->LockHint();
    EXPECT_EQ(items->GetRandomWantedItem(), nullptr);
    EXPECT_EQ(items->CountWantedHints(), 1);
    EXPECT_EQ(items->FindById("nothing"), nullptr);
    EXPECT_EQ(ReportLines().size(), 1u);
}

TEST_F(ItemsInPlayTest, TargetsCountFindsAndTellThePanel) {
    RecordingTargetPanel panel;
    ObjectSmartPointer<ISpyItems> items = Items(Pic("c1", "coins") + Pic("c2", "coins") + Pic("c3", "coins"));
    ISpyTargets targets;
    targets.SetGroups(Groups());
    PS::SetLocalString("CurrentMode", "goldrush");
    targets.SetModeGoldRush(*items.operator->());
    panel.received.clear();
    targets.OnGroupFound("coins");
    targets.OnGroupFound("coins");
    EXPECT_EQ(panel.received, (Lines{"set rest money to 2", "set rest money to 1"}));
    EXPECT_TRUE(targets.HasTargetLeft());
    targets.OnGroupFound("coins");
    EXPECT_FALSE(targets.HasTargetLeft());
    EXPECT_EQ(targets.GetTargets()[0]->text, "");
}

}  // namespace
