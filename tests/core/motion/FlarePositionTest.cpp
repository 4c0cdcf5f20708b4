// The flare timer: waits, flares with a rising progress, pauses for a random time from the game's
// generator, takes an overshoot off the next pause, and rests for good after a single flare.
#include "core/math/Math.h"
#include "core/motion/FlarePosition.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

ObjectSmartPointer<XmlDocumentRead> Read(const std::string& text) {
    return ObjectSmartPointer<XmlDocumentRead>(new XmlDocumentRead(text.data(), text.data() + text.size()));
}

// Steps of 1/4 s (exact in binary) through one cycle: the wait, the flare, the pause.
TEST(FlarePosition, WaitsThenFlaresForItsLifeThenPausesWithinItsBounds) {
    CapturedReports reports;
    Math::seedRandom(3);
    FlarePosition flare(1.0f, false, 2.0f, 4.0f, 0.5f);
    struct Step {
        bool flaring;
        float position;
    } steps[] = {
        // 0.25 s: still waiting; 0.5 s: the flare's first instant (progress reads 1 there)
        {false, 1.0f},
        {true, 1.0f},
        // then the progress rises through the second
        {true, 0.25f},
        {true, 0.5f},
        {true, 0.75f},
        // 1.5 s: the flare has ended and a pause runs
        {false, 1.0f},
    };
    EXPECT_FALSE(flare.IsFlaring());
    EXPECT_FLOAT_EQ(flare.GetPosition(), 1.0f);
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        flare.Update(0.25f);
        EXPECT_EQ(flare.IsFlaring(), steps[i].flaring) << "step " << i;
        EXPECT_FLOAT_EQ(flare.GetPosition(), steps[i].position) << "step " << i;
        EXPECT_EQ(flare.HasFlared(), i == 5) << "step " << i;
    }
    EXPECT_FLOAT_EQ(flare.GetEndRemainder(), 0.0f);
    // The pause lasts from 2 to 4 s: count it in steps of 1/100 s.
    int pause = 0;
    while (!flare.IsFlaring() && pause < 1000) {
        flare.Update(0.01f);
        ++pause;
    }
    EXPECT_GE(pause, 199);
    EXPECT_LE(pause, 401);
    EXPECT_TRUE(reports.Texts().empty());
}

TEST(FlarePosition, WithoutAnyWaitTheValuesFormFlaresFromTheFirstFrameAndTheXmlFormFromItsStart) {
    FlarePosition values(2.0f, false, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(values.IsFlaring());
    EXPECT_NEAR(values.GetPosition(), 0.0f, 1e-4f);

    const auto document =
        Read("<flare flareLife='2' flareOnce='false' minFlarePause='0' maxFlarePause='0' beforeFirstFlare='0'/>");
    FlarePosition xml(document->GetRoot());
    EXPECT_TRUE(xml.IsFlaring());
    EXPECT_FLOAT_EQ(xml.GetPosition(), 1.0f);
    xml.Update(0.5f);
    EXPECT_TRUE(xml.IsFlaring());
    EXPECT_FLOAT_EQ(xml.GetPosition(), 0.25f);
}

// The step passes the flare's end by 0.2 s: the next flare comes 0.2 s before the pause is over.
TEST(FlarePosition, AnOvershootIsTakenFromTheNextPause) {
    FlarePosition flare(1.0f, false, 2.0f, 2.0f, 0.0f);
    flare.Update(0.5f);
    flare.Update(0.4f);  // 0.1 s of the flare left
    flare.Update(0.3f);
    EXPECT_NEAR(flare.GetEndRemainder(), -0.2f, 1e-5f);
    EXPECT_TRUE(flare.HasFlared());
    EXPECT_FALSE(flare.IsFlaring());
    // The pause drawn from 2 to 2 may come out a little short of 2.
    EXPECT_NEAR(flare.SecondsUntilFlare(), 1.8f, 1e-3f) << "what a waiting loop is told";
    flare.Update(1.75f);  // 1.95 s of the 2 s pause
    EXPECT_FALSE(flare.IsFlaring());
    EXPECT_FLOAT_EQ(flare.GetEndRemainder(), 0.0f);
    EXPECT_NEAR(flare.SecondsUntilFlare(), 0.05f, 1e-3f);
    flare.Update(0.1f);
    EXPECT_TRUE(flare.IsFlaring()) << "the pause was 1.8 s";
    EXPECT_EQ(flare.SecondsUntilFlare(), 0.0f);
}

TEST(FlarePosition, AFlareOnceTimerRestsAfterItsFlare) {
    FlarePosition flare(0.5f, true, 1.0f, 1.0f, 0.25f);
    EXPECT_FLOAT_EQ(flare.SecondsUntilFlare(), 0.25f) << "its wait";
    flare.Update(0.5f);
    EXPECT_TRUE(flare.IsFlaring());
    flare.Update(0.5f);
    EXPECT_EQ(flare.SecondsUntilFlare(), std::numeric_limits<float>::infinity()) << "no flare comes any more";
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(flare.IsFlaring());
        EXPECT_FLOAT_EQ(flare.GetPosition(), 1.0f);
        EXPECT_TRUE(flare.HasFlared());
        EXPECT_FLOAT_EQ(flare.GetEndRemainder(), -0.25f) << "later updates change nothing";
        flare.Update(10.0f);
    }
}

TEST(FlarePosition, NegativeTimesAreReportedAndAMissingAttributeIsLocated) {
    CapturedReports reports;
    FlarePosition negative(-1.0f, false, 0.0f, 1.0f, 0.0f);
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("flareLife >= 0 && minFlarePause >=0 && maxFlarePause >=0"));

    reports.Clear();
    const auto document = Read("<flare flareLife='1' flareOnce='true' minFlarePause='0' maxFlarePause='1'/>");
    FlarePosition missing(document->GetRoot());
    EXPECT_TRUE(reports.Contains("_object != NULL")) << "beforeFirstFlare";
    EXPECT_FALSE(reports.Contains("_flareLife >= 0"));
    missing.Update(2.0f);
    EXPECT_TRUE(missing.HasFlared());
}

}  // namespace
