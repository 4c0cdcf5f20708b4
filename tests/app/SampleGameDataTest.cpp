// The sample game's data held against the whole program, every layer registered as the game
// registers them: every element name the factory knows is shown somewhere in the game's data, and
// only the names still to be built are left to placeholders; every text a screen or template
// names is in the text tables in both languages; every file a screen, template, resource file or
// script names is in the run folder.
#include "app/GameRegistration.h"
#include "aquarium/AquariumRegistration.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/factory/ControlFactoryNames.h"
#include "hiddenobject/HiddenObjectRegistration.h"
#include "platform/files/Files.h"
#include "progression/ProgressionRegistration.h"
#include "support/GameElementNames.h"
#include "tools/GameFolder.h"
#include "tools/ResourceRefs.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Names = std::set<std::string>;
using gamefolder::GameDir;

// The score's ring would wait for the distributor's service, which the game never links: built on
// a screen, every update would report.
const Names kNeverShown = {"LudovaneControl"};

const std::vector<std::string> kLocales = {"English", "German"};

void RegisterOnce() {
    static const bool registered = [] {
        RegisterGameLayers();
        return true;
    }();
    (void)registered;
}

// Every name the factory knows: the fixed lists and what the game's layers register besides.
Names FactoryNames() {
    Names names(ControlFactoryNames::Controls().begin(), ControlFactoryNames::Controls().end());
    names.insert(ControlFactoryNames::Definitions().begin(), ControlFactoryNames::Definitions().end());
    for (const auto* layer : {&AquariumElementNames(), &ProgressionElementNames(), &HiddenObjectElementNames()})
        names.insert(layer->begin(), layer->end());
    return names;
}

// The XML files the game's screens are made of: the screens (the gallery's among them), the
// templates, the cut-scenes and the files at the top of the run folder (the splash, loading and
// start screens, the resource files, the definitions).
std::vector<std::string> ScreenData() {
    std::vector<std::string> paths;
    for (const char* folder : {"screens", "templates", "movies"})
        for (const std::string& file : gamefolder::ListFiles(GameDir() + "/" + folder, ".xml"))
            paths.push_back(std::string(folder) + "/" + file);
    for (const std::string& file : gamefolder::ListFiles(GameDir(), ".xml"))
        if (file.find('/') == std::string::npos) paths.push_back(file);
    paths.push_back("hiddenobject/locations.xml");
    return paths;
}

// Calls the visitor with (file, element, attribute, value) for every attribute of every element.
void ForEachAttribute(const std::vector<std::string>& files,
    const std::function<void(const std::string&, const TiXmlElement&, const TiXmlAttribute&)>& visit) {
    for (const std::string& file : files) {
        TiXmlDocument document;
        EXPECT_TRUE(document.LoadFile((GameDir() + "/" + file).c_str())) << file;
        std::function<void(const TiXmlElement*)> walk = [&](const TiXmlElement* element) {
            for (; element != nullptr; element = element->NextSiblingElement()) {
                for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next())
                    visit(file, *element, *a);
                walk(element->FirstChildElement());
            }
        };
        walk(document.RootElement());
    }
}

}  // namespace

TEST(SampleGameData, EveryNameTheFactoryKnowsIsShownByTheGame) {
    RegisterOnce();
    Names used;
    for (const std::string& file : ScreenData()) {
        const Names names = GameElementNames(GameDir() + "/" + file);
        used.insert(names.begin(), names.end());
    }
    // The cut-scenes' subtitle packs build controls of their own.
    const Names clips = GameElementNames(GameDir() + "/local/English/clips");
    used.insert(clips.begin(), clips.end());
    std::vector<std::string> unused;
    for (const std::string& name : FactoryNames())
        if (used.count(name) == 0 && kNeverShown.count(name) == 0) unused.push_back(name);
    EXPECT_EQ(unused, std::vector<std::string>{});
}

// Once every layer has registered, no name is left to a placeholder: none of the game's own
// screens, shop, tank choice, characters or hidden-object pieces is left out.
TEST(SampleGameData, NoNameIsLeftToAPlaceholder) {
    RegisterOnce();
    std::vector<std::string> placeholders;
    for (const std::string& name : FactoryNames())
        if (ControlFactory::IsPlaceholder(name)) placeholders.push_back(name);
    EXPECT_EQ(placeholders, std::vector<std::string>{});
}

