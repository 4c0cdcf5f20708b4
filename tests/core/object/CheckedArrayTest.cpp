/*
 * Exercises the engine's bounds-checked arrays. Assign rebuilds every element from one value, and
 * arrays of hard pointers hold one link per element. A bad index or a negative size is reported
 * through CapturedReports instead of failing outright. An out-of-range index is served by a spare
 * element, so a write cannot reach the memory beside the array. A grid checks its row index and
 * its element index separately, and each report names its own header.
 */
#include "core/object/DynamicArray.h"
#include "core/object/DynamicArray2D.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/StaticArray.h"
#include "core/object/ObjectTestSupport.h"

#include <gtest/gtest.h>

#include <string>

TEST(CheckedArray, AssignRebuildsEveryElement) {
    DynamicArray<std::string> a;
    EXPECT_EQ(a.size(), 0);
    a.Assign(3, "v");
    ASSERT_EQ(a.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i], "v");
    a.Assign(5, "w");
    ASSERT_EQ(a.size(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i], "w");
    a.Assign(2, a[4]);  // the value is copied before the old elements go
    EXPECT_EQ(a[1], "w");
    a.Assign(0, "x");
    EXPECT_EQ(a.size(), 0);
}

TEST(CheckedArray, HardPointerElementsHoldOneLinkEach) {
    ObjectSmartPointer<Probe> p(new Probe);
    LinkInfo* info = p->GetLinkInfo();
    DynamicArray<ObjectSmartPointer<Probe>> a;
    a.Assign(4, p);
    // The four copies plus p itself make five hard links; emptying the array leaves only p's one.
    EXPECT_EQ(info->_hardLinkCount, 5);
    a.Assign(0, ObjectSmartPointer<Probe>());
    EXPECT_EQ(info->_hardLinkCount, 1);

    DynamicArray2D<ObjectSmartPointer<Probe>> grid;
    grid.Assign(2, 3, p);
    // A 2 by 3 grid adds six more links: 1 + 6 = 7.
    EXPECT_EQ(info->_hardLinkCount, 7);
}

TEST(CheckedArray, GridRowsAndElementsAreCheckedSeparately) {
    DynamicArray2D<int> grid;
    grid.Assign(2, 3, 7);
    ASSERT_EQ(grid.size(), 2);
    EXPECT_EQ(grid[1].size(), 3);
    EXPECT_EQ(grid[1][2], 7);

    CapturedReports reports;
    // Row 2 of a two-row grid fails the grid's check; the spare row then fails the element check
    // too, so two reports come in that order and the read gives 0.
    EXPECT_EQ(grid[2][0], 0);
    ASSERT_EQ(reports.Count(), 2u);
    EXPECT_NE(
        reports.Texts()[0].find("0 <= pos && pos < _size\n\nsrc/core/object/DynamicArray2D.h"), std::string::npos);
    EXPECT_NE(reports.Texts()[1].find("0 <= pos && pos < _size\n\nsrc/core/object/DynamicArray.h"), std::string::npos);

    reports.Clear();
    // Row 0 exists, so only the element check fails.
    EXPECT_EQ(grid[0][3], 0);
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_NE(reports.Texts()[0].find("src/core/object/DynamicArray.h"), std::string::npos);
}

// An index outside the array is reported and then served by a spare element: reads give the
// default value and writes never reach the memory beside the array.
TEST(CheckedArray, OutOfRangeAccessNeverTouchesMemoryOutside) {
    CapturedReports reports;
    DynamicArray<int> empty;
    DynamicArray<int> three;
    three.Assign(3, 5);
    // The guard values on both sides show whether a stray write lands next to the static array.
    struct Guarded {
        int before = 11;
        StaticArray<int, 4> array;
        int after = 22;
    } fixed;
    DynamicArray2D<int> grid;
    grid.Assign(2, 2, 9);

    struct Case {
        const char* name;
        int& element;
        const char* check;
    };
    // Each reference is bound while the cases are built, so all six reports come before the loop;
    // the loop then writes 99 through each one.
    Case cases[] = {
        {"empty dynamic array", empty[0], "0 <= pos && pos < _size"},
        {"past the end", three[3], "0 <= pos && pos < _size"},
        {"before the start", three[-1], "0 <= pos && pos < _size"},
        {"static array past the end", fixed.array[4], "0 <= pos && pos < SIZE"},
        {"static array before the start", fixed.array[-1], "0 <= pos && pos < SIZE"},
        {"grid element", grid[1][2], "0 <= pos && pos < _size"},
    };
    ASSERT_EQ(reports.Count(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(ReportedChecks(reports)[i], cases[i].check);
        cases[i].element = 99;
    }
    // None of the 99s reached a guard or a real element.
    EXPECT_EQ(fixed.before, 11);
    EXPECT_EQ(fixed.after, 22);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(three[i], 5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fixed.array[i], 0);
    EXPECT_EQ(grid[1][1], 9);
    EXPECT_EQ(three[7], 0);  // the spare starts from the default again
}

TEST(CheckedArray, NegativeSizeIsReportedAndLeavesTheArrayEmpty) {
    CapturedReports reports;
    DynamicArray<int> a;
    a.Assign(2, 1);
    // The negative size is reported and empties the array instead of keeping its two old elements.
    a.Assign(-3, 1);
    EXPECT_EQ(a.size(), 0);
    DynamicArray2D<int> grid;
    grid.Assign(-1, 2, 0);
    EXPECT_EQ(grid.size(), 0);
    EXPECT_EQ(ReportedChecks(reports), Checks({"size > 0", "size > 0"}));
}
