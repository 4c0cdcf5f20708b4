// The sample game's data files: well-formed, complete, and consistent with the generated assets.
#include "FontMetrics.h"
#include "GameFolder.h"
#include "ImageFiles.h"
#include "ResourceRefs.h"
#include "core/storage/PermanentStorage.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>
#include <lua5.2/lauxlib.h>
#include <lua5.2/lua.h>
#include <tinyxml.h>

#include <map>
#include <sstream>

using namespace gamefolder;

TEST(SampleData, EveryXmlFileIsWellFormed) {
    const auto files = ListFiles(DataDir(), ".xml");
    ASSERT_GE(files.size(), 4u);
    for (const std::string& file : files) {
        TiXmlDocument document;
        EXPECT_TRUE(document.LoadFile((DataDir() + "/" + file).c_str()))
            << file << ": " << document.ErrorDesc() << " at line " << document.ErrorRow();
    }
}

TEST(SampleData, SettingsHoldTheElevenKeysInOrder) {
    const char* keys[] = {"path", "useAppData", "recreateLog", "dev", "useCompressedData", "locale", "codepage",
        "ignoreSpaces", "screensaverLogo", "advertisement", "adVisible"};
    std::istringstream in(ReadAll(DataDir() + "/settings.ini"));
    std::string line;
    for (const char* key : keys) {
        ASSERT_TRUE(std::getline(in, line)) << "missing " << key;
        SCOPED_TRACE(line);
        const std::string head = std::string(key) + " = ";
        ASSERT_EQ(line.compare(0, head.size(), head), 0);
        const std::string value = line.substr(head.size());
        ASSERT_FALSE(value.empty());
        EXPECT_NE(value.back(), ' ') << "a trailing blank belongs to the value";
        const std::string k = key;
        if (k == "path" || k == "locale") continue;
        if (k == "codepage") {
            EXPECT_EQ(value.find_first_not_of("0123456789"), std::string::npos);
        } else {
            EXPECT_TRUE(value == "true" || value == "false");
        }
    }
}

// The first run starts from the template, read by the store itself: it must load without a
// single report (a report would send the player's file aside as damaged), name an existing
// active player, and hold the volumes as the fractions (0 to 1) the options' sliders set and the
// options apply as hundredths.
TEST(SampleData, StorageTemplateLoadsCleanlyIntoTheStore) {
    TempDir folder;
    CapturedReports reports;
    TempStore store(folder.Path(), DataDir() + "/StorageDefault.xml");
    store.LoadAsFound();
    EXPECT_EQ(reports.Count(), 0u) << reports.Texts().front();
    ASSERT_TRUE(PermanentStorage::IsLoaded());
    EXPECT_TRUE(PermanentStorage::DoesPlayerExist(PermanentStorage::GetActivePlayerName()));
    EXPECT_FLOAT_EQ(PermanentStorage::GetGlobalFloat("Music Volume"), 0.6f);
    EXPECT_FLOAT_EQ(PermanentStorage::GetGlobalFloat("Sound Volume"), 0.75f);
    EXPECT_FALSE(PermanentStorage::GetGlobalBool("isFullScreen"));
    store.Close();
    EXPECT_EQ(reports.Count(), 0u);
}

class ResourceFileForLocale : public ::testing::TestWithParam<const char*> {};

