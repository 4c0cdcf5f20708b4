#pragma once
// The fixture of the hidden-object tests: the GUI harness (a folder, a store with the player
// "Tester", captured reports, the script state) with the test's folder as the working folder
// and the layer's names registered, with helpers that write the data a test needs.
#include "gui/support/GuiTest.h"
#include "gui/support/WorkingFolder.h"

#include <memory>
#include <string>

class HiddenObjectFixture : public GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the constants through a definitions file, as the game does at its start:
    // Constants("<Variable name=\"StartHints\" type=\"int\" value=\"3\"/>").
    void Constants(const std::string& variables);
    // Writes a definitions file of these elements and has the script load it.
    void LoadDefinitionsOf(const std::string& definitions);

private:
    int _definitionFiles = 0;
    std::unique_ptr<WorkingFolder> _folder;
};
