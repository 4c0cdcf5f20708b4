#include "hiddenobject/support/HiddenObjectFixture.h"

#include "hiddenobject/HiddenObjectRegistration.h"

void HiddenObjectFixture::SetUp() {
    GuiTest::SetUp();
    static const bool registered = [] {
        RegisterHiddenObjectControls();
        return true;
    }();
    (void)registered;
    _folder = std::make_unique<WorkingFolder>(dir.Path());
}

void HiddenObjectFixture::TearDown() {
    GuiTest::TearDown();
    _folder.reset();
}

void HiddenObjectFixture::Constants(const std::string& variables) {
    const std::string file = dir.Write("constants.xml", "<Constants>" + variables + "</Constants>");
    LoadDefinitionsOf("<GameplayConst filename=\"" + file + "\"/>");
}

void HiddenObjectFixture::LoadDefinitionsOf(const std::string& definitions) {
    const std::string file = dir.Write(
        "definitions" + std::to_string(++_definitionFiles) + ".xml", "<Definitions>" + definitions + "</Definitions>");
    Script("LoadDefinitions('" + file + "')");
}