// The resource files the start files load: the loading screen's, the shared one, the tank's, the
// front screens', the tank choice screen's, the characters' and the shop's items'.
TEST_P(ResourceFileForLocale, EveryFileItNamesIsInTheRunFolder) {
    size_t named = 0;
    for (const char* resourceFile :
        {"LoadingResources.xml", "Resources.xml", "TankResources.xml", "ComfortResources.xml", "FrontResources.xml",
            "ChooseResources.xml", "CharacterResources.xml", "ShopItemResources.xml"}) {
        SCOPED_TRACE(resourceFile);
        const ResourceRefs refs = CollectResourceRefs(GameDir(), resourceFile, GetParam());
        EXPECT_TRUE(refs.errors.empty()) << refs.errors.front();
        named += refs.files.size();
        for (const FileRef& ref : refs.files)
            EXPECT_TRUE(GameCanOpen(GameDir(), ref.path)) << ref.section << " " << ref.id << ": " << ref.path;
        for (const FontRef& font : refs.fonts)
            for (const char* ext : {".png", ".txt"})
                EXPECT_TRUE(Exists(GameDir() + "/" + font.folder + font.name + ext)) << font.folder << font.name << ext;
    }
    EXPECT_GE(named, 13u);
}

INSTANTIATE_TEST_SUITE_P(Locales, ResourceFileForLocale, ::testing::Values("English", "German"));

// A font registered a second time is reported as its file loads: across the resource files
// start.lua loads, every font name is defined once.
TEST(SampleData, EveryFontNameIsDefinedOnce) {
    std::map<std::string, std::string> definedIn;
    for (const char* resourceFile : {"LoadingResources.xml", "Resources.xml", "TankResources.xml",
             "ComfortResources.xml", "CupResources.xml", "HiddenObjectResources.xml", "FishResources.xml",
             "FrontResources.xml", "CharacterResources.xml", "ChooseResources.xml", "ShopItemResources.xml"})
        for (const FontRef& font : CollectResourceRefs(GameDir(), resourceFile, "English").fonts) {
            const auto added = definedIn.emplace(font.name, resourceFile);
            EXPECT_TRUE(added.second) << font.name << " in " << added.first->second << " and " << resourceFile;
        }
    for (const char* name : {"russian", "name_of_items", "tutorial", "price_gold", "price_gold_red"})
        EXPECT_EQ(definedIn.count(name), 1u) << name;
}

// The engine names these: the cursor pictures and the start files.
TEST(SampleData, RunFolderHoldsWhatTheEngineLoadsByName) {
    for (const char* file : {"settings.ini", "StorageDefault.xml", "Splashes.xml", "start.lua", "startscreensaver.lua",
             "textures/cursor_normal.png", "textures/cursor_active.png", "textures/cursor_pressed.png",
             "textures/cursor_forbidden.png"})
        EXPECT_TRUE(Exists(GameDir() + "/" + file)) << file;
    for (const std::string& file : ListFiles(DataDir()))
        EXPECT_EQ(ReadAll(GameDir() + "/" + file), ReadAll(DataDir() + "/" + file)) << "stale copy of " << file;
}

TEST(SampleData, StartScriptsCompile) {
    for (const char* file : {"start.lua", "startscreensaver.lua"}) {
        lua_State* lua = luaL_newstate();
        EXPECT_EQ(luaL_loadfile(lua, (DataDir() + "/" + file).c_str()), LUA_OK) << lua_tostring(lua, -1);
        lua_close(lua);
    }
}

namespace {

// The text table as the game reads it: cells numbered from 1, ss:Index moving the count.
struct TextTable {
    std::vector<std::string> head;
    std::vector<std::map<int, std::string>> rows;
};

TextTable ReadTextTable(const std::string& path) {
    TextTable table;
    const bool condense = TiXmlBase::IsWhiteSpaceCondensed();
    TiXmlBase::SetCondenseWhiteSpace(false);  // as the game loads it: line feeds separate lines
    TiXmlDocument document;
    const bool loaded = document.LoadFile(path.c_str());
    TiXmlBase::SetCondenseWhiteSpace(condense);
    if (!loaded) return table;
    const TiXmlElement* sheet = document.RootElement()->FirstChildElement("ss:Worksheet");
    if (!sheet) sheet = document.RootElement()->FirstChildElement("Worksheet");
    const TiXmlElement* t = sheet ? sheet->FirstChildElement("Table") : nullptr;
    for (const TiXmlElement* row = t ? t->FirstChildElement("Row") : nullptr; row;
         row = row->NextSiblingElement("Row")) {
        std::map<int, std::string> cells;
        int number = 0;
        for (const TiXmlElement* cell = row->FirstChildElement("Cell"); cell; cell = cell->NextSiblingElement("Cell")) {
            int index = 0;
            number = cell->QueryIntAttribute("ss:Index", &index) == TIXML_SUCCESS ? index : number + 1;
            const TiXmlElement* data = cell->FirstChildElement("Data");
            if (data && data->GetText()) cells[number] = data->GetText();
        }
        if (table.head.empty() && table.rows.empty()) {
            for (const auto& cell : cells) table.head.push_back(cell.second);
            continue;
        }
        table.rows.push_back(cells);
    }
    return table;
}

}  // namespace

