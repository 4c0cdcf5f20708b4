/*
 * Tests FileWrapper's reads, writes and failure reports, FileExists, the wildcard directory
 * listing with its attribute masks, and SFileReader's line cycling. Each test writes its inputs
 * into a TempDir and captures reports with CapturedReports, so a failure becomes a counted text to
 * compare rather than the end of the run. Expected report texts are compared byte for byte, so
 * Russian message parts are first converted to code page 1251 with iconv.
 */
#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "engine/files/FileUtils.h"
#include "engine/files/FileWrapper.h"
#include "engine/files/ListDirectory.h"
#include "engine/files/SFileReader.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <iconv.h>

namespace {

// The file layer's Russian messages are kept in code page 1251.
std::string Cp1251(const std::string& utf8) {
    // The output buffer is as long as the input: a Cyrillic letter takes two UTF-8 bytes but one
    // byte in code page 1251, and ASCII takes one in both, so these texts cannot run out of room.
    iconv_t cd = iconv_open("CP1251", "UTF-8");
    std::string in = utf8, out(utf8.size(), '\0');
    char* inPtr = &in[0];
    char* outPtr = &out[0];
    size_t inLeft = in.size(), outLeft = out.size();
    iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // outLeft is the unused tail, e.g. 12 Cyrillic letters are 24 input bytes converted to 12,
    // leaving outLeft 12 to trim.
    out.resize(out.size() - outLeft);
    return out;
}

// Measures the file by seeking to its end and taking the offset, then rewinds and reads exactly
// that many bytes into one buffer.
std::vector<char> ReadWhole(const std::string& name) {
    FileWrapper file(name, "rb");
    file.Seek(0, SEEK_END);
    long size = file.Tell();
    file.Seek(0, SEEK_SET);
    std::vector<char> buffer(static_cast<size_t>(size));
    file.Read(buffer);
    return buffer;
}

}  // namespace

// The file is written with one spelling and opened with backslashes and lower case, so the lookup
// must fold both; the bytes hold a zero, CR LF and 0xFF to show "rb" returns them unchanged.
TEST(FileWrapper, ReadsAWholeFileFoundWithEitherSlashAndAnyCase) {
    TempDir dir;
    // The explicit length 5 keeps the leading zero byte, which the const char* constructor would
    // take as the end of the string.
    dir.Write("Data/Fish.BIN", std::string("\x00\x01\r\n\xFF", 5));
    CapturedReports reports;
    std::vector<char> bytes = ReadWhole(dir.Path() + "\\data\\fish.bin");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("\x00\x01\r\n\xFF", 5));
    EXPECT_EQ(reports.Count(), 0u);
}

// A short read returns the 40 bytes it got and is reported once; missing files, calls without a
// stream and refused writes are reported too.
TEST(FileWrapper, FailuresAreReportedInRussianWithTheCounts) {
    TempDir dir;
    std::string path = dir.Write("short.bin", std::string(40, 'x'));
    CapturedReports reports;
    {
        FileWrapper file(path, "rb");
        std::vector<char> buffer(100);
        EXPECT_EQ(file.Read(buffer), 40u);
    }
    ASSERT_EQ(reports.Count(), 1u);
    // rfind with start 0 can only match at position 0, so this checks that the report begins with
    // the text and blank line; whatever follows is left unchecked.
    EXPECT_EQ(reports.Texts()[0].rfind("Error: " + Cp1251("Хотели прочитать 100, удалось 40") + "\n\n", 0), 0u);

    reports.Clear();
    std::string missing = dir.Path() + "/none.xml";
    FileWrapper absent(missing, "rb");
    // Outside a catch scope a failed open leaves a wrapper without a stream rather than throwing.
    EXPECT_FALSE(absent.IsOpen());
    EXPECT_TRUE(
        reports.Contains("Error: " + Cp1251("Не удалось открыть файл ") + missing + Cp1251(" в режиме ") + "rb\n"));

    // Calls on a wrapper without a stream report instead of crashing.
    reports.Clear();
    // Seek, Tell and Write each add one report, three in all, while Tell answers -1 and Write 0
    // bytes.
    absent.Seek(0, SEEK_END);
    EXPECT_EQ(absent.Tell(), -1);
    EXPECT_EQ(absent.Write("abc"), 0u);
    EXPECT_EQ(reports.Count(), 3u);

    // A write the stream refuses (it was opened for reading) is reported with both counts.
    reports.Clear();
    {
        // The stream was opened "rb", so it refuses the write, and the report gives 4 wanted and 0
        // written.
        FileWrapper readOnly(path, "rb");
        readOnly.Write("abcd");
    }
    EXPECT_TRUE(reports.Contains(Cp1251("Хотели записать 4, удалось 0")));
}

TEST(FileWrapper, AZeroByteInTheNameOpensNothingAndAFolderIsNotAFile) {
    TempDir dir;
    dir.Write("a", "data");
    CapturedReports reports;
    // c_str() of this name stops at the zero and would name the existing file "a", so the name is
    // refused before any open.
    FileWrapper cut(dir.Path() + "/a" + std::string(1, '\0') + "b", "rb");
    EXPECT_FALSE(cut.IsOpen());
    EXPECT_TRUE(reports.Contains("fileName.c_str() == fileName"));

    // Opening a folder "rb" does not leave an open file.
    FileWrapper folder(dir.Path(), "rb");
    EXPECT_FALSE(folder.IsOpen());

    // Inside an AssertionCatchScope the failed open is thrown as AssertionFailedException, so FAIL
    // is reached only if the constructor returns.
    try {
        AssertionCatchScope scope;
        FileWrapper thrown(dir.Path() + "/none", "rb");
        FAIL() << "a failed open inside a catch scope throws";
    } catch (AssertionFailedException&) {
    }
}

