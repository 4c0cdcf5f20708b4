// Templates and template collections defined in screen files: registered while their screen (or
// the collection that built them) lives.
#include "gui/support/ElementText.h"
#include "gui/support/GuiTest.h"
#include "gui/support/WorkingFolder.h"

#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/templates/TemplateLib.h"
#include "gui/templates/FinalTemplateCollection.h"

namespace {

using Names = std::vector<std::string>;

// Page wraps its children in the container-and-list shape every screen here uses; Page("") gives a
// screen with an empty list, which the tests load to replace the previous screen and so drop the
// templates it registered.
std::string Page(const std::string& children) {
    return "<ControlContainer><FixedChildrenListControl><children>" + children +
           "</children></FixedChildrenListControl></ControlContainer>";
}

// Both entries carry the parameter [id] in their template name as well as in the probe's name, so
// one set of changes fills both: id='2' gives the template Shell2 whose probe is named "shell 2".
const char* const kSchool = "<AbstractTemplateCollection collectionName='School'><base>"
                            "<Template templateName='Fish[id]'><Probe name='fish [id]'/></Template>"
                            "<Template templateName='Shell[id]'><Probe name='shell [id]'/></Template>"
                            "</base></AbstractTemplateCollection>";

// Tests that build definitions either from screens loaded through the fixture or straight from
// XML, and check what TemplateLib has registered at each step.
class TemplateDefinitionsTest : public GuiTest {
protected:
    // Keeps only the names TemplateLib has, in the order asked, so one comparison checks both
    // presence and absence: after kSchool is loaded, {"School", "Fish[id]", "Fish1"} gives
    // {"School"}.
    Names Registered(const Names& names) const {
        Names found;
        for (const std::string& name : names)
            if (TemplateLib::HasTemplate(name)) found.push_back(name);
        return found;
    }
    // A definition built straight from XML, as a collection builds its entries.
    ObjectSmartPointer<Definition> Build(const std::string& xml) {
        // The parsed document is kept in the fixture until the next Build replaces it, instead of
        // being dropped when this call returns.
        _document = ObjectSmartPointer<XmlDocumentRead>(new XmlDocumentRead(xml.data(), xml.data() + xml.size()));
        return ControlFactory::CreateDefinition(_document->GetRoot());
    }

private:
    ObjectSmartPointer<XmlDocumentRead> _document;
};

}  // namespace

