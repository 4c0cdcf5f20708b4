/*
 * Tests the frame timer and the scoped time pauser against a manual time source and a fake
 * processor-affinity object, so elapsed time and thread binding are fully under the test's
 * control. Each test builds a timer, starts it, moves the source forward or back, and checks what
 * Stop returns, while the fake records every thread mask the timer sets. Pauser tests attach a
 * timer and a loading flag first and detach with Attach(nullptr, nullptr) at the end, because that
 * attachment outlives the test. Captured reports check the assertions that misuse raises.
 */
#include "core/math/Math.h"
#include "core/time/ProcessorAffinity.h"
#include "core/time/TimePauser.h"
#include "core/time/Timer.h"
#include "platform/clock/TimeSource.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Offers a fixed set of processors and remembers every binding, like a process whose thread
// masks are separate from its own.
class FakeAffinity : public ProcessorAffinity {
public:
    // The thread mask starts equal to the process mask, as for a thread that has no binding of its
    // own.
    explicit FakeAffinity(uint32_t processMask) : processMask(processMask), threadMask(processMask) {}
    uint32_t GetProcessMask() override { return processMask; }
    // Each binding is appended to bound, so tests can count bindings and read the last mask
    // chosen; the mask in force before the call is returned.
    uint32_t SetThreadMask(uint32_t mask) override {
        bound.push_back(mask);
        const uint32_t previous = threadMask;
        threadMask = mask;
        return previous;
    }
    uint32_t processMask;
    uint32_t threadMask;
    std::vector<uint32_t> bound;
};

// Only one timer may be built in a program, so every one after the first in this test program
// reports "GetCallCount() == 1"; that report is kept out of the tests' own.
Timer QuietTimer(bool* useSingleCore, platform::TimeSource* source, ProcessorAffinity* affinity) {
    // This capture lives only while the timer is constructed, so it takes the one-timer report and
    // nothing the test itself raises.
    CapturedReports construction;
    return Timer(useSingleCore, source, affinity);
}

// A timer on a manual clock.
struct Clock {
    platform::ManualTimeSource source{1000000};
    FakeAffinity affinity{0xF};
    bool useSingleCore = false;
    // Members are built in declaration order, so the source, the affinity and the flag all exist
    // before the timer is given their addresses.
    Timer timer = QuietTimer(&useSingleCore, &source, &affinity);
};

}  // namespace

TEST(Timer, PausedTimeIsExcluded) {
    Clock c;
    c.timer.Start();
    // The clock runs for 0.5 s, is paused for 2.0 s and runs for 0.5 s more, so Stop gives 0.5 +
    // 0.5 = 1.0.
    c.source.AdvanceSeconds(0.5);
    c.timer.Pause();
    c.source.AdvanceSeconds(2.0);
    c.timer.Resume();
    c.source.AdvanceSeconds(0.5);
    EXPECT_NEAR(c.timer.Stop(), 1.0f, 1e-6f);
    EXPECT_FALSE(c.timer.IsStarted());
}

TEST(Timer, NonPositiveStepBecomesAMillisecondAndBindsTheThreadOnce) {
    CapturedReports reports;
    Clock c;
    c.timer.Start();
    // No time passes between Start and Stop, and the zero step comes back as 0.001, one
    // millisecond.
    EXPECT_FLOAT_EQ(c.timer.Stop(), 0.001f);
    ASSERT_EQ(c.affinity.bound.size(), 1u);
    EXPECT_FALSE(reports.Contains("!alreadySingleCoreMode"));

    // The same again once bound: Linux reports the bound thread's mask as the process's.
    c.affinity.processMask = c.affinity.threadMask;
    c.timer.Start();
    // A step of -5 is also not positive, so it gives the same 0.001.
    c.source.Advance(-5);  // a counter that went backwards
    EXPECT_FLOAT_EQ(c.timer.Stop(), 0.001f);
    EXPECT_TRUE(reports.Contains("Assertion failed: !alreadySingleCoreMode"));
}

