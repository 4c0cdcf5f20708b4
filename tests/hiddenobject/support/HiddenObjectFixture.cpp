/*
 * Sets up and tears down the hidden-object test harness, and writes the XML data that tests need
 * into the test folder: constants, definitions, level files and a locations file. SetUp registers
 * the layer's controls once per process and then makes the test folder the working folder.
 * TearDown clears the level resources before the GUI harness goes, and restores the working folder
 * last. Each definitions snippet goes to a new numbered file that is loaded through
 * LoadDefinitions. Location writes any missing level files, so a locations file always names files
 * that exist.
 */
#include "hiddenobject/support/HiddenObjectFixture.h"

#include "hiddenobject/HiddenObjectRegistration.h"
#include "engine/lua/ScriptMap.h"
#include "hiddenobject/levels/LevelResourceManager.h"

#include <fstream>

void HiddenObjectFixture::SetUp() {
    GuiTest::SetUp();
    // A function-local static runs its initializer once per process, so the controls are
    // registered during the first test's SetUp only and never again in later tests.
    static const bool registered = [] {
        RegisterHiddenObjectControls();
        return true;
    }();
    (void)registered;
    // Made after the harness's SetUp, which provides dir, so the folder to switch to already
    // exists.
    _folder = std::make_unique<WorkingFolder>(dir.Path());
}

void HiddenObjectFixture::TearDown() {
    // The level textures go while the render device is there; so do the locations, with the
    // definitions the harness frees.
    levelResourceManager.Clear();
    GuiTest::TearDown();
    // Reset after the harness's TearDown, so the test folder stays the working folder while the
    // harness frees its state.
    _folder.reset();
}

void HiddenObjectFixture::Constants(const std::string& variables) {
    // Write returns the path of the file it wrote, and the GameplayConst element names that path.
    const std::string file = dir.Write("constants.xml", "<Constants>" + variables + "</Constants>");
    LoadDefinitionsOf("<GameplayConst filename=\"" + file + "\"/>");
}

void HiddenObjectFixture::LoadDefinitionsOf(const std::string& definitions) {
    // Loaded as the program loads its own files: a script could name only files of the game.
    const std::string file = dir.Write(
        "definitions" + std::to_string(++_definitionFiles) + ".xml", "<Definitions>" + definitions + "</Definitions>");
    LoadDefinitions(file);
}

void HiddenObjectFixture::WriteLevel(
    const std::string& name, const std::string& resources, const std::string& objects, const std::string& groups) {
    dir.Write(name, "<level><objects>" + objects + "</objects><groups>" + groups + "</groups><Resources>" + resources +
                        "</Resources></level>");
}

std::string HiddenObjectFixture::Location(const std::string& id, int minStage) {
    const std::string dive = id + ".xml";
    const std::string collect = id + "-collect.xml";
    const std::string gold = id + "-gold.xml";
    for (const std::string& file : {dive, collect, gold})
        if (!std::ifstream(dir.File(file)).good()) WriteLevel(file);
    // Location("reef", 2) gives levelDive="reef.xml", levelCollect="reef-collect.xml",
    // levelGold="reef-gold.xml" and minStage="2".
    return "<Location id=\"" + id + "\" levelDive=\"" + dive + "\" levelCollect=\"" + collect + "\" levelGold=\"" +
           gold + "\" minStage=\"" + std::to_string(minStage) + "\"/>";
}

void HiddenObjectFixture::LoadLocations(
    const std::string& locations, const std::string& stages, const RandomSettings& random) {
    // std::to_string writes a float with six decimals, so a weight of 1 appears as
    // value="1.000000".
    const auto value = [](const char* name, float v) {
        return std::string("<") + name + " value=\"" + std::to_string(v) + "\"/>";
    };
    dir.Write("locations.xml", "<Locations><LocationsList>" + locations + "</LocationsList><StagesList>" + stages +
                                   "</StagesList><RandomSettings>" + value("WeightClassic", random.classic) +
                                   value("WeightDiver", random.diver) + value("WeightGold", random.gold) +
                                   value("WeightCollector0", random.collector0) +
                                   value("WeightCollector1", random.collector1) + "<LastLocationsSize value=\"" +
                                   std::to_string(random.lastLocationsSize) + "\"/></RandomSettings></Locations>");
    // The path is relative and is read against the working folder, which is the test folder where
    // locations.xml was just written.
    LoadDefinitionsOf("<Locations path=\"locations.xml\"><messageReceiver name=\"Locations\"/></Locations>");
}
