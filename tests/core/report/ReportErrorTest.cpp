#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/time/CriticalSection.h"
#include "core/report/ReportError.h"
#include "core/report/ReportContext.h"
#include "support/CapturedLines.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {

struct ReportsWhileUnwinding {
    ~ReportsWhileUnwinding() { ASSERT(1 == 2); }
};

// A broken invariant: a report attempted while an exception unwinds.
struct ThrowsWhileUnwinding {
    ~ThrowsWhileUnwinding() { ThrowAssertionFailed("too late"); }
};

void BreakAnInvariant() {
    try {
        AssertionCatchScope scope;
        ThrowsWhileUnwinding guard;
        throw 7;
    } catch (int) {
    }
}

}  // namespace

TEST(ReportError, OutsideAScopeLogsOneLineAndGoesOn) {
    CapturedReports reports;
    bool wentOn = false;
    ASSERT(2 + 2 == 5);
    wentOn = true;
    EXPECT_TRUE(wentOn);
    ASSERT_EQ(reports.Count(), 1u);
    const std::string& text = reports.Texts()[0];
    EXPECT_EQ(text.rfind("Assertion failed: 2 + 2 == 5\n\n", 0), 0u);
    EXPECT_NE(text.find("tests/core/report/ReportErrorTest.cpp, line "), std::string::npos);
}

TEST(ReportError, ErrorKindCarriesTheComposedText) {
    CapturedReports reports;
    ReportError("Error", "String variable x does not exist", "file.h", 42);
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_EQ(reports.Texts()[0], "Error: String variable x does not exist\n\nfile.h, line 42");
}

// A report that quotes a value of data whole (a megabyte of a name, of a message, of a path) is
// cut to a readable length with its size, and so is the located line after it: one absurd value
// cannot flood the log.
TEST(ReportError, AReportOfAHugeValueIsCutWithItsSize) {
    CapturedReports reports;
    CapturedLines lines;
    const std::string huge(1 << 20, 'x');
    {
        ReportContext where([&huge] { return "In a file, element " + huge; });
        ReportError("Error", "Unknown message: " + huge, "file.h", 42);
    }
    ASSERT_EQ(reports.Count(), 1u);
    const std::string& text = reports.Texts()[0];
    EXPECT_LT(text.size(), 5000u);
    const size_t whole = std::string("Error: Unknown message: ").size() + huge.size();
    EXPECT_NE(text.find("xxx... (" + std::to_string(whole) + " bytes)\n\nfile.h, line 42"), std::string::npos)
        << text.substr(4000);
    ASSERT_EQ(lines.Texts().size(), 1u);
    EXPECT_LT(lines.Texts()[0].size(), 5000u);
    EXPECT_NE(lines.Texts()[0].find("(" + std::to_string(huge.size() + 19) + " bytes)"), std::string::npos)
        << lines.Texts()[0].substr(4000);
}

TEST(ReportError, InsideAScopeThrowsToTheHandlerWithDepthRestored) {
    CapturedReports reports;
    int depthInHandler = -1;
    std::string thrown;
    try {
        AssertionCatchScope scope;
        REPORT_ERROR("broken");
        FAIL() << "the report should have thrown";
    } catch (AssertionFailedException& e) {
        depthInHandler = AssertionCatchScope::Depth();
        thrown = e.text;
    }
    EXPECT_EQ(depthInHandler, 0);
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_EQ(thrown, reports.Texts()[0]);
}

TEST(ReportError, NestedScopesCatchInTheInnerHandler) {
    CapturedReports reports;
    bool inner = false, outerWentOn = false;
    try {
        AssertionCatchScope outer;
        try {
            AssertionCatchScope scope;
            ASSERT(false);
        } catch (AssertionFailedException&) {
            inner = true;
            EXPECT_EQ(AssertionCatchScope::Depth(), 1);
        }
        outerWentOn = true;
    } catch (AssertionFailedException&) {
        FAIL() << "the outer handler must not run";
    }
    EXPECT_TRUE(inner);
    EXPECT_TRUE(outerWentOn);
}

TEST(ReportError, CheckReportsLikeAssertAndSaysWhetherItHeld) {
    CapturedReports reports;
    int evaluations = 0;
    EXPECT_FALSE(CHECK(++evaluations == 2));
    EXPECT_EQ(evaluations, 1);
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_EQ(reports.Texts()[0].rfind("Assertion failed: ++evaluations == 2\n\n", 0), 0u);
    EXPECT_NE(reports.Texts()[0].find("tests/core/report/ReportErrorTest.cpp, line "), std::string::npos);

    EXPECT_TRUE(CHECK(++evaluations == 2));
    EXPECT_EQ(evaluations, 2);
    EXPECT_EQ(reports.Count(), 1u);
}

TEST(ReportError, NothingIsReportedWhileAnExceptionUnwinds) {
    CapturedReports reports;
    try {
        AssertionCatchScope scope;
        ReportsWhileUnwinding guard;
        throw 7;
    } catch (int) {
    }
    EXPECT_EQ(reports.Count(), 0u);
}

// Under the test switch a broken invariant ends the process at once, saying where it stopped,
// so the suite fails instead of waiting for the run's time-out.
TEST(HaltUnlessDeathTest, UnderTestsABrokenInvariantAbortsAndSaysWhere) {
    EXPECT_EXIT(
        {
            setenv("CD_TEST", "1", 1);
            alarm(60);  // a thread that spins after all ends here, and the test fails
            BreakAnInvariant();
        },
        testing::KilledBySignal(SIGABRT), "Halted: a broken invariant\n\n.*core/report/ReportError.cpp, line [0-9]+");
}

// In the game the thread stops for good: it neither returns nor ends the process, so it is still
// there when the child's own alarm goes off.
TEST(HaltUnlessDeathTest, InTheGameABrokenInvariantStopsTheThreadForGood) {
    EXPECT_EXIT(
        {
            unsetenv("CD_TEST");
            alarm(1);
            BreakAnInvariant();
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGALRM), "");
}

TEST(CriticalSection, LockOnAnUninitialisedSectionDoesNothing) {
    CriticalSection section;
    { CriticalSectionLock lock(section); }
    EXPECT_FALSE(section.IsInitialized());
}