TEST(Timer, BindsToOneOfTheAllowedProcessorsAtRandom) {
    Clock c;
    // 0xD is binary 1101, so each binding must be a single one of bits 0, 2 and 3, and never 0x2.
    c.affinity.processMask = 0xD;  // processors 0, 2 and 3
    std::set<uint32_t> chosen;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Math::seedRandom(seed);
        // The thread mask is reset every round so that each seed starts from an unbound thread,
        // and the timer reports through already that it was not bound before.
        c.affinity.threadMask = 0xD;
        bool already = true;
        c.timer.SetSingleCoreMode(already);
        EXPECT_FALSE(already);
        chosen.insert(c.affinity.bound.back());
    }
    EXPECT_EQ(chosen, (std::set<uint32_t>{0x1, 0x4, 0x8}));
}

TEST(Timer, SingleCoreSwitchIsTurnedOffOnAOneProcessorMachine) {
    CapturedReports reports;
    platform::ManualTimeSource source;
    // With a process mask of 0x1 there is one processor, so the switch is turned off and nothing
    // is bound. With 0x6 there are two, so the switch stays on and the thread is bound once.
    FakeAffinity affinity(0x1);
    bool useSingleCore = true;
    Timer timer(&useSingleCore, &source, &affinity);
    EXPECT_FALSE(useSingleCore);
    EXPECT_TRUE(affinity.bound.empty());

    FakeAffinity many(0x6);
    bool stays = true;
    Timer second(&stays, &source, &many);
    EXPECT_TRUE(stays);
    ASSERT_EQ(many.bound.size(), 1u);
}

TEST(Timer, OnlyOneMayBeBuiltAndMisuseIsReported) {
    CapturedReports reports;
    Clock first;
    platform::ManualTimeSource source;
    bool useSingleCore = false;
    // A second timer, built while first exists, raises the one-timer report. Pausing it without a
    // Start then raises the _isStarted report.
    Timer second(&useSingleCore, &source, nullptr);
    EXPECT_TRUE(reports.Contains("Assertion failed: GetCallCount() == 1"));
    reports.Clear();
    second.Pause();
    EXPECT_TRUE(reports.Contains("Assertion failed: _isStarted"));
}

TEST(TimePauser, NestedPausersPauseTheClockOnce) {
    Clock c;
    bool loading = false;
    TimePauser::Attach(&c.timer, &loading);
    c.timer.Start();
    // 0.25 s passes before the pause. The 6 s spent under the two pausers is excluded, so Stop
    // gives 0.25.
    c.source.AdvanceSeconds(0.25);
    {
        CapturedReports reports;
        TimePauser outer;
        EXPECT_TRUE(c.timer.IsPaused());
        {
            TimePauser inner;
            c.source.AdvanceSeconds(3.0);
        }
        EXPECT_TRUE(c.timer.IsPaused());
        // Once inner is gone only outer is left, so the counter is 1 and the clock stays paused
        // until outer ends.
        EXPECT_EQ(TimePauser::GetCounter(), 1);
        c.source.AdvanceSeconds(3.0);
        EXPECT_EQ(reports.Count(), 0u);
    }
    EXPECT_FALSE(c.timer.IsPaused());
    EXPECT_NEAR(c.timer.Stop(), 0.25f, 1e-6f);
    // Detaching keeps later tests from reaching this timer after it is destroyed.
    TimePauser::Attach(nullptr, nullptr);
}

TEST(TimePauser, DoesNothingToTheClockWhileLoading) {
    Clock c;
    bool loading = true;
    TimePauser::Attach(&c.timer, &loading);
    c.timer.Start();
    {
        CapturedReports reports;
        // While loading is set the pauser leaves the clock running, so the 1.0 s below is counted.
        TimePauser pauser;
        EXPECT_FALSE(c.timer.IsPaused());
        c.source.AdvanceSeconds(1.0);
        EXPECT_EQ(reports.Count(), 0u);
    }
    EXPECT_NEAR(c.timer.Stop(), 1.0f, 1e-6f);
    TimePauser::Attach(nullptr, nullptr);
}

TEST(TimePauser, LoadingStateChangedInsideIsReported) {
    Clock c;
    bool loading = true;
    TimePauser::Attach(&c.timer, &loading);
    CapturedReports reports;
    {
        TimePauser pauser;
        // The flag changes during the pauser's life, so its destructor reports the mismatch, and
        // the counter still returns to 0.
        loading = false;
    }
    EXPECT_TRUE(reports.Contains("Assertion failed: _loading == Core::appInstance->_loading"));
    EXPECT_EQ(TimePauser::GetCounter(), 0);
    TimePauser::Attach(nullptr, nullptr);
}
