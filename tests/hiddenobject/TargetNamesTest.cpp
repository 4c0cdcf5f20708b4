// The target panel lists a dive's names in columns as wide as the play screen gives them: every
// name of every level, in both languages, is cut into lines as the panel cuts it and takes one
// line (in German "orangefarbener Seestern" and "schwarzer Seeigel" took two, out of their
// column's line).
#include "hiddenobject/support/PlayScreenFixture.h"

#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "hiddenobject/text/WrappedText.h"

#include <functional>
#include <string>

namespace {

class TargetNamesTest : public PlayScreenFixture {};

// The first element below `element`, depth first, of the name; an empty reader when none is.
ElementReader FindElement(const ElementReader& element, const std::string& name) {
    for (const ElementReader& child : element.GetChildren()) {
        if (child.GetName() == name) return child;
        if (const ElementReader found = FindElement(child, name)) return found;
    }
    return ElementReader();
}

TEST_F(TargetNamesTest, EveryNameOfEveryLevelTakesOneLineOfItsColumn) {
    const ObjectSmartPointer<XmlDocumentRead> play(new XmlDocumentRead("screens/hiddenobject/Play.xml"));
    const ElementReader panel = FindElement(ElementReader(play->GetRoot()), "ISpyTargetsControl");
    ASSERT_TRUE(panel);
    const int width = panel.GetChild("SubmersionWidth").GetInt("value");
    int names = 0;
    for (const char* locale : {"English", "German"})
        for (const char* location : {"reef", "wreck", "kelp"}) {
            const std::string level = std::string("local/") + locale + "/hiddenobject/" + location + "_dive.xml";
            const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(level));
            for (const ElementReader& group :
                ElementReader(document->GetRoot()).GetChild("groups").GetChildren("group"))
                for (const ElementReader& numeral : group.GetChildren("numeral")) {
                    const std::string name = numeral.GetString("value");
                    const WrappedText wrapped(name, 0, 0, width, 24, "ispy_items");
                    EXPECT_EQ(wrapped.GetLineCount(), 1)
                        << level << ": \"" << name << "\" takes more than a line of its column (" << width << ")";
                    ++names;
                }
        }
    EXPECT_GT(names, 100);
}

}  // namespace
