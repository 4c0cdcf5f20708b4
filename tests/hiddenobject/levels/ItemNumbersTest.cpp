// The numbers a level file gives its items, as a downloaded level could bring them: a number
// outside its range is reported at its attribute and its item is left out, and the round is
// played with the rest.
#include "hiddenobject/field/ISpyFieldControl.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"

#include "core/storage/PermanentStorage.h"
#include "hiddenobject/support/FieldFixture.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class ItemNumbersTest : public FieldFixture {
protected:
    static Lines Ids(const ISpyItems& items) {
        Lines ids;
        for (const ObjectSmartPointer<ISpyItem>& item : items.GetItems()) ids.push_back(item->GetId());
        return ids;
    }
    // The located lines that name the attribute of the level's first picture.
    Lines LinesAt(const std::string& attribute) const {
        Lines found;
        for (const std::string& line : lines.Texts())
            if (line.find(", element level/objects/picture[1], attribute \"" + attribute + "\"") != std::string::npos)
                found.push_back(line);
        return found;
    }
};

TEST_F(ItemNumbersTest, ANumberOutsideItsRangeIsReportedAtItsAttributeAndItsItemLeftOut) {
    struct Case {
        const char* attribute;
        const char* value;
        const char* report;
    } cases[] = {
        {"x", "1e6", "Assertion failed: 0 <= x && x <= 800"},
        {"x", "-1e6", "Assertion failed: 0 <= x && x <= 800"},
        {"y", "600.5", "Assertion failed: 0 <= y && y <= 600"},
        {"y", "nan", "Error: 'nan' is not a number"},
        {"x", "inf", "Error: 'inf' is not a number"},
        {"y", "-Infinity", "Error: '-Infinity' is not a number"},
        {"x", "1e999", "Error: '1e999' is not a number"},
        {"xZoom", "0", "Assertion failed: 0.01 <= xZoom && xZoom <= 100"},
        {"yZoom", "-1", "Assertion failed: 0.01 <= yZoom && yZoom <= 100"},
        {"xZoom", "1e30", "Assertion failed: 0.01 <= xZoom && xZoom <= 100"},
        {"yZoom", "NaN", "Error: 'NaN' is not a number"},
        {"angle", "inf", "Error: 'inf' is not a number"},
        {"angle", "1e6", "Assertion failed: -360 <= angle && angle <= 360"},
        {"alpha", "256", "Assertion failed: 0 <= alpha && alpha <= 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + " = " + c.value);
        ClearReports();
        const std::string bad = std::string(c.attribute) + "=\"" + c.value + "\"";
        ObjectSmartPointer<ISpyItems> items = Items(Pic("bad", "shells", bad) + Pic("a", "crabs"));
        EXPECT_EQ(Ids(*items.operator->()), (Lines{"a"}));
        EXPECT_EQ(items->GetGroupNames(), (Lines{"crabs"}));
        EXPECT_EQ(ReportLines(), (Lines{c.report}));
        const Lines at = LinesAt(c.attribute);
        ASSERT_EQ(at.size(), 1u) << testing::PrintToString(lines.Texts());
        EXPECT_EQ(at[0].substr(0, 8), "In level") << at[0];
        EXPECT_NE(at[0].find(std::string(" = \"") + c.value + "\""), std::string::npos) << at[0];
    }
    // The edges of the ranges are a level's own numbers.
    ClearReports();
    ObjectSmartPointer<ISpyItems> items =
        Items(Pic("corner", "a", "x=\"0\" y=\"600\" angle=\"-360\" xZoom=\"0.01\" yZoom=\"100\" alpha=\"0\"") +
              Pic("edge", "b", "x=\"800\" y=\"0\" angle=\"360\" xZoom=\"100\" yZoom=\"0.01\""));
    EXPECT_EQ(Ids(*items.operator->()), (Lines{"edge", "corner"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A gold-rush level with two coins in sight and four placed where no click reaches (far off the
// field, at no place, turned by no angle, at a scale beyond any screen): the round counts and is
// won by the two.
TEST_F(ItemNumbersTest, ARoundWithItemsOutOfRangeIsPlayedWithTheRest) {
    MarkShown(AllMessages());
    Field("goldrush", Singles(2) + Pic("far", "far", "x=\"1000000\"") + Pic("nowhere", "nowhere", "y=\"nan\"") +
                          Pic("turned", "turned", "angle=\"-inf\"") + Pic("huge", "huge", "yZoom=\"1e30\""));
    for (const char* at : {"picture[3], attribute \"x\" = \"1000000\"", "picture[4], attribute \"y\" = \"nan\"",
             "picture[5], attribute \"angle\" = \"-inf\"", "picture[6], attribute \"yZoom\" = \"1e30\""})
        EXPECT_TRUE(Said(std::string("element level/objects/") + at)) << at;
    EXPECT_EQ(Ids(*field->GetItems().operator->()), (Lines{"o2", "o1"}));
    StartTimer();
    Click(60, 300);
    Click(100, 300);
    for (int frame = 0; frame < 20 && statistics->received.empty(); ++frame) Update(0.5f);
    EXPECT_EQ(PermanentStorage::GetLocalString("temp:Exit type"), "win");
    EXPECT_NE(field->GetState(), ISpyFieldControl::STATE_PLAYING);
}

}  // namespace
