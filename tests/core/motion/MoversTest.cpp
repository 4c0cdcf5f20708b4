// The key curves owners sample with a flare's progress: keys from every child in order, spread
// over [0, 1]; too few keys, or a path that does not end at the origin, are reported.
#include "core/motion/Movers.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ObjectSmartPointer<XmlDocumentRead> ReadMovers(const std::string& text) {
    return ObjectSmartPointer<XmlDocumentRead>(new XmlDocumentRead(text.data(), text.data() + text.size()));
}

TEST(Movers, ScaleAndAngleRunThroughTheirKeysAndAreNeutralWithoutAnElement) {
    CapturedReports reports;
    // The middle child is named k, yet it still gives a key, so the three keys fall at progress 0,
    // 0.5 and 1.
    const auto scale = ReadMovers("<scale><key value='1'/><k value='2'/><key value='0.5'/></scale>");
    const ScaleChanger changer(scale->GetRoot());
    EXPECT_FLOAT_EQ(changer.GetValue(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(changer.GetValue(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(changer.GetValue(1.0f), 0.5f);
    // With two keys at 0 and 1, progress 0.5 lies halfway from -30 to 30 and reads 0.
    const auto angle = ReadMovers("<angle><key value='-30'/><key value='30'/></angle>");
    const AngleChanger turn(angle->GetRoot());
    EXPECT_FLOAT_EQ(turn.GetValue(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(turn.GetValue(1.0f), 30.0f);

    // A null element gives the neutral value whatever the progress: 1 for scale, 0 for angle.
    EXPECT_FLOAT_EQ(ScaleChanger(ObjectWeakPointer<XmlElement>()).GetValue(0.3f), 1.0f);
    EXPECT_FLOAT_EQ(AngleChanger(ObjectWeakPointer<XmlElement>()).GetValue(0.3f), 0.0f);
    EXPECT_TRUE(reports.Texts().empty());
}

TEST(Movers, TooFewKeysAreReported) {
    CapturedReports reports;
    const auto one = ReadMovers("<scale><key value='2'/></scale>");
    const ScaleChanger changer(one->GetRoot());
    // One key is fewer than the two required; the changer still answers with that key's value.
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("_value.keys.size() >= 2"));
    EXPECT_FLOAT_EQ(changer.GetValue(0.5f), 2.0f) << "the one key all the same";
}

TEST(Movers, APathMustEndAtTheOrigin) {
    CapturedReports reports;
    // The last key is the origin, so nothing is reported, and each key is read back exactly at its
    // own progress.
    const auto home = ReadMovers("<path><key x='10' y='0'/><key x='5' y='5'/><key x='0' y='0'/></path>");
    const PathMover mover(home->GetRoot());
    EXPECT_TRUE(reports.Texts().empty());
    EXPECT_TRUE(mover.GetValue(0.0f) == FPoint(10, 0));
    EXPECT_TRUE(mover.GetValue(0.5f) == FPoint(5, 5));
    EXPECT_TRUE(mover.GetValue(1.0f) == FPoint(0, 0));

    // Starting at the origin does not help: the check is on the final key, which is (10, 0) here.
    const auto away = ReadMovers("<path><key x='0' y='0'/><key x='10' y='0'/></path>");
    const PathMover wrong(away->GetRoot());
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("_path.keys.size() >= 2 && p == FPoint(0, 0)"));
    // A null element gives a path that stays at the origin.
    EXPECT_TRUE(PathMover(ObjectWeakPointer<XmlElement>()).GetValue(0.5f) == FPoint(0, 0));
}

}  // namespace
