#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/read/XmlFileReports.h"
#include "engine/files/Log.h"
#include "engine/files/SaveFolder.h"
#include "platform/clock/WallClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string OPENING = "<Html><Title>Log File</Title>\r\n<Body BgColor = Cornsilk>\r\n";
const std::string CLOSING = "</Body> </Html>\r\n";

std::string StampFor(const std::string& when) {
    return "<B><Font Size = 2 Color = DarkGreen Face = Verdana><" + when + "> \r\n</Font></B>";
}

// Points the log at a fresh folder with a fixed clock, and puts everything back afterwards.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previousFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        clock.local = {2026, 12, 10, 9, 5, 7, 0};
        Log::SetClock(&clock);
    }
    void TearDown() override {
        Log::SetClock(nullptr);
        saveFolder = _previousFolder;
    }
    std::string Contents() const { return dir.Read("log.htm"); }

    TempDir dir;
    platform::FixedWallClock clock;

private:
    std::string _previousFolder;
};

}  // namespace

TEST_F(LogTest, AShortRunWritesTheExactDocument) {
    Log::Open(true);
    Log::WriteColor("Application start!", "Green");
    clock.local = {2027, 1, 2, 23, 59, 0, 0};
    Log::Write("a<b & c>d");
    Log::WriteError("x");
    Log::WriteValue("Sound", "DarkBlue", "44100 \"Hz\"");
    Log::WriteColor("tag", "<b>");
    Log::Close();

    EXPECT_EQ(Contents(), OPENING + StampFor("10.12.2026 - 09:05:07") +
                              "<Font Size = 2 Color = Green Face = Verdana>Application start!</Font><BR>" +
                              StampFor("02.01.2027 - 23:59:00") +
                              "<Font Size = 2 Color = Black Face = Verdana>a&lt;b &amp; c&gt;d</Font><BR>" +
                              StampFor("02.01.2027 - 23:59:00") +
                              "<B><Font Size = 2 Color = Red Face = Verdana>ERROR : </B></Font>"
                              "<Font Size = 2 Color = Black Face = Verdana>x</Font><BR>" +
                              StampFor("02.01.2027 - 23:59:00") +
                              "<Font Size = 2 Color = DarkBlue Face = Verdana>Sound : </Font>"
                              "<Font Size = 2 Color = Black Face = Verdana>44100 \"Hz\"</Font><BR>" +
                              StampFor("02.01.2027 - 23:59:00") +
                              "<Font Size = 2 Color = <b> Face = Verdana>tag</Font><BR>" + CLOSING);
}

TEST_F(LogTest, RecreatingKeepsOnlyThisRunAppendingKeepsEveryRun) {
    Log::Open(true);
    Log::Close();
    Log::Open(false);
    Log::Close();
    EXPECT_EQ(Contents(), OPENING + CLOSING + OPENING + CLOSING);
    Log::Open(true);
    EXPECT_EQ(Contents(), OPENING);
}

// A link at the log's name (a save folder from elsewhere may hold one) is not written through:
// the file it names stays as it was, and the log is a file of the folder again.
TEST_F(LogTest, ALinkAtTheLogsNameIsReplacedNotWrittenThrough) {
    for (const bool recreate : {true, false}) {
        SCOPED_TRACE(recreate ? "recreated" : "appended to");
        const std::string outside = dir.Write("elsewhere/notes.txt", "mine\n");
        unlink(dir.File("log.htm").c_str());
        ASSERT_EQ(symlink(outside.c_str(), dir.File("log.htm").c_str()), 0);
        Log::Open(recreate);
        Log::Write("a line");
        Log::Close();
        EXPECT_EQ(dir.Read("elsewhere/notes.txt"), "mine\n");
        struct stat info {};
        ASSERT_EQ(lstat(dir.File("log.htm").c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_NE(Contents().find("a line"), std::string::npos);
    }
}

TEST_F(LogTest, FailureReportsBecomeErrorLinesWithTextModeLineEnds) {
    ErrorSink previous = GetErrorSink();
    LineSink previousLines = GetLineSink();
    Log::InstallAsErrorSink();
    {
        // The line that says where a data error stands follows the report as a plain entry.
        ReportContext where([] { return std::string("In a.xml, element a/b, attribute \"c\" is missing"); });
        ReportError("Assertion failed", "a < b", "src/x.h", 12);
    }
    SetErrorSink(previous);
    SetLineSink(previousLines);
    const std::string stamp = StampFor("10.12.2026 - 09:05:07");
    EXPECT_EQ(Contents(), stamp +
                              "<B><Font Size = 2 Color = Red Face = Verdana>ERROR : </B></Font>"
                              "<Font Size = 2 Color = Black Face = Verdana>Assertion failed: a &lt; b\r\n\r\n"
                              "src/x.h, line 12</Font><BR>" +
                              stamp +
                              "<Font Size = 2 Color = Black Face = Verdana>In a.xml, element a/b, attribute \"c\" "
                              "is missing</Font><BR>");
}

// The program's own report texts are bytes of code page 1251 (here the reader's "cannot open"
// and a line of that code page); the log holds them as UTF-8, and the UTF-8 name stays as it is.
TEST_F(LogTest, RussianReportTextsReachTheLogAsUtf8) {
    ErrorSink previous = GetErrorSink();
    LineSink previousLines = GetLineSink();
    Log::InstallAsErrorSink();
    {
        ReportContext where(
            [] { return std::string("In \xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8E.xml, \xF1\xF2\xF0\xEE\xEA\xE0 3"); });
        XmlFileReports::CannotOpen("меню.xml", "rb");
    }
    SetErrorSink(previous);
    SetLineSink(previousLines);
    const std::string log = Contents();
    EXPECT_NE(log.find("Error: Не удалось открыть файл меню.xml в режиме rb"), std::string::npos) << log;
    EXPECT_NE(log.find("In меню.xml, строка 3"), std::string::npos) << log;
}

// Only errors leave an unwritable log, on standard error: a failed save must not go unsaid.
TEST_F(LogTest, AnUnwritableLogPassesOnlyErrorsToStandardError) {
    saveFolder = dir.Path() + "/missing/";
    ErrorSink previous = GetErrorSink();
    LineSink previousLines = GetLineSink();
    Log::InstallAsErrorSink();
    testing::internal::CaptureStderr();
    Log::Open(true);
    Log::Write("lost");
    REPORT_ERROR("nowhere to go");  // must not recurse or crash
    const std::string stderrText = testing::internal::GetCapturedStderr();
    SetErrorSink(previous);
    SetLineSink(previousLines);
    saveFolder = dir.Path() + "/";
    EXPECT_EQ(Contents(), "");
    EXPECT_NE(stderrText.find("ERROR : Error: nowhere to go"), std::string::npos) << stderrText;
    EXPECT_EQ(stderrText.find("lost"), std::string::npos);
    EXPECT_EQ(stderrText.find("Log File"), std::string::npos);
}
