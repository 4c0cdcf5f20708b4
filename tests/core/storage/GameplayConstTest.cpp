#include "core/storage/GameplayConst.h"
#include "core/storage/PermanentVariableSet.h"
#include "core/xml/model/XmlElement.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

void Load(const std::string& fileName) {
    ObjectSmartPointer<XmlElement> xe(new XmlElement("GameplayConst"));
    xe->SetAttribute("filename", fileName);
    ObjectSmartPointer<GameplayConst> definition(new GameplayConst(ObjectWeakPointer<XmlElement>(xe)));
}

}  // namespace

TEST(GameplayConst, ASecondLoadReplacesTheWholeSet) {
    TempDir dir;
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
    GameplayConst::GetConstants().Clear();
}
