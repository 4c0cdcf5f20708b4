/*
 * Builds a hidden-object play field for tests. SetUp fills in the level constants, a Lua script
 * whose GetNextPrice records each argument it gets and returns either "price" or n * 10, the sound
 * samples, probe receivers for the panels the field talks to, and the settings file, and it sets
 * stage 1 at location "loc". Field writes the given objects into every level file and calls Open.
 * Open loads the locations file at most once per fixture, sets the mode and location, and then
 * Dive builds the screen and delivers posted messages. The pointer "field" is set only by Dive.
 */
#include "hiddenobject/support/FieldFixture.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "hiddenobject/field/ISpyFieldControl.h"

namespace PS = PermanentStorage;

void FieldFixture::SetUp() {
    LevelFixture::SetUp();
    // TimeToLevelDiver1 through TimeToLevelDiver12 are built in a loop, each set to 100, and
    // appended after TimeToLevelDiver0 in the constants text.
    std::string diverTimes;
    for (int i = 1; i <= 12; ++i)
        diverTimes += "<Variable name=\"TimeToLevelDiver" + std::to_string(i) + "\" type=\"float\" value=\"100\"/>";
    Constants("<Variable name=\"ItemClickRadius\" type=\"int\" value=\"0\"/>"
              "<Variable name=\"HintObjectId\" type=\"string\" value=\"o1\"/>"
              "<Variable name=\"MaxHints\" type=\"int\" value=\"3\"/>"
              "<Variable name=\"StartHints\" type=\"int\" value=\"3\"/>"
              "<Variable name=\"TimeToLevelSubmersion\" type=\"float\" value=\"100\"/>"
              "<Variable name=\"TimeToLevelCollector\" type=\"float\" value=\"100\"/>"
              "<Variable name=\"TimeToLevelGoldRush\" type=\"float\" value=\"10\"/>"
              "<Variable name=\"TimeToLevelDiver0\" type=\"float\" value=\"100\"/>"
              "<Variable name=\"NotFoundHintTime\" type=\"float\" value=\"5\"/>"
              "<Variable name=\"TutorialTimerTime\" type=\"float\" value=\"5\"/>"
              "<Variable name=\"TutorialHorsesNoHitsTime\" type=\"float\" value=\"5\"/>"
              "<Variable name=\"TutorialHorsesNoHitsTime2\" type=\"float\" value=\"5\"/>" +
              diverTimes);
    // Prices 10, 20, 30 ... by the groups found; the calls are noted.
    Script("priceArguments = ''\n"
           "price = nil\n"
           "function Clicks_Init() end\n"
           "function Clicks_AddHit(t) end\n"
           "function Clicks_AddMiss(t) end\n"
           "function Clicks_GetTimeToHintFlash(t) return 1000 end\n"
           "function Clicks_GetLastClickSpeedBonus() return 0 end\n"
           "function IsExpensive() return 0 end\n"
           "function RoundLevelMoney() end\n"
           "function GetNextPrice(n) priceArguments = priceArguments .. n .. ' ' return price or n * 10 end\n"
           "function PriceArguments() return priceArguments end");
    for (const char* sample :
        {"wrong_click", "item_up_main", "item_up_bubble", "hint_found", "morf_effect", "hint_done", "level_start_k",
            "level_start_p", "level_start_n", "level_start_z", "diver_new_3", "level_complete", "bad_fish_appear"})
        AddSample(sample);
    // These receivers are only requested by name and their references are dropped; the four after
    // the loop keep pointers so tests can inspect them.
    for (const char* name :
        {"ISpyClockControl", "Welcome ispy modal dialog", "info panel clock", "ispy_hints", "ISpyHint", "Tutorial"})
        Receiver(name);
    dialog = &Receiver("ISpyPersDialog");
    statistics = &Receiver("StatisticsControl");
    fishes = &Receiver("FishContainerControl");
    cover = &Receiver("HintVesselCoverControl");
    // The fixture owns the panel through _panel, and "panel" is a non-owning pointer to it that
    // stays valid for the fixture's lifetime.
    _panel = std::make_unique<RecordingTargetPanel>();
    panel = _panel.get();
    dir.Write("settings.xml",
        "<ISpySettings><ClickModerator><ControlPeriod value='3'/><MaxClicks value='5'/><Penalty value='10'/>"
        "</ClickModerator><itemCommon><pulse><time value='0.5'/><addKey value='1'/><addKey value='1.2'/>"
        "<addKey value='1'/></pulse><fly><baseTime value='0.5'/><speed value='600'/></fly></itemCommon>"
        "<Sounds item_up_bubbles_delay='0.3'/></ISpySettings>");
    // Stage 1 and location "loc" are stored before any Field call; Open stores the location again
    // on every call.
    PS::SetLocalInt("CurrentStage", 1);
    PS::SetLocalString("CurrentLocation", "loc");
}