// /dev/full takes the write into the stdio buffer and fails only when fclose flushes it, so the
// failure arises in the destructor; inside a catch scope it must be reported without leaving the
// destructor by an exception, so handled becomes true.
TEST(FileWrapper, AFailedCloseInsideACatchScopeIsReportedWithoutEndingTheProgram) {
    if (!utils::FileExists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    CapturedReports reports;
    bool handled = false;
    try {
        AssertionCatchScope scope;
        {
            FileWrapper full("/dev/full", "w");
            full.Write("buffered until the close");
        }
        handled = true;
    } catch (AssertionFailedException&) {
    }
    EXPECT_TRUE(handled);
    EXPECT_TRUE(reports.Contains("fclose(_file) == 0"));
}

// FileExists folds slashes and case like FileWrapper, and answers false for a folder and for a
// missing name.
TEST(FileExists, OnlyReadableFilesCount) {
    TempDir dir;
    dir.Write("Sub/Real.txt", "");
    EXPECT_TRUE(utils::FileExists(dir.Path() + "/Sub/Real.txt"));
    EXPECT_TRUE(utils::FileExists(dir.Path() + "\\SUB\\real.TXT"));
    EXPECT_FALSE(utils::FileExists(dir.Path() + "/Sub"));
    EXPECT_FALSE(utils::FileExists(dir.Path() + "/Sub/none.txt"));
}

// The path ends in a wildcard, and the listing folds the case of the folder name; names come back
// in the order shown.
TEST(ListDirectory, TheResourceScanKeepsVisiblePlainFilesOnly) {
    TempDir dir;
    dir.Write("folder/b.xml", "");
    dir.Write("folder/A.xml", "");
    dir.Write("folder/.hidden", "");
    dir.Write("folder/sub/c.xml", "");
    CapturedReports reports;
    // Going by the results, an entry is kept when its attributes masked with the first value equal
    // the second: (0, 0) keeps everything, and (DIRECTORY, DIRECTORY) keeps only folders, "." and
    // ".." included.
    FileAttributesCondition visibleFiles = FileAttributesCondition(0, 0).ExcludeDirectories().ExcludeHidden();
    EXPECT_EQ(ListDirectory(dir.Path() + "/folder/*", visibleFiles), (std::vector<std::string>{"A.xml", "b.xml"}));
    EXPECT_EQ(ListDirectory(dir.Path() + "/FOLDER/*", FileAttributesCondition(0, 0)),
        (std::vector<std::string>{".", "..", ".hidden", "A.xml", "b.xml", "sub"}));
    EXPECT_EQ(ListDirectory(dir.Path() + "/folder/*",
                  FileAttributesCondition(FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY)),
        (std::vector<std::string>{".", "..", "sub"}));
    // A pattern that matches nothing gives an empty list with no report.
    EXPECT_TRUE(ListDirectory(dir.Path() + "/folder/*.png", visibleFiles).empty());
    EXPECT_EQ(reports.Count(), 0u);

    // A missing folder also gives an empty list, but unlike an empty match it is reported.
    EXPECT_TRUE(ListDirectory(dir.Path() + "/missing/*", visibleFiles).empty());
    EXPECT_TRUE(reports.Contains("GetLastError() == ERROR_FILE_NOT_FOUND"));
}

TEST(FileAttributesCondition, ChecksItsMasks) {
    CapturedReports reports;
    // An eq bit outside the and mask could never match, so 0x10 with 0x12 is reported.
    FileAttributesCondition(0x10, 0x12);
    EXPECT_TRUE(reports.Contains("(eq & ~and) == 0"));
    reports.Clear();
    // The second ExcludeHidden is reported because the hidden bit is already in the mask.
    FileAttributesCondition(0, 0).ExcludeHidden().ExcludeHidden();
    EXPECT_TRUE(reports.Contains("(_and & FILE_ATTRIBUTE_HIDDEN) == 0"));
}

// Lines starting with '-' and empty lines are dropped, CR LF and a missing final newline are
// accepted, a 1500-character line comes back whole, and PopLine wraps to the first line after the
// last.
TEST(SFileReader, SkipsCommentsAndEmptyLinesAndCyclesThroughTheRest) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> cycle;  // two rounds of PopLine
    } cases[] = {
        {"plain.txt", "a\n-x\n\nb\n", {"a", "b", "a", "b"}},
        {"crlf.txt", "a\r\n-x\r\n\r\nb", {"a", "b", "a", "b"}},
        {"one.txt", "only", {"only", "only"}},
        {"long.txt", std::string(1500, 'y') + "\nz\n", {std::string(1500, 'y'), "z", std::string(1500, 'y')}},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        SFileReader reader(dir.Write(c.name, c.bytes));
        for (const std::string& expected : c.cycle) EXPECT_EQ(reader.PopLine(), expected) << c.name;
        EXPECT_EQ(reports.Count(), 0u) << c.name;
    }
}

// With no lines, PopLine returns an empty string and reports the empty-list check; a missing file
// is reported at construction and then behaves the same.
TEST(SFileReader, ACommentOnlyOrMissingFileGivesAReaderWithoutLines) {
    TempDir dir;
    CapturedReports reports;
    SFileReader comments(dir.Write("comments.txt", "-one\n--two\n"));
    EXPECT_EQ(comments.PopLine(), "");
    EXPECT_TRUE(reports.Contains("_list.begin() != _list.end()"));

    reports.Clear();
    SFileReader missing(dir.Path() + "/none.txt");
    EXPECT_TRUE(reports.Contains("Assertion failed: false"));
    EXPECT_EQ(missing.PopLine(), "");
}
