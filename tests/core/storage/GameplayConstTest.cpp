/*
 * Checks that GameplayConst reads a constants file named by the filename attribute of its element,
 * as soon as it is constructed, into one static set that GetInt, GetFloat and GetConstants read. A
 * new load replaces the whole set, a file that cannot be read leaves the set unchanged, and a
 * broken file loses only the constants it spoils. Because the set outlives each definition, each
 * test clears it at the end.
 */
#include "core/storage/GameplayConst.h"
#include "core/storage/PermanentVariableSet.h"
#include "core/xml/model/XmlElement.h"
#include "support/CapturedLines.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The definition is dropped when this returns; the constants it loaded stay in the static set.
void Load(const std::string& fileName) {
    ObjectSmartPointer<XmlElement> xe(new XmlElement("GameplayConst"));
    xe->SetAttribute("filename", fileName);
    ObjectSmartPointer<GameplayConst> definition(new GameplayConst(ObjectWeakPointer<XmlElement>(xe)));
}

}  // namespace

TEST(GameplayConst, ASecondLoadReplacesTheWholeSet) {
    TempDir dir;
    // The first file uses CRLF line ends and the second uses LF, so both kinds are read.
    const std::string first = dir.Write("first.xml", "<Constants>\r\n"
                                                     "  <Variable name=\"fishSpeed\" type=\"float\" value=\"1.5\"/>\r\n"
                                                     "  <Variable name=\"maxFish\" type=\"int\" value=\"12\"/>\r\n"
                                                     "</Constants>\r\n");
    const std::string second = dir.Write("second.xml", "<Constants>\n"
                                                       "  <Variable name=\"hints\" type=\"int\" value=\"3\"/>\n"
                                                       "</Constants>\n");
    CapturedReports reports;
    Load(first);
    EXPECT_FLOAT_EQ(GameplayConst::GetFloat("fishSpeed"), 1.5f);
    EXPECT_EQ(GameplayConst::GetInt("maxFish"), 12);
    EXPECT_EQ(reports.Count(), 0u);

    Load(second);
    EXPECT_EQ(GameplayConst::GetInt("hints"), 3);
    EXPECT_FALSE(GameplayConst::GetConstants().IsNameDefined("maxFish"));  // replaced, not merged
    EXPECT_EQ(reports.Count(), 0u);

    // A file that cannot be read is reported and leaves the constants as they were.
    Load(dir.File("missing.xml"));
    EXPECT_TRUE(reports.Contains("Gameplay constants not loaded from"));
    EXPECT_EQ(GameplayConst::GetInt("hints"), 3);
    // The set is static and would otherwise carry these constants into later tests.
    GameplayConst::GetConstants().Clear();
}

// A broken constants file (a downloaded mod's) costs the constants it spoils, each reported with
// the file and the constant, and never the ones beside them: the game reads those and goes on.
TEST(GameplayConst, ABrokenFileIsReportedWhereItIsBrokenAndTheRestIsRead) {
    TempDir dir;
    const std::string good = "<Variable name=\"MaxHints\" type=\"int\" value=\"5\"/>";
    const struct Case {
        const char* what;
        std::string body;
        std::string fragment;  // in a report or a location line, after the file's name
    } cases[] = {
        {"a value that does not read", "<Variable name=\"Speed\" type=\"float\" value=\"fast\"/>" + good,
            "variable \"Speed\" of the gameplay constants of "},
        {"an unknown type", "<Variable name=\"Speed\" type=\"double\" value=\"1\"/>" + good,
            "variable \"Speed\" of the gameplay constants of "},
        {"a constant twice", good + "<Variable name=\"MaxHints\" type=\"int\" value=\"9\"/>",
            "variable \"MaxHints\" of the gameplay constants of "},
        {"an element that is no variable", "<Note/>" + good, "An element \"Note\" of the gameplay constants of "},
        {"a variable without a name", "<Variable type=\"int\" value=\"1\"/>" + good,
            "An element \"Variable\" of the gameplay constants of "},
        {"cut inside the last constant", good + "<Variable name=\"Speed\" type=\"fl", ", line 1, column"},
    };
    // Gives each case its own file, so a report naming the file points to this case only.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file =
            dir.Write("constants" + std::to_string(n++) + ".xml", "<Constants>" + c.body + "</Constants>");
        CapturedReports reports;
        CapturedLines lines;
        Load(file);
        bool located = false;
        for (const std::string& text : reports.Texts())
            located |= text.find(c.fragment) != std::string::npos && text.find(file) != std::string::npos;
        for (const std::string& line : lines.Texts()) located |= line.find(file + c.fragment) != std::string::npos;
        EXPECT_TRUE(located) << ::testing::PrintToString(reports.Texts()) << ::testing::PrintToString(lines.Texts());
        reports.Clear();
        // MaxHints must still read as 5 with no report. In the "twice" case the first value, 5, is
        // the one kept, not the 9.
        EXPECT_EQ(GameplayConst::GetInt("MaxHints"), 5);
        EXPECT_TRUE(reports.Texts().empty()) << ::testing::PrintToString(reports.Texts());
    }
    GameplayConst::GetConstants().Clear();
}