// The screens name their texts by these attributes; each must be a row of a text table with both
// languages filled in (a missing one is written as the identifier, or not at all).
TEST(SampleGameData, EveryTextAScreenNamesIsThereInBothLanguages) {
    std::map<std::string, Names> languagesOf;
    for (const std::string& table : gamefolder::ListFiles(GameDir() + "/texts", ".xml")) {
        TiXmlDocument document;
        ASSERT_TRUE(document.LoadFile((GameDir() + "/texts/" + table).c_str())) << table;
        const TiXmlElement* sheet = document.RootElement()->FirstChildElement("ss:Worksheet");
        const TiXmlElement* rows = sheet != nullptr ? sheet->FirstChildElement("Table") : nullptr;
        ASSERT_NE(rows, nullptr) << table;
        std::map<int, std::string> header;
        for (const TiXmlElement* row = rows->FirstChildElement("Row"); row != nullptr;
             row = row->NextSiblingElement("Row")) {
            std::map<int, std::string> cells;
            int column = 0;
            for (const TiXmlElement* cell = row->FirstChildElement("Cell"); cell != nullptr;
                 cell = cell->NextSiblingElement("Cell")) {
                int index = 0;
                column = cell->QueryIntAttribute("ss:Index", &index) == TIXML_SUCCESS ? index : column + 1;
                const TiXmlElement* data = cell->FirstChildElement("Data");
                if (data != nullptr && data->GetText() != nullptr) cells[column] = data->GetText();
            }
            if (header.empty()) {
                header = cells;
                continue;
            }
            for (const auto& cell : cells)
                if (cell.first > 2 && !cell.second.empty()) languagesOf[cells[1]].insert(header[cell.first]);
        }
    }
    ASSERT_FALSE(languagesOf.empty());
    const Names textAttributes = {"resourceName", "textResource", "stringId", "textRes"};
    size_t named = 0;
    ForEachAttribute(ScreenData(), [&](const std::string& file, const TiXmlElement& element, const TiXmlAttribute& a) {
        const std::string id = a.ValueStr();
        // A template's parameter is filled where the template is used.
        if (textAttributes.count(a.NameTStr()) == 0 || id.find('[') != std::string::npos) return;
        ++named;
        for (const std::string& locale : kLocales)
            EXPECT_EQ(languagesOf[id].count(locale), 1u)
                << file << ", " << element.ValueStr() << " " << a.NameTStr() << "=\"" << id << "\": no " << locale;
    });
    EXPECT_GT(named, 50u);
}

// What a player's screens write comes from the text tables, so a German game says it in German:
// a line holds no word of its own outside its markup ({span}, {link}), a template's [parameter],
// a #variable# or a "textResource:". The gallery's pages (and the aquarium's and the shop's and
// money's pages it opens) show the building blocks to a developer, in English; the cut-scenes'
// subtitles come from each language's own clips.
TEST(SampleGameData, EveryWordAPlayersScreenWritesComesFromTheTextTables) {
    const std::regex markup("\\{[^}]*\\}|\\[[^\\]]*\\]|#[^#]*#|^textResource:.*");
    const std::regex developersPage("(^|/)gallery/|^screens/aquarium/|^screens/tank/(Shop|Money)\\.xml$|^movies/");
    size_t lines = 0;
    for (const std::string& file : ScreenData()) {
        if (std::regex_search(file, developersPage)) continue;
        TiXmlDocument document;
        ASSERT_TRUE(document.LoadFile((GameDir() + "/" + file).c_str())) << file;
        std::function<void(const TiXmlElement*)> walk = [&](const TiXmlElement* element) {
            for (; element != nullptr; element = element->NextSiblingElement()) {
                if (element->ValueStr() == "line" && element->GetText() != nullptr) {
                    ++lines;
                    const std::string words = std::regex_replace(element->GetText(), markup, "");
                    EXPECT_FALSE(std::regex_search(words, std::regex("[A-Za-z]")))
                        << file << ", line " << element->Row() << ": \"" << element->GetText() << "\"";
                }
                walk(element->FirstChildElement());
            }
        };
        walk(document.RootElement());
    }
    EXPECT_GT(lines, 5u);
}