TEST(SampleData, TextTablesHaveBothLanguagesAndTheEngineStrings) {
    std::map<std::string, std::map<int, std::string>> byId;
    for (const char* file : {"texts/Texts.xml", "texts/Front.xml", "texts/Choose.xml", "texts/Shop.xml"}) {
        SCOPED_TRACE(file);
        const TextTable table = ReadTextTable(DataDir() + "/" + file);
        ASSERT_EQ(table.head, (std::vector<std::string>{"ID", "Attributes", "English", "German"}));
        for (const auto& row : table.rows) {
            ASSERT_TRUE(row.count(1)) << "a row without identifier";
            EXPECT_TRUE(byId.emplace(row.at(1), row).second) << row.at(1) << " twice";
            for (int column : {3, 4})
                EXPECT_TRUE(row.count(column) && !row.at(column).empty()) << row.at(1) << " " << column;
        }
    }
    ASSERT_TRUE(byId.count("Paused"));  // the pause overlay prints it
    EXPECT_NE(byId["Welcome"][3].find('\n'), std::string::npos) << "a text of several lines";
    // The menu's head greets a player by name in either language.
    for (int column : {3, 4}) EXPECT_NE(byId["helloUser2"][column].find("_username_"), std::string::npos) << column;
}

// The renderer skips code points its font lacks, silently: every character of every text must
// exist in the fonts, in both languages.
TEST(SampleData, EveryTextCharacterHasAGlyph) {
    TextTable table = ReadTextTable(DataDir() + "/texts/Texts.xml");
    const TextTable front = ReadTextTable(DataDir() + "/texts/Front.xml");
    const TextTable choose = ReadTextTable(DataDir() + "/texts/Choose.xml");
    const TextTable shop = ReadTextTable(DataDir() + "/texts/Shop.xml");
    ASSERT_FALSE(table.rows.empty());
    ASSERT_FALSE(front.rows.empty());
    ASSERT_FALSE(choose.rows.empty());
    ASSERT_FALSE(shop.rows.empty());
    table.rows.insert(table.rows.end(), front.rows.begin(), front.rows.end());
    table.rows.insert(table.rows.end(), choose.rows.begin(), choose.rows.end());
    table.rows.insert(table.rows.end(), shop.rows.begin(), shop.rows.end());
    for (const char* name : {"arial", "title", "boom", "name_of_items", "price_gold", "price_gold_red"}) {
        SCOPED_TRACE(name);
        const std::string base = GameDir() + "/fonts/" + name;
        const DecodedImage picture = ReadPng(base + ".png");
        FontMetrics metrics;
        ASSERT_EQ(ParseFontMetrics(ReadAll(base + ".txt"), picture.width, picture.height, metrics), "");
        for (const auto& row : table.rows)
            for (int column : {3, 4})
                for (uint32_t code : DecodeUtf8(row.count(column) ? row.at(column) : ""))
                    EXPECT_TRUE(code == ' ' || code == '\n' || metrics.Find(int(code)))
                        << row.at(1) << " has U+" << std::hex << code;
    }
}
