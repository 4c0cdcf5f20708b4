// The check before a build: no parameter may be left in a tree, except the frame of a texture
// set and the parameter a "defineText" names for a nested template. A tree that fails is
// written to "not-fully-instantiated.xml" in the working folder and reported; the build goes on.
#include "gui/support/WorkingFolder.h"

#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "gui/templates/TemplateLib.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(TemplateChecks, LeftoverParametersAreDumpedAndReported) {
    struct Case {
        const char* xml;
        bool passes;
    };
    const Case cases[] = {
        {"<a tex='tex[frameId].png'/>", true},
        {"<a><b x='1'>plain text</b><!-- [comment] --></a>", true},
        {"<a><defineText template='[inner]' instance='x'/></a>", true},
        {"<a x='[a]'/>", false},
        {"<a x='[frameId][frameId]'/>", false},  // two pairs: the last '[' stands after the first ']'
        {"<a x='[frameId'/>", false},
        {"<a>fish ] shell</a>", false},
        {"<a>[name]</a>", false},
        {"<a><_x_/></a>", false},
        {"<a><defineText template='x[inner]'/></a>", false},
    };
    TempDir dir;
    WorkingFolder folder(dir.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        unlink("not-fully-instantiated.xml");
        const std::string xml = c.xml;
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(xml.data(), xml.data() + xml.size()));
        CapturedReports reports;
        TemplateLib::CheckFullyInstantiated(document->GetRoot());
        const bool dumped = access("not-fully-instantiated.xml", F_OK) == 0;
        EXPECT_EQ(dumped, !c.passes);
        EXPECT_EQ(reports.Contains("not-fully-instantiated.xml"), !c.passes);
        if (c.passes) {
            EXPECT_EQ(reports.Count(), 0u) << reports.Texts().front();
        }
        // The dump is the tree as it was.
        if (dumped) {
            EXPECT_NE(dir.Read("not-fully-instantiated.xml").find("<a"), std::string::npos);
        }
    }
}