// A file is named by a value (or a word of a message) with a file's ending; "[locale]" stands for
// each language. Names are resolved as the game resolves them (backslashes, any letter case);
// a picture may come as its JPEG pair.
TEST(SampleGameData, EveryFileTheGameNamesIsInTheRunFolder) {
    const std::regex fileName(
        R"([A-Za-z0-9_.\\/\[\] -]+\.(xml|lua|png|jpg|jpeg|tga|ogg|ogv|wav|txt|ase)\b)", std::regex::icase);
    const auto expectFound = [&](const std::string& named, const std::string& where) {
        if (named.compare(0, 2, "..") == 0) return;  // beside the game's folder (the branding)
        std::string unfilled = named;
        for (size_t at = unfilled.find("[locale]"); at != std::string::npos; at = unfilled.find("[locale]"))
            unfilled.erase(at, 8);
        if (unfilled.find('[') != std::string::npos) return;  // a template's parameter
        for (const std::string& locale : kLocales) {
            std::string path = named;
            for (size_t at = path.find("[locale]"); at != std::string::npos; at = path.find("[locale]"))
                path.replace(at, 8, locale);
            for (char& c : path)
                if (c == '\\') c = '/';
            EXPECT_TRUE(platform::IsReadableFile(GameDir() + "/" + path) || gamefolder::GameCanOpen(GameDir(), path))
                << where << " names " << named << " (" << locale << ")";
        }
    };
    size_t named = 0;
    ForEachAttribute(ScreenData(), [&](const std::string& file, const TiXmlElement& element, const TiXmlAttribute& a) {
        const std::string value = a.ValueStr();
        if (value.find_first_of("%*?") != std::string::npos) return;  // a pattern of numbered files
        for (std::sregex_iterator m(value.begin(), value.end(), fileName), end; m != end; ++m) {
            std::string word = m->str();
            // A message's words: the file name is the last of them.
            const size_t blank = word.find_last_of(' ');
            if (blank != std::string::npos) word = word.substr(blank + 1);
            // A particle system's picture lies in the particles' folder unless it names another.
            if (element.ValueStr() == "ParticleSystem" && word.rfind("textures/", 0) != 0 &&
                word.rfind("local/", 0) != 0)
                word = "textures/Particles/" + word;
            ++named;
            expectFound(word, file + ", " + element.ValueStr() + " " + a.NameTStr());
        }
    });
    // The scripts' files: a quoted name with a file's ending; among them the resource files,
    // whose every picture, sound, font and film must be there too.
    const std::regex quoted(R"re("([A-Za-z0-9_./\[\]-]+\.(xml|lua))")re");
    std::vector<std::string> scripts = {"start.lua", "startscreensaver.lua"};
    for (const std::string& file : gamefolder::ListFiles(GameDir() + "/scripts", ".lua"))
        scripts.push_back("scripts/" + file);
    const std::regex loadResource(R"re(LoadResource\("([^"]+)"\))re");
    for (const std::string& script : scripts) {
        const std::string text = gamefolder::ReadAll(GameDir() + "/" + script);
        ASSERT_FALSE(text.empty()) << script;
        for (std::sregex_iterator m(text.begin(), text.end(), quoted), end; m != end; ++m) {
            ++named;
            expectFound((*m)[1].str(), script);
        }
        for (std::sregex_iterator m(text.begin(), text.end(), loadResource), end; m != end; ++m) {
            for (const std::string& locale : kLocales) {
                const gamefolder::ResourceRefs refs = gamefolder::CollectResourceRefs(GameDir(), (*m)[1].str(), locale);
                EXPECT_TRUE(refs.errors.empty()) << (*m)[1].str() << ": " << refs.errors.front();
                for (const gamefolder::FileRef& ref : refs.files) {
                    ++named;
                    expectFound(ref.path, (*m)[1].str() + ", " + ref.section + " " + ref.id);
                }
                for (const gamefolder::FontRef& font : refs.fonts)
                    for (const char* ending : {".png", ".txt"})
                        expectFound(font.folder + font.name + ending, (*m)[1].str() + ", font " + font.name);
            }
        }
    }
    EXPECT_GT(named, 200u);
}

namespace {

// The texture ids of the top-level resource files' "Textures" groups whose `upload` is $upload.
Names TexturesUploaded(const std::string& upload) {
    Names ids;
    for (const std::string& file : gamefolder::ListFiles(GameDir(), ".xml")) {
        if (file.find('/') != std::string::npos) continue;
        TiXmlDocument document;
        if (!document.LoadFile((GameDir() + "/" + file).c_str()) || document.RootElement() == nullptr) continue;
        for (const TiXmlElement* group = document.RootElement()->FirstChildElement("Textures"); group != nullptr;
             group = group->NextSiblingElement("Textures")) {
            const char* mode = group->Attribute("upload");
            if (mode == nullptr || upload != mode) continue;
            for (const TiXmlElement* t = group->FirstChildElement("texture"); t != nullptr;
                 t = t->NextSiblingElement("texture"))
                if (const char* id = t->Attribute("id")) ids.insert(id);
        }
    }
    return ids;
}

// The "icon" textureId of every template in the templates folder, by template name.
std::map<std::string, std::string> TemplateIcons() {
    std::map<std::string, std::string> icons;
    for (const std::string& file : gamefolder::ListFiles(GameDir() + "/templates", ".xml")) {
        TiXmlDocument document;
        if (!document.LoadFile((GameDir() + "/templates/" + file).c_str()) || document.RootElement() == nullptr)
            continue;
        for (const TiXmlElement* t = document.RootElement()->FirstChildElement("Template"); t != nullptr;
             t = t->NextSiblingElement("Template")) {
            const TiXmlElement* control = t->FirstChildElement();
            const TiXmlElement* icon = control != nullptr ? control->FirstChildElement("icon") : nullptr;
            if (icon != nullptr && t->Attribute("templateName") && icon->Attribute("textureId"))
                icons[t->Attribute("templateName")] = icon->Attribute("textureId");
        }
    }
    return icons;
}

}  // namespace

// The shop draws its items' icons straight from the resource manager, taking no reference: an
// icon uploaded only while referenced has no size there, and every frame of the open tab
// reports it instead of drawing the icon.
TEST(SampleGameData, EveryIconTheShopDrawsIsAlwaysOnTheDevice) {
    const Names always = TexturesUploaded("always");
    const std::map<std::string, std::string> templateIcons = TemplateIcons();
    const std::vector<std::string> shops = gamefolder::ListFiles(GameDir() + "/shop", ".xml");
    ASSERT_FALSE(shops.empty());
    for (const std::string& file : shops) {
        TiXmlDocument document;
        ASSERT_TRUE(document.LoadFile((GameDir() + "/shop/" + file).c_str())) << file;
        for (const TiXmlElement* category = document.RootElement()->FirstChildElement(); category != nullptr;
             category = category->NextSiblingElement()) {
            for (const TiXmlElement* item = category->FirstChildElement(); item != nullptr;
                 item = item->NextSiblingElement()) {
                const std::string kind = item->ValueStr();
                if (kind != "fish" && kind != "item" && kind != "comfort") continue;
                std::string icon;
                if (kind == "comfort") {
                    icon = item->Attribute("icon") != nullptr ? item->Attribute("icon") : "";
                } else {
                    const auto found = templateIcons.find(std::string(item->Attribute("id")) + "ControlTemplate");
                    if (found != templateIcons.end()) icon = found->second;
                }
                EXPECT_FALSE(icon.empty()) << file << ": " << kind << " " << item->Attribute("id") << " has no icon";
                EXPECT_TRUE(always.count(icon) == 1)
                    << file << ": the icon " << icon << " of " << item->Attribute("id") << " is not always uploaded";
            }
        }
    }
}

// Every character's message of the dialog files names its speaker, whose face its bubble's tail
// points at: the tutorial's reader takes a message without one and shows the tail at an empty
// place, so the data is held to it here, in both languages.
TEST(SampleGameData, EveryCharactersMessageNamesItsSpeakerInBothLanguages) {
    const Names speakers = {"custo", "jenni"};
    for (const std::string& locale : kLocales) {
        const std::string folder = "local/" + locale + "/dialogs/";
        size_t messages = 0;
        for (const char* file : {"Tutorial.xml", "Tank.xml", "Play.xml"}) {
            TiXmlDocument document;
            ASSERT_TRUE(document.LoadFile((GameDir() + "/" + folder + file).c_str())) << folder << file;
            for (const TiXmlElement* message = document.RootElement()->FirstChildElement("message"); message != nullptr;
                 message = message->NextSiblingElement("message")) {
                ++messages;
                const char* pers = message->Attribute("pers");
                const char* text = message->Attribute("text");
                EXPECT_TRUE(pers != nullptr && speakers.count(pers) == 1)
                    << folder << file << ": \"" << (text != nullptr ? text : "") << "\" has no speaker of the game";
            }
        }
        EXPECT_GT(messages, 30u) << locale;
    }
}

namespace {

using Route = std::pair<std::string, std::string>;  // a message's receiver and text

// What a screen offers to leave it: its buttons' messages, its Escape key's, and every screen it
// loads, with the templates it builds from and the pieces it includes read as its own.
struct ScreenWays {
    std::set<Route> buttons;
    std::set<Route> escape;
    std::set<std::string> loads;
};

class ScreenWayReader {
public:
    ScreenWayReader() {
        for (const std::string& file : gamefolder::ListFiles(GameDir() + "/templates", ".xml")) {
            auto document = std::make_unique<TiXmlDocument>();
            if (!document->LoadFile((GameDir() + "/templates/" + file).c_str()) || document->RootElement() == nullptr)
                continue;
            for (const TiXmlElement* t = document->RootElement()->FirstChildElement("Template"); t != nullptr;
                 t = t->NextSiblingElement("Template"))
                if (const char* name = t->Attribute("templateName")) _templates[name] = t;
            _documents.push_back(std::move(document));
        }
    }

    ScreenWays Read(const std::string& file) {
        ScreenWays ways;
        Walk(file, ways, 0);
        return ways;
    }

private:
    void Walk(const std::string& file, ScreenWays& ways, int depth) {
        auto document = std::make_unique<TiXmlDocument>();
        if (depth > 8 || !document->LoadFile((GameDir() + "/" + file).c_str())) return;
        Walk(document->RootElement(), ways, depth);
        _documents.push_back(std::move(document));
    }
    void Walk(const TiXmlElement* element, ScreenWays& ways, int depth) {
        for (; element != nullptr; element = element->NextSiblingElement()) {
            const std::string name = element->ValueStr();
            const char* receiver = element->Attribute("receiver");
            if (name == "message" && receiver != nullptr && element->Attribute("value") != nullptr) {
                const Route route(receiver, element->Attribute("value"));
                if (element->Parent()->ValueStr() == "ButtonWithEffectControl") ways.buttons.insert(route);
                if (route.first == "post:lua:LoadControlTree") ways.loads.insert(route.second);
            }
            if (name == "key" && receiver != nullptr && element->Attribute("message") != nullptr) {
                const Route route(receiver, element->Attribute("message"));
                if (element->Attribute("value") != nullptr && std::string(element->Attribute("value")) == "VK_ESCAPE")
                    ways.escape.insert(route);
                if (route.first == "post:lua:LoadControlTree") ways.loads.insert(route.second);
            }
            if (name == "base" && element->Attribute("templateName") != nullptr && depth < 8) {
                const auto found = _templates.find(element->Attribute("templateName"));
                if (found != _templates.end()) Walk(found->second->FirstChildElement(), ways, depth + 1);
            }
            if (name == "file" && element->Parent()->ValueStr() == "XmlFileControl" && element->Attribute("name"))
                Walk(element->Attribute("name"), ways, depth + 1);
            Walk(element->FirstChildElement(), ways, depth);
        }
    }

    std::map<std::string, const TiXmlElement*> _templates;
    std::vector<std::unique_ptr<TiXmlDocument>> _documents;
};

}  // namespace

// Every screen the gallery leads to, from the start screen the menu's gallery button opens, has
// a way back by Escape that a button of it shows too; the screens they load, one after another,
// end at the menu. (The gallery's own pages go back by both in the GUI layer's tests; the pages it
// leads to in the layers above are held to it here by their data.)
TEST(SampleGameData, EveryScreenTheGalleryLeadsToHasAWayBackByEscapeAndAButtonToTheMenu) {
    const std::string menu = "screens/menu/Menu.xml";
    ScreenWayReader reader;
    std::map<std::string, ScreenWays> screens;
    std::vector<std::string> queue = {"Start.xml"};
    while (!queue.empty()) {
        const std::string screen = queue.back();
        queue.pop_back();
        if (screen == menu || screens.count(screen) == 1) continue;
        screens[screen] = reader.Read(screen);
        for (const std::string& next : screens[screen].loads) queue.push_back(next);
    }
    EXPECT_GT(screens.size(), 30u);
    std::map<std::string, std::string> backOf;
    for (const auto& [screen, ways] : screens) {
        EXPECT_EQ(ways.escape.size(), 1u) << screen << ": Escape leads nowhere, or to more than one place";
        for (const Route& route : ways.escape) {
            EXPECT_EQ(ways.buttons.count(route), 1u) << screen << ": no button does what Escape does";
            if (route.first == "post:lua:LoadControlTree") backOf[screen] = route.second;
        }
    }
    for (const auto& [screen, ways] : screens) {
        if (backOf.count(screen) == 0) continue;  // its Escape asks a control of it (the cut-scenes' skip)
        std::string at = screen;
        for (int step = 0; step < 6 && backOf.count(at) == 1; ++step) at = backOf[at];
        EXPECT_EQ(at, menu) << screen;
    }
}
