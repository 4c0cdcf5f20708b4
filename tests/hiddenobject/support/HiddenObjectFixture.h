#pragma once
// The fixture of the hidden-object tests: the GUI harness (a folder, a store with the player
// "Tester", captured reports, the script state) with the test's folder as the working folder
// (the game's folder: level files name their pictures relative to it) and the layer's names
// registered, with helpers that write the data a test needs.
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

    // A level file of the parts given (each the content of its element).
    void WriteLevel(const std::string& name, const std::string& resources = "", const std::string& objects = "",
        const std::string& groups = "");
    // A locations file of these "Location" elements and stages, and the random settings; the
    // definition "Locations" (receiver "Locations") loaded from it.
    struct RandomSettings {
        float classic = 1.0f;
        float diver = 1.0f;
        float gold = 1.0f;
        float collector0 = 1.0f;
        float collector1 = 1.0f;
        int lastLocationsSize = 1;
    };
    void LoadLocations(const std::string& locations, const std::string& stages, const RandomSettings& random);
    // A "Location" element whose level files are "<id>.xml", "<id>-collect.xml" and
    // "<id>-gold.xml" (written, empty, when missing).
    std::string Location(const std::string& id, int minStage = 0);

private:
    int _definitionFiles = 0;
    std::unique_ptr<WorkingFolder> _folder;
};
