/*
 * Checks that an animation's user count drives its BeginUsing and EndUsing hooks, and that counts
 * which go out of balance are reported. A recording subclass logs each hook call into a vector,
 * and the tests compare that vector after pointers come and go. The first user of an idle
 * animation triggers "begin" and the last one leaving triggers "end". CapturedReports collects the
 * failed-check texts that a removal at zero or a destruction while in use produces.
 */
#include "engine/resources/Animation.h"

#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Has no frames and returns an empty frame pointer, so only the hook calls and the user count are
// observed.
class RecordingAnimation : public Animation {
public:
    void BeginUsing() override { events.push_back("begin"); }
    void EndUsing() override { events.push_back("end"); }
    UsingPointer<Texture> GetFrame(int) override { return UsingPointer<Texture>(); }
    int GetFramesCount() override { return 0; }
    // Exposes the _referenceCount inherited from Animation, so a test can read the count directly.
    int Users() const { return _referenceCount; }
    std::vector<std::string> events;
};

}  // namespace

TEST(AnimationUserCount, FramesAreMadeReadyOncePerIdleToInUseTransition) {
    ObjectSmartPointer<RecordingAnimation> animation(new RecordingAnimation);
    using Events = std::vector<std::string>;
    {
        // Taking the first user moves the count from 0 to 1, which is the only step that calls
        // BeginUsing.
        UsingPointer<Animation> first = animation;
        EXPECT_EQ(animation->events, Events({"begin"}));
        {
            // A second user raises the count to 2 without another "begin", as the check after this
            // scope confirms.
            UsingPointer<Animation> second = animation;
            EXPECT_EQ(animation->Users(), 2);
        }
        EXPECT_EQ(animation->events, Events({"begin"}));
    }
    // The outer pointer's release brings the count back to 0, and that calls EndUsing once.
    EXPECT_EQ(animation->events, Events({"begin", "end"}));
    { UsingPointer<Animation> again = animation; }
    // A new idle-to-in-use cycle repeats both hooks, so each transition is logged, not just the
    // first.
    EXPECT_EQ(animation->events, Events({"begin", "end", "begin", "end"}));
    EXPECT_EQ(animation->Users(), 0);
}

namespace {

// Keeps each report's text up to its first blank line, so the comparison ignores the detail that
// follows; a text with no blank line is kept whole.
std::vector<std::string> Checks(const CapturedReports& reports) {
    std::vector<std::string> checks;
    for (const std::string& text : reports.Texts()) checks.push_back(text.substr(0, text.find("\n\n")));
    return checks;
}

}  // namespace

TEST(AnimationUserCount, UnbalancedCountsAreReported) {
    using Texts = std::vector<std::string>;
    CapturedReports reports;
    {
        RecordingAnimation animation;
        // The test expects two failed checks, in this order, and no hook call at all.
        animation.RemoveUser();  // nobody was using it
        EXPECT_EQ(Checks(reports),
            Texts({"Assertion failed: _referenceCount > 0", "Assertion failed: _referenceCount >= 0"}));
        EXPECT_TRUE(animation.events.empty());
        // The first report's detail names the source file of the failed check.
        EXPECT_NE(reports.Texts()[0].find("src/engine/resources/Animation.cpp"), std::string::npos);
    }
    reports.Clear();
    {
        RecordingAnimation animation;
        animation.AddUser();
        // AddUser calls BeginUsing, which adds an event and not a report; clearing here leaves
        // only what the destructor reports.
        reports.Clear();
    }  // destroyed while still in use
    EXPECT_EQ(Checks(reports), Texts({"Assertion failed: _referenceCount == 0"}));
}
