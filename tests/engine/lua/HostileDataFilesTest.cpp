// A data file that is no regular file (a named pipe would hold the game at its open or its first
// read), or one far longer than a data file may be (a download's gigabyte), is refused before it
// is read, by every reader of data files: the XML reader (screens, templates, levels, dialogs,
// shop), the scripts, the text tables and the command files. The report names the file.
#include "core/report/DataFileRead.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/files/SFileReader.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/ResourceManager.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(HostileDataFilesTest, APipeOrAnOverLongFileIsRefusedByEveryDataReaderWithItsName) {
    if (GetLuaState() == nullptr) CreateLuaState();
    TempDir dir;
    const std::string pipe = dir.File("pipe.xml");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Longer than the bound by one byte, and sparse: nothing of it is written.
    const std::string huge = dir.Write("huge.xml", "<a>");
    ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(kMaxDataFileBytes) + 1), 0);
    const struct File {
        std::string path;
        std::string report;
    } files[] = {
        {pipe, "The file " + pipe + " is not a regular file (a named pipe, a device or a socket); it is not read"},
        {huge, "The file " + huge + " holds " + std::to_string(kMaxDataFileBytes + 1) + " bytes, more than the " +
                   std::to_string(kMaxDataFileBytes) + " a data file may hold; it is not read"},
    };
    const struct Reader {
        const char* what;
        std::function<void(const std::string&)> read;
    } readers[] = {
        {"XML", [](const std::string& path) { ObjectSmartPointer<XmlDocumentRead> doc(new XmlDocumentRead(path)); }},
        {"script", [](const std::string& path) { RunLuaFile(path); }},
        {"text table", [](const std::string& path) { resourceManager.LoadTexts(path); }},
        {"command file", [](const std::string& path) { SFileReader reader(path); }},
    };
    for (const File& file : files) {
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(reader.what) + " " + file.path);
            CapturedReports reports;
            reader.read(file.path);
            EXPECT_TRUE(reports.Contains(file.report)) << ::testing::PrintToString(reports.Texts());
        }
    }
}

// The bound is eight mebibytes, so a data file of just that size (a large level, a long text
// table) is read whole, and one byte more is refused before a byte of it is read, by the readers
// of scripts and of XML alike.
TEST(HostileDataFilesTest, AFileOfEightMebibytesIsReadAndOneByteMoreIsRefused) {
    if (GetLuaState() == nullptr) CreateLuaState();
    const size_t bound = 8u << 20;
    TempDir dir;
    // The text, padded with spaces to the size.
    const auto write = [&dir](const std::string& name, std::string text, size_t size) {
        text.resize(size, ' ');
        return dir.Write(name, text);
    };
    for (const size_t size : {bound, bound + 1}) {
        SCOPED_TRACE(size);
        const bool read = size <= bound;
        const std::string script = write("size.lua", "sizeSeen = '" + std::to_string(size) + "'", size);
        const std::string xml = write("size.xml", "<a size='" + std::to_string(size) + "'/>", size);
        CapturedReports reports;
        RunLuaString("sizeSeen = 'none'");
        EXPECT_EQ(RunLuaFile(script), read);
        RunLuaString("function SizeSeen() return sizeSeen end");
        EXPECT_EQ(CallLuaFunction<std::string>("SizeSeen"), read ? std::to_string(size) : "none");
        const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(xml));
        const ObjectWeakPointer<XmlElement> root = document->GetRoot();
        EXPECT_EQ(root != NULL && root->HasAttribute("size"), read);
        if (read) {
            EXPECT_EQ(reports.Count(), 0u) << ::testing::PrintToString(reports.Texts());
            continue;
        }
        for (const std::string& path : {script, xml}) {
            EXPECT_TRUE(
                reports.Contains("The file " + path + " holds " + std::to_string(size) + " bytes, more than the " +
                                 std::to_string(bound) + " a data file may hold; it is not read"))
                << ::testing::PrintToString(reports.Texts());
        }
    }
}

}  // namespace
