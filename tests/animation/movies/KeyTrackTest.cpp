// Key tracks: the straight, smooth and flat segments, the values outside the keys, angles that
// turn the short way round and wrap whatever their size.
#include "animation/movies/player/KeyTrack.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Key MakeKey(float value, bool linear, bool flat) {
    Key key;
    key.value = value;
    key.isLinear = linear;
    key.isConst = flat;
    return key;
}

template <class Track>
Track TwoKeys(float first, float second, bool linear, bool flat) {
    Track track;
    track.AddKey(0.0f, MakeKey(first, linear, flat));
    track.AddKey(1.0f, MakeKey(second, linear, flat));
    track.Calculate();
    return track;
}

TEST(KeyTrackTest, SegmentsFollowTheirKeysKinds) {
    struct Case {
        const char* name;
        bool linear, flat;
        float t, expected;
    } cases[] = {
        {"linear", true, false, 0.25f, 25.0f},
        {"smooth: tangents of half the rise", false, false, 0.25f, 20.3125f},
        {"const: flat tangents", false, true, 0.25f, 15.625f},
        {"before the first key", false, false, -0.5f, 0.0f},
        {"after the last key", true, false, 1.5f, 100.0f},
        {"at the last key", false, false, 1.0f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(TwoKeys<KeyTrack>(0.0f, 100.0f, c.linear, c.flat).GetValue(c.t), c.expected, 1e-4f);
    }
}

TEST(KeyTrackTest, InnerKeysUseTheSlopeOfTheirNeighbours) {
    KeyTrack track;
    track.AddKey(0.0f, MakeKey(0.0f, false, false));
    track.AddKey(0.5f, MakeKey(50.0f, false, false));
    track.AddKey(1.0f, MakeKey(0.0f, false, false));
    track.AddKey(0.5f, MakeKey(999.0f, false, false));  // a second key at one time is ignored
    track.Calculate();
    EXPECT_FLOAT_EQ(track.GetValue(0.5f), 50.0f);
    // Slope (0 - 0) / 1 = 0 at the peak: both halves mirror each other.
    EXPECT_NEAR(track.GetValue(0.25f), track.GetValue(0.75f), 1e-4f);
    EXPECT_EQ(track.GetKeys().size(), 3u);
}

TEST(KeyTrackTest, AnglesTurnTheShortWayRound) {
    const AngleKeyTrack up = TwoKeys<AngleKeyTrack>(350.0f, 10.0f, true, false);
    const AngleKeyTrack down = TwoKeys<AngleKeyTrack>(10.0f, 350.0f, true, false);
    const float ts[] = {0.25f, 0.5f, 0.75f};
    const float upwards[] = {355.0f, 0.0f, 5.0f};
    const float downwards[] = {5.0f, 0.0f, 355.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(up.GetValue(ts[i]), upwards[i], 1e-3f) << ts[i];
        EXPECT_NEAR(down.GetValue(ts[i]), downwards[i], 1e-3f) << ts[i];
    }
    // Exactly half a turn apart keeps the second key as it is.
    EXPECT_FLOAT_EQ(AngleKeyTrack::NearestAngle(90.0f, 270.0f), 270.0f);
}

// Wrapping stepped by whole turns, which a float of 1e30 never changes by: it never ended.
TEST(KeyTrackTest, WrappingEndsForAnyAngle) {
    struct Case {
        float angle, expected;
    } cases[] = {{370.0f, 10.0f}, {-10.0f, 350.0f}, {720.0f, 0.0f}, {-1e-7f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(AngleKeyTrack::WrapAngle(c.angle), c.expected, 1e-3f) << c.angle;
    for (float huge : {1e30f, -1e30f, INFINITY}) {
        const float wrapped = AngleKeyTrack::WrapAngle(huge);
        EXPECT_TRUE(wrapped >= 0.0f && wrapped < 360.0f) << huge << " gave " << wrapped;
    }
}

}  // namespace