namespace {

// Field writes the same textures and objects into all three of these files.
const char* const kLevelFiles[] = {"loc.xml", "loc-collect.xml", "loc-gold.xml"};

}  // namespace

ISpyFieldControl& FieldFixture::Field(const std::string& mode, const std::string& objects) {
    for (const char* file : kLevelFiles) WriteLevel(file, LevelTextures(), objects);
    return Open(mode);
}

void FieldFixture::LoadLocationsOnce() {
    if (_locationsLoaded) return;
    // An empty "locations" falls back to the single Location("loc"). Because of _locationsLoaded,
    // any change to "stages" or "locations" after the first Field has no effect.
    LoadLocations(locations.empty() ? Location("loc") : locations, stages, RandomSettings());
    _locationsLoaded = true;
}

ISpyFieldControl& FieldFixture::Open(const std::string& mode) {
    LoadLocationsOnce();
    // The mode is stored on every Open, so a later Field in the same test can switch mode without
    // reloading the locations.
    PS::SetLocalString("CurrentMode", mode);
    PS::SetLocalString("CurrentLocation", "loc");
    return Dive();
}

ISpyFieldControl& FieldFixture::Dive() {
    LoadScreen("<ControlContainer><ISpyFieldControl><messageReceiver name=\"GameField\"/>"
               "<globalSettings filename=\"settings.xml\"/></ISpyFieldControl></ControlContainer>");
    // The field is looked up under the name given in the screen's messageReceiver element.
    field = dynamic_cast<ISpyFieldControl*>(MessageServer::GetReceiver("GameField").operator->());
    // Messages posted while the screen loaded are delivered here, before the test starts sending
    // its own.
    MessageServer::DeliverPostedMessages();
    return *field;
}

void FieldFixture::StartTimer() {
    Send("start timer");
    // The screen takes frames of at most a second.
    Update(1.0f);
    // The two one-second frames advance game time by two seconds after "start timer".
    Update(1.0f);
}

void FieldFixture::Send(const std::string& message) { SendMessage("GameField", message); }

std::string FieldFixture::Singles(int n) {
    std::string objects;
    for (int i = 1; i <= n; ++i) {
        const std::string id = "o" + std::to_string(i);
        // Each id is used for both arguments of Pic, and x = 20 + 40 * i. For example, Singles(3)
        // places o1 at 60, o2 at 100 and o3 at 140. If n is zero or less, the result is an empty
        // string.
        objects += Pic(id, id, "x=\"" + std::to_string(20 + 40 * i) + "\"");
    }
    return objects;
}

void FieldFixture::MarkShown(const std::vector<std::string>& ids) {
    // The flag is stored under the key "Shown message [id]", one per id.
    for (const std::string& id : ids) PS::SetLocalBool("Shown message [" + id + "]", true);
}

const std::vector<std::string>& FieldFixture::AllMessages() {
    // The static list is built on the first call, and the returned reference stays valid for the
    // rest of the program.
    static const std::vector<std::string> ids = {"ispy_submersion", "ispy_submersion_hint", "ispy_timer", "ispy_hints",
        "ispy_hints2", "ispy_collector", "ispy_diver_intro", "ispy_goldrush", "ispy_diver", "ispy_badfishes"};
    return ids;
}
