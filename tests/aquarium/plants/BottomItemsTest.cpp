#include "aquarium/plants/PlantTest.h"

#include "core/storage/PermanentStorage.h"

namespace {

class BottomItemsTest : public PlantTest {};

// An item may stand no higher than its tank's ground in the 32-unit column of its x (x before
// the first column counts as column 0, x past the last as column 24), and never in front of
// y 20.
TEST_F(BottomItemsTest, AValidPlaceLiesOnTheGroundOfItsTanksColumn) {
    const struct {
        const char* tank;
        int x, y;
        bool valid;
    } cases[] = {
        {"1", 384, 305, true},
        {"1", 384, 306, false},
        {"1", 384, 19, false},
        {"1", 384, 20, true},
        {"1", -5, 268, true},
        {"1", -5, 269, false},
        {"1", 799, 228, true},
        {"1", 799, 229, false},
        {"1", 800, 229, false},
        {"1", 5000, 228, true},
        {"2", 384, 292, true},
        {"2", 384, 293, false},
        {"3", 520, 206, true},
        {"3", 520, 207, false},
    };
    for (const auto& c : cases) {
        SetCurrentTank(c.tank);
        auto item = MakePlant(Plant(c.x, c.y));
        EXPECT_EQ(item->IsValidPlace(), c.valid) << "tank " << c.tank << " at " << c.x << "," << c.y;
        EXPECT_EQ(item->GetInParentPos(), Point(c.x, c.y));  // asking changes nothing
    }
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// The ground is known for tanks 1 to 3. A player who never chose a tank is in tank 1; a tank
// the ground table has no row for is reported, and nothing is a valid place there (it used to
// be read from past the table's end).
TEST_F(BottomItemsTest, ATankWithoutAGroundIsReportedAndHasNoValidPlace) {
    ASSERT_FALSE(PermanentStorage::IsLocalNameDefined("Current Tank"));
    EXPECT_TRUE(MakePlant(Plant(384, 305))->IsValidPlace());
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
    for (const char* tank : {"4", "0", "x"}) {
        SetCurrentTank(tank);
        reports.Clear();
        EXPECT_FALSE(MakePlant(Plant(100, 30))->IsValidPlace()) << tank;
        ASSERT_EQ(reports.Texts().size(), 1u) << tank;
        EXPECT_NE(reports.Texts()[0].find("Current Tank"), std::string::npos);
    }
}

// The scale falls from 1 at the front (y 20) to 0.6 at the back (y 300); the depth key falls
// in steps of 1/280 from 1 - 1/560 to 1/560; neither depends on x, and an item without fog
// keeps its size everywhere.
TEST_F(BottomItemsTest, DepthScaleAndKeyFollowTheHeightAlone) {
    const struct {
        int y;
        float scale, key;
    } cases[] = {
        {-100, 1.0f, 0.9982143f},
        {0, 1.0f, 0.9982143f},
        {20, 1.0f, 0.9982143f},
        {21, 0.9985714f, 0.9946429f},
        {160, 0.8f, 0.4982143f},
        {299, 0.6014286f, 0.0017857143f},
        {300, 0.6f, 0.0017857143f},
        {400, 0.6f, 0.0017857143f},
        {1000, 0.6f, 0.0017857143f},
    };
    for (const auto& c : cases)
        for (int x : {-300, 0, 700}) {
            auto item = MakePlant(Plant(x, c.y, "", "fog='true'"));
            EXPECT_NEAR(item->GetDepthScale(), c.scale, 1e-6f) << "y " << c.y;
            EXPECT_NEAR(item->GetZOrder(), c.key, 1e-7f) << "y " << c.y;
            EXPECT_EQ(MakePlant(Plant(x, c.y))->GetDepthScale(), 1.0f) << "without fog, y " << c.y;
        }
}

// While dragged, the point where the item was grabbed stays under the cursor, the item taking
// the scale of the cursor's height; a drop on a valid place leaves it there.
TEST_F(BottomItemsTest, ADraggedItemKeepsItsGrabbedPointUnderTheCursor) {
    ExtendedWaterPlantControl& item =
        OpenPlant(Plant(400, 20, "", "fog='true'", "<disallowed centerX='0' centerY='0'/>"));
    MoveTo(410, 50);
    item.StartDragging();  // grabbed 10 right of and 30 above its foot, at scale 1
    MoveTo(500, 100);
    // The cursor's scale between y 50 (1) and 318 (0.6): 0.92537; the offset (9.25, 27.76) rounds
    // to (9, 28).
    EXPECT_EQ(item.GetInParentPos(), Point(491, 72));
    MoveTo(200, 400);  // beyond the back: the smallest scale, (6, 18)
    EXPECT_EQ(item.GetInParentPos(), Point(194, 382));
    MoveTo(500, 100);
    item.Drop();
    Update(0.5f);
    EXPECT_EQ(item.GetInParentPos(), Point(491, 72));
    EXPECT_EQ(item.GetLastValidPosition(), Point(491, 72));
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// Dropped on an invalid place, an item stays there for the moment, then glides back to its last
// valid place at 1000 units a second from the next update on; picked up again mid-glide, it takes
// the point it got to as its valid place.
TEST_F(BottomItemsTest, AnInvalidDropGlidesBackAndAPickMidGlideStopsIt) {
    auto item = MakePlant(Plant(100, 100, "", "", "<disallowed centerX='20' centerY='50'/>"));
    item->StartDragging();
    item->SetInParentPos(Point(100, 500));  // column 3 of tank 1 reaches 210
    // The marker's centre (20, 50) of the plant 40 wide, less half the marker's 16.
    const std::vector<DrawnQuad> marker = DrawsOf(DrawnPlant(*item.operator->()), "placement_disallowed");
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_EQ(marker[0].left, 100 + 20 - 8 - 20);
    EXPECT_EQ(marker[0].bottom, 500 + 50 - 8);
    item->Drop();
    EXPECT_EQ(item->GetInParentPos(), Point(100, 500));
    EXPECT_TRUE(DrawsOf(DrawnPlant(*item.operator->()), "placement_disallowed").empty());  // no longer dragged
    for (int y : {400, 300, 200, 100, 100}) {
        item->Update(0.1f);
        EXPECT_EQ(item->GetInParentPos(), Point(100, y));
    }

    item->StartDragging();
    item->SetInParentPos(Point(100, 500));
    item->Drop();
    item->Update(0.1f);
    item->Update(0.1f);
    EXPECT_EQ(item->GetInParentPos(), Point(100, 300));
    item->StartDragging();
    item->Drop();  // y 300 is not valid either, but it is the last valid place now
    for (int i = 0; i < 5; ++i) item->Update(0.1f);
    EXPECT_EQ(item->GetInParentPos(), Point(100, 300));
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// A fish's command is not the item's: it answers false and stays as it is.
TEST_F(BottomItemsTest, AFishCommandIsRefused) {
    auto item = MakePlant(Plant(100, 100));
    EXPECT_FALSE(item->TakeCommand("hello"));
    EXPECT_FALSE(item->IsDragging());
    EXPECT_EQ(item->GetInParentPos(), Point(100, 100));
}

}  // namespace
