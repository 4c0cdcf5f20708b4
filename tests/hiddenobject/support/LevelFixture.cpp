/*
 * Builds hidden-object levels for model tests. SetUp loads the constants that the level model
 * reads, sets the mode to submersion, adds the opaque texture "t" and defines the script's
 * visibility functions. Pic and Hint produce picture elements. AddLevelTexture writes a PNG and
 * appends a texture2D entry to _textures, which every later Items call copies into the Resources
 * of a fresh level file. Items reads that level's resources, then builds its groups (kept for
 * Groups) and its items with itemCommon.
 */
#include "hiddenobject/support/LevelFixture.h"

#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/ResourceManager.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "hiddenobject/model/ISpyGroups.h"
#include "hiddenobject/model/ISpyItemCommon.h"
#include "hiddenobject/model/ISpyItems.h"

// Defined here, where ISpyItemCommon and ISpyItems are complete types, rather than in the header
// that only forward-declares them.
LevelFixture::LevelFixture() = default;
LevelFixture::~LevelFixture() = default;

void LevelFixture::SetUp() {
    HiddenObjectFixture::SetUp();
    Constants("<Variable name=\"ItemClickRadius\" type=\"int\" value=\"6\"/>"
              "<Variable name=\"HintObjectId\" type=\"string\" value=\"starfish\"/>");
    // Items builds its level in whatever mode this stored value names, so a test that wants
    // another mode overwrites it before calling Items.
    PermanentStorage::SetLocalString("CurrentMode", "submersion");
    // Every pixel is 0xFFFFFFFF, opaque white, so a picture of "t" covers its whole 10 x 10
    // rectangle.
    AddLevelTexture("t", 10, 10, [](int, int) { return 0xFFFFFFFFu; });
    // With an empty table every object's visibility is 0, and the window runs from 0 to 1000.
    Visibilities({}, 0.0f, 1000.0f);
}

void LevelFixture::TearDown() {
    // Both smart pointers are released before the parent's TearDown clears the level resources.
    _groups = nullptr;
    itemCommon = nullptr;
    HiddenObjectFixture::TearDown();
}

std::string LevelFixture::Pic(const std::string& objectId, const std::string& group, const std::string& extra) {
    std::map<std::string, std::string> attributes = {{"objectId", objectId}, {"group", group}, {"textureId", "t"},
        {"x", "400"}, {"y", "300"}, {"angle", "0"}, {"xZoom", "1"}, {"yZoom", "1"}, {"enabled", "true"},
        {"color", "#FFFFFF"}, {"alpha", "255"}};
    // name="value" pairs replace the defaults.
    for (size_t at = extra.find('='); at != std::string::npos; at = extra.find('=', at + 1)) {
        // The name starts after the last space before '=', or at 0 for the first pair.
        const size_t nameStart = extra.find_last_of(' ', at) == std::string::npos ? 0 : extra.find_last_of(' ', at) + 1;
        // at + 1 is the opening quote, so the value runs from at + 2 up to the next quote.
        const size_t valueEnd = extra.find('"', at + 2);
        attributes[extra.substr(nameStart, at - nameStart)] = extra.substr(at + 2, valueEnd - at - 2);
        // Resuming the search from the closing quote skips past the value just read.
        at = valueEnd;
    }
    std::string element = "<picture";
    // std::map iterates in key order, so the attributes come out sorted by name whatever order
    // they were set in.
    for (const auto& attribute : attributes) element += " " + attribute.first + "=\"" + attribute.second + "\"";
    return element + "/>";
}

std::string LevelFixture::Hint(int number) {
    // The hint has no group and no enabled attribute; its attributes child with hint="yes" is what
    // marks it.
    return "<picture objectId=\"" + std::to_string(number) +
           "\" textureId=\"t\" x=\"100\" y=\"100\" angle=\"0\" xZoom=\"1\" yZoom=\"1\" color=\"#FFFFFF\" "
           "alpha=\"255\"><attributes hint=\"yes\"/></picture>";
}

void LevelFixture::AddLevelTexture(const std::string& id, int width, int height, const testpictures::Pixels& pixels) {
    const std::string path = "pictures/" + id + ".png";
    dir.Write(path, "");
    testpictures::WritePng(dir.File(path), width, height, pixels);
    // The path is relative to the test folder, which the level file's pictures resolve against.
    _textures += "<texture2D id=\"" + id + "\" path=\"" + path + "\"/>";
}

ObjectSmartPointer<ISpyItems> LevelFixture::Items(const std::string& objects, const std::string& groups) {
    // A file of its own each time: items built before keep their textures.
    const std::string file = "level" + std::to_string(++_levels) + ".xml";
    WriteLevel(file, _textures, objects, groups);
    // The resources are read before the items are built, so the textureId of each picture can be
    // found.
    levelResourceManager.ReadLevelResources(file);
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(file));
    const ElementReader level(XmlRaw(document->GetRoot()));
    // Replaced on each call, so Groups() returns the groups of the last level built.
    _groups = ObjectSmartPointer<ISpyGroups>(new ISpyGroups(level, file));
    return ObjectSmartPointer<ISpyItems>(new ISpyItems(level.GetChild("objects"), itemCommon, file));
}

void LevelFixture::Visibilities(const std::map<std::string, float>& byObject, float vmin, float vmax) {
    std::string table = "visibilityOf = {";
    // {{"shell", 0.5f}} gives "visibilityOf = {['shell'] = 0.500000, }"; Lua accepts the trailing
    // comma.
    for (const auto& entry : byObject) table += "['" + entry.first + "'] = " + std::to_string(entry.second) + ", ";
    Script(table +
           "}\n"
           "function GetVisibilityOfObject(id) return visibilityOf[id] or 0 end\n"
           "function GetVisibilityMin() return " +
           std::to_string(vmin) + " end\nfunction GetVisibilityMax() return " + std::to_string(vmax) + " end");
}

void LevelFixture::Texts(const std::map<std::string, std::string>& texts) {
    std::string rows;
    for (const auto& entry : texts)
        rows += "<Row><Cell><Data>" + entry.first + "</Data></Cell><Cell><Data></Data></Cell><Cell><Data>" +
                entry.second + "</Data></Cell></Row>";
    // A header row of ID, Attributes and English, then one row per entry holding the id, empty
    // attributes and the English text.
    const std::string table = dir.Write(
        "texts.xml", "<Workbook><Worksheet><Table><Row><Cell><Data>ID</Data></Cell><Cell><Data>Attributes</Data></Cell>"
                     "<Cell><Data>English</Data></Cell></Row>" +
                         rows + "</Table></Worksheet></Workbook>");
    resourceManager.LoadTexts(table);
}