TEST_F(TemplateDefinitionsTest, ATemplateLivesAsLongAsItsScreen) {
    // A Template among a container's children is wrapped into a definition container.
    LoadScreen(
        Page("<Template templateName='Fish'><Probe name='[who]'/></Template>"
             "<Template templateName='NamedFish'><base templateName='Fish'/><changes who='nemo'/></Template>"
             "<Template templateName='Inline'><base><Probe name='[who]'/></base><changes who='dory'/></Template>"));
    // ElementText shows an element as Type(attribute=value); the base Fish keeps [who], while
    // NamedFish (base by name) and Inline (base written inline) get it filled by their own
    // changes.
    EXPECT_EQ(ElementText(TemplateLib::GetTemplate("Fish")), "Probe(name=[who])");  // the base keeps its parameter
    EXPECT_EQ(ElementText(TemplateLib::GetTemplate("NamedFish")), "Probe(name=nemo)");
    EXPECT_EQ(ElementText(TemplateLib::GetTemplate("Inline")), "Probe(name=dory)");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    // The empty page replaces the screen, and all three templates go with the old one.
    LoadScreen(Page(""));
    EXPECT_EQ(Registered({"Fish", "NamedFish", "Inline"}), Names{});
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A template is a copy of its element, and an instance a copy of the template: a data error in
// an instance still names the file the template was written in, and its path in the instance.
TEST_F(TemplateDefinitionsTest, AReportFromAnInstanceNamesTheTemplatesFile) {
    // The variable element has no "value" attribute, so each instance built from this body gives
    // one data-error line; the name is the argument, so "[var]" is a parameter that changes must
    // fill.
    auto body = [](const std::string& variable) {
        return "<FixedChildrenListControl><children><Probe/><DefUndefVariableDefinition><variable name='" + variable +
               "'/></DefUndefVariableDefinition></children></FixedChildrenListControl>";
    };
    const std::string templates = dir.Write(
        "fish.xml", "<Templates><Template templateName='FileFish'>" + body("[var]") + "</Template></Templates>");
    // Registered from a file of its own rather than a screen, so it stays across the screen loads
    // below until it is removed at the end.
    LoadTemplate(templates);
    // The path and message shared by all three expected lines; only the file and the template name
    // before it differ.
    const std::string where = ", element FixedChildrenListControl/children/DefUndefVariableDefinition/variable, "
                              "attribute \"value\" is missing";
    struct Case {
        const char* what;
        std::string children;
        std::string line;  // the screen's own file is "screen<n>.xml"
    };
    // The second and third cases expect screen2.xml and screen3.xml, following the order in which
    // the loop loads the screens.
    const Case cases[] = {
        {"an instance of a template file's template",
            "<TemplateInstanceControl><base templateName='FileFish'/><changes var='a'/></TemplateInstanceControl>",
            "In " + templates + ", template \"FileFish\"" + where},
        {"the shared template of a screen",
            "<Template templateName='Cat'>" + body("c") +
                "</Template>"
                "<TemplateInstanceControl><base templateName='Cat'/></TemplateInstanceControl>",
            "In " + dir.File("screen2.xml") + ", template \"Cat\"" + where},
        {"an instance of a derived template",
            "<Template templateName='RedFish'><base templateName='FileFish'/><changes var='b'/></Template>"
            "<TemplateInstanceControl><base templateName='RedFish'/></TemplateInstanceControl>",
            "In " + dir.File("screen3.xml") + ", template \"RedFish\"" + where},
    };
    for (const Case& c : cases) {
        lines.Clear();
        LoadScreen(Page(c.children));
        // Exactly one line per case: the file where the template behind the instance was written,
        // with the template's name, not the screen that holds the instance.
        EXPECT_EQ(lines.Texts(), Names{c.line}) << c.what;
    }
    LoadScreen(Page(""));
    // Removed by hand, since unloading a screen does not take away a template registered from its
    // own file.
    TemplateLib::RemoveTemplate("FileFish");
}

TEST_F(TemplateDefinitionsTest, ACollectionIsInstantiatedOncePerChanges) {
    // The collection is abstract: its entries stay text, so only the name "School" is registered.
    LoadScreen(Page(kSchool));
    // Only the collection's own name: its entries are text until a final collection uses them.
    EXPECT_EQ(Registered({"School", "Fish[id]", "Fish1"}), Names{"School"});

    // foreach holds three changes and the base two entries, so the entries are filled once per
    // changes: 3 × 2 = 6 definitions, named Fish1 through Shell3.
    ObjectSmartPointer<Definition> school =
        Build("<FinalTemplateCollection><base collectionName='School'/>"
              "<foreach><changes id='1'/><changes id='2'/><changes id='3'/></foreach></FinalTemplateCollection>");
    ASSERT_TRUE(school.IsCastable<FinalTemplateCollection>());
    EXPECT_EQ(school.Cast<FinalTemplateCollection>()->GetDefinitionCount(), 6u);
    const Names six = {"Fish1", "Shell1", "Fish2", "Shell2", "Fish3", "Shell3"};
    EXPECT_EQ(Registered(six), six);
    EXPECT_EQ(ElementText(TemplateLib::GetTemplate("Shell2")), "Probe(name=shell 2)");
    // Dropping the only pointer to the final collection unregisters all six of its templates.
    school = nullptr;
    EXPECT_EQ(Registered(six), Names{});

    // Without foreach: once, with the collection's own changes.
    school =
        Build("<FinalTemplateCollection><base collectionName='School'/><changes id='7'/></FinalTemplateCollection>");
    EXPECT_EQ(Registered({"Fish7", "Shell7"}), (Names{"Fish7", "Shell7"}));
    school = nullptr;
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TemplateDefinitionsTest, ResourcesOfACollectionAreLoadedEvenWithALeftover) {
    // The dump "not-fully-instantiated.xml" goes to the working folder, here the temporary folder,
    // where dir.Read finds it.
    WorkingFolder folder(dir.Path());
    // A 4 by 4 picture with every pixel 0xFFFFFFFF, for the texture below to load.
    testpictures::WritePng(dir.File("pic.png"), 4, 4, [](int, int) { return 0xFFFFFFFFu; });
    // Nothing fills [size] in the texture id, so the check dumps and reports the tree, and the
    // texture is still loaded under the unfilled id.
    ObjectSmartPointer<Definition> collection =
        Build("<FinalTemplateCollection><base><Resources><Textures upload='always' storage='disk-preload'>"
              "<texture id='pic[size]' path='" +
              dir.File("pic.png") +
              "'/></Textures></Resources></base>"
              "</FinalTemplateCollection>");
    EXPECT_TRUE(reports.Contains("not-fully-instantiated.xml"));
    EXPECT_NE(dir.Read("not-fully-instantiated.xml").find("pic[size]"), std::string::npos);
    EXPECT_EQ(resourceManager._textureResources.count("pic[size]"), 1u);
    // The resources outlive the collection.
    collection = nullptr;
    // Released along with the collection's templates, yet the texture stays with the resource
    // manager.
    EXPECT_EQ(resourceManager._textureResources.count("pic[size]"), 1u);
}

// A screen that follows one with a template of the same name: the old screen goes after the new
// one is built, and must leave the new screen's template in place.
TEST_F(TemplateDefinitionsTest, TheNextScreensTemplateOfTheSameNameStays) {
    // The first screen registers Shared and School; the second is built while the first still
    // lives, so both names are registered twice for a moment.
    LoadScreen(Page("<Template templateName='Shared'><Probe name='old'/></Template>" + std::string(kSchool)));
    LoadScreen(Page("<Template templateName='Shared'><Probe name='new'/></Template>" + std::string(kSchool)));
    // Two live definitions of one name are reported, as ever.
    EXPECT_TRUE(reports.Contains("_allTemplates.find(templateName) == _allTemplates.end()"));
    reports.Clear();
    // After the old screen goes, both names still point at the new screen's definitions.
    ASSERT_EQ(Registered({"Shared", "School"}), (Names{"Shared", "School"}));
    EXPECT_EQ(ElementText(TemplateLib::GetTemplate("Shared")), "Probe(name=new)");
    LoadScreen(Page(""));
    EXPECT_EQ(Registered({"Shared", "School"}), Names{});
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TemplateDefinitionsTest, NothingToBuildFromIsReportedAndRegistersNothing) {
    struct Case {
        const char* xml;
        const char* report;
    };
    // Each case has nothing to build from; every case but "Missing" must leave "Empty"
    // unregistered.
    const Case cases[] = {
        {"<Template templateName='Empty'/>", "the template has no element"},
        {"<Template templateName='Empty'><base/></Template>", "the base names no template and holds none"},
        {"<Template templateName='Empty'><base templateName='Missing'/></Template>", "Template Missing not found"},
        {"<AbstractTemplateCollection collectionName='Empty'/>", "_object != NULL"},
        {"<FinalTemplateCollection/>", "_object != NULL"},
        {"<FinalTemplateCollection><base/></FinalTemplateCollection>", "childXml != NULL"},
        {"<FinalTemplateCollection><base><Probe/></base></FinalTemplateCollection>", "Assertion failed: false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        reports.Clear();
        ObjectSmartPointer<Definition> definition = Build(c.xml);
        EXPECT_TRUE(reports.Contains(c.report)) << (reports.Texts().empty() ? "" : reports.Texts().front());
        // A base naming nothing still registers the empty text it falls back to.
        if (std::string(c.report) != "Template Missing not found") {
            EXPECT_FALSE(TemplateLib::HasTemplate("Empty"));
        }
        // Released before the next case, so the Empty registered by the "Missing" case is gone
        // before later cases check that Empty is absent.
        definition = nullptr;
    }
}

TEST_F(TemplateDefinitionsTest, ForEachFileCopiesAreCheckedForLeftovers) {
    WorkingFolder folder(dir.Path());
    // Lets ForEachFile fill [directory], [name] and [ext] for each file found; it is reset right
    // after loading so later tests do not use it.
    ResourceManager::SetTemplateParameterReplacer(&TemplateLib::ReplaceTextParameter);
    // Writing an empty file first creates the bubbles folder; the picture then overwrites it.
    dir.Write("bubbles/small.png", "");  // makes the folder
    testpictures::WritePng(dir.File("bubbles/small.png"), 4, 4, [](int, int) { return 0xFFFFFFFFu; });
    resourceManager.LoadResourceFile(
        dir.Write("resources.xml", "<Resources><ForEachFile directory='" + dir.File("bubbles") +
                                       "'><Resources>"
                                       "<Textures upload='always' storage='disk-preload'><texture "
                                       "id='bubble_[name][size]' path='[directory]/[name].[ext]'/>"
                                       "</Textures></Resources></ForEachFile></Resources>"));
    ResourceManager::SetTemplateParameterReplacer(nullptr);
    EXPECT_TRUE(reports.Contains("not-fully-instantiated.xml"));
    // ForEachFile filled [name] but not [size], so the copy for small.png keeps a leftover: it is
    // dumped, and the texture is loaded under bubble_small[size] all the same.
    EXPECT_NE(dir.Read("not-fully-instantiated.xml").find("bubble_small[size]"), std::string::npos);
    EXPECT_EQ(resourceManager._textureResources.count("bubble_small[size]"), 1u);
}
