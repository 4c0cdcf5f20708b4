/*
 * Builds, once, a table from a control's element name to the message patterns and question
 * patterns it accepts, and matches a message against one pattern. MakeTable fills the map from
 * literal lists, some assembled by Join from lists several controls share. AcceptedMessages keeps
 * the result in a function-local static built on its first call. PatternTakes hands both strings
 * to Match, which walks pattern and text one character at a time and tries every length for each
 * '*'.
 */
#include "AcceptedMessages.h"

namespace gamefolder {

namespace {

using Patterns = std::vector<std::string>;

// Takes the first list by value and appends the second to it, so the shared lists stay untouched;
// the patterns of a come first.
Patterns Join(Patterns a, const Patterns& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Shared by the classes that derive from one another.
const Patterns kMovers = {"report arrival to *", "set arrival message *", "move to *"};
// Both dialog controls below take these five; the masked one adds kMasks, the plain one "clear".
const Patterns kDialogs = {"instantiate *", "template *", "defineText *", "create instance", "hide"};
const Patterns kMasks = {
    "set mask to *", "set invert mask to *", "unset mask", "set mask pos to *", "set mask alpha to *"};
const Patterns kDialogQuestions = {"get state"};
// The head of the options and the players dispatchers' message lists.
const Patterns kFinishReports = {"report finish to *", "set finish message *", "Show dialog"};

// Each entry is {messages, questions}: an empty list means the control takes nothing of that kind,
// and assigning a name a second time would replace its entry.
std::map<std::string, Accepts> MakeTable() {
    std::map<std::string, Accepts> t;
    // The building blocks.
    t["AlphaChangeControl"] = {{"change alpha to *", "jump alpha to *"}, {}};
    t["CommonMovingControl"] = {kMovers, {}};
    t["InOutMovingControl"] = {kMovers, {}};
    t["MovingControl"] = {kMovers, {}};
    t["ControllableButtonControl"] = {{"Enable", "Disable"}, {}};
    t["ControlledZGlassControl"] = {{"turn on", "turn off"}, {}};
    t["DescriptionControl"] = {{"show", "fast", "hide"}, {}};
    t["DragSensorControl"] = {{"on *", "off *"}, {}};
    t["EditControl"] = {{"set value *", "disable cursor", "enable cursor", "capture focus"}, {"get value"}};
    t["EffectShowingControl"] = {{"start", "restart"}, {}};
    t["ExpandingControl"] = {{"show", "Pause hint", "hide", "Continue hint"}, {}};
    t["ExpandingTextureControl"] = {{"show"}, {}};
    t["FlashingStringControl"] = {{"flash"}, {}};
    // Its messages are the names of the links its element lists.
    t["LinkWatcherControl"] = {{"*"}, {}};
    t["ListboxControl"] = {
        {"clear", "add normal *", "remove active", "set active *", "click on *"}, {"get active", "is empty"}};
    t["MaskModalDialogControl"] = {Join(kDialogs, kMasks), kDialogQuestions};
    t["McMovableTextureControl"] = {{"show *", "reply to *", "hide"}, {}};
    t["McStaticTextureControl"] = {{"show", "hide"}, {}};
    t["MessageDrawControl"] = {{"draw", "hide", "show"}, {}};
    t["ModalDialogControl"] = {Join({"clear"}, kDialogs), kDialogQuestions};
    t["MRContextHelpClientControl"] = {{"hide help"}, {}};
    t["MutableChildrenListControl"] = {
        {"clear children list", "template *", "defineText *", "create top instance", "create bottom instance",
            "create instance before *", "create instance replacing *", "erase top child", "erase bottom child",
            "erase child at *"},
        {}};
    // Answers its one question but takes no message, so no message pattern takes anything sent to
    // it.
    t["PositionControl"] = {{}, {"get screen pos"}};
    t["PulseControl"] = {{"pulse"}, {}};
    t["ReminderControl"] = {{"set delay *", "set message *", "report to *"}, {}};
    // Four whole messages without a '*': only these exact texts are taken.
    t["ScrollDispatcherControl"] = {
        {"pos min, max", "pos min, not max", "pos not min, max", "pos not min, not max"}, {}};
    t["SmoothTextureChangerControl"] = {{"Change texture to *"}, {}};
    t["TabSetControl"] = {{"report tab change to *", "set change message *"}, {}};
    // "clear", or "receiver, message, delay": the route inside is checked on its own.
    t["TimedMessageControl"] = {{"clear", "*, *, *"}, {}};
    t["TooltipZoomControl"] = {{"show", "hide"}, {}};
    // Its message is the name of the help template to show, or "none".
    t["VariableContextHelpControl"] = {{"*"}, {}};
    t["HScrollPanelControl"] = {{"set *", "min pressed", "min not pressed", "max pressed", "max not pressed"}, {}};
    // "set *" already takes any "set Y ..." message, so such a message is taken by both patterns.
    t["VScrollPanelControl"] = {
        {"set Y *", "set *", "min pressed", "min not pressed", "max pressed", "max not pressed"}, {"get Y"}};
    t["ZoomChangeControl"] = {{"change zoom to *", "jump zoom to *"}, {}};
    t["MoviesControl"] = {
        {"title *", "play_storage *", "play *", "set reciver *", "set message *", "stop", "don't show title", "skip"},
        {}};

    // The tank.
    t["BasketControl"] = {
        {"mode sell", "mode cancel", "freeze", "unfreeze", "play animation then", "show help *", "hide help"}, {}};
    t["ZOrderControl"] = {
        {"clear", "exit from shop", "write to log", "basket out", "clear reminder", "fish command *",
            "start effect on waterplant", "add *", "sub *", "remove the chosen one", "restore the chosen one",
            "comfort *", "recount *", "shop *", "Change Aquarium", "action *", "get pill"},
        {"iconTextureId"}};

    // The player's progress: menus, characters, shop, cups.
    t["ChooseControl"] = {{"From movie *", "try unlock*", "show mega cup", "showtemplate *"}, {}};
    t["CupRenderControl"] = {{"EffectShow", "CheckForNewCup"}, {}};
    t["GamePanelControl"] = {{"Silver only", "Both"}, {}};
    // "clear*" has no space before its '*': it takes "clear" alone as well as any text that begins
    // with it.
    t["HeadControl"] = {{"hello user", "bye user *", "clear*"}, {}};
    // "text,x,y": the text floats up from the point.
    t["MoneyEffectControl"] = {{"*,*,*"}, {}};
    t["OptionsDispatcherControl"] = {Join(kFinishReports, {"Options ok", "Options cancel"}), {}};
    t["PersDialogControl"] = {{"show *", "next", "hide", "Set arrow pos to *"}, {}};
    t["PlayersDispatcherControl"] = {
        Join(kFinishReports,
            {"Players dialog select pressed", "Players listbox double click", "Players dialog cancel pressed",
                "Players dialog delete pressed", "Cannot delete active player ok", "Delete player cancel",
                "Delete player ok", "Delete all players", "Players dialog new pressed", "Players dialog rename pressed",
                "Players list out", "Enter your name ok pressed", "Enter your name cancel pressed", "Player name out",
                "Player already exists ok pressed"}),
        {}};
    t["ProgressBarControl"] = {
        {"start effect at *", "set cup *", "hint value add *", "overcup *", "overcup_now", "stand by"}, {}};
    t["ShopControl"] = {{"left", "right", "stop", "plus", "minus", "minus confirmed *", "confirmed item sell *",
                            "cancel item sell", "set tab *", "CheckForDialogs", "write to *", "read from *"},
        {}};
    t["ShowTipsControl"] = {{"Pause", "Continue"}, {}};
    t["TutorialControl"] = {
        {"next", "next delayed", "show delayed", "change arrow", "repeat from *", "clear", "cancel", "hide"}, {}};

    // The hidden-object level.
    t["FishContainerControl"] = {
        {"init seahorses", "show hint at *", "Create seahorse *", "Set seahorse *", "Increase active hints number"},
        {}};
    t["HintVesselCoverControl"] = {{"open", "set texture to normal", "set texture to active"}, {}};
    // "Draw" is a question here, not a message.
    t["ISpyClockControl"] = {{"Init", "Set time to *", "show at position *", "hide"}, {"Draw"}};
    t["ISpyFieldControl"] = {
        {"Pause", "Continue", "Restart", "plus pressed", "left pressed", "right pressed", "up pressed", "down pressed",
            "home pressed", "play item_up_bubble", "Game field hint pressed", "Seahorse is showing item *",
            "start timer", "persdialog is hidden", "item surfaced", "it's time to show panel", "0 pressed", "1 pressed",
            "2 pressed", "3 pressed", "4 pressed", "start gold shine", "asterix pressed", "show targets",
            "Make penalty bubble at *", "Exit", "seahorse created", "flash hint", "Targets are shown",
            "hint shown, item id *", "ISpyHint closed"},
        {}};
    t["ISpyTargetsControl"] = {{"Set bonus effect pos to *", "Bonus effect killed"}, {}};
    t["LevelLoadingControl"] = {{"animate"}, {}};
    // The questions hold a whole text and a head of the same words: the shorter one is taken as it
    // stands, the longer needs an argument after "in ".
    t["Locations"] = {{"Next", "Release", "Upload"},
        {"Get current location usings in *", "current mode", "Get current location usings"}};
    // A receiver only to be found by name: a message to it is a fault.
    t["NextLevelsControl"] = {{}, {}};
    t["ObjectsVisibility"] = {{}, {"Get opaque pixels of *", "Get visible pixels of *"}};
    t["StatisticsControl"] = {{"Init", "CountMoney", "DrawInner", "DrawOuter", "Nervous click"}, {}};
    return t;
}

}  // namespace

// Built on the first call only; C++ runs that first initialisation once even when several threads
// call at the same time.
const std::map<std::string, Accepts>& AcceptedMessages() {
    static const std::map<std::string, Accepts> table = MakeTable();
    return table;
}

namespace {

// Matches text against a pattern whose '*' stand for any run of characters. An open text may
// still grow: it matches when some text that begins with it would.
bool Match(const char* p, const char* t, bool open) {
    // Pattern used up: only a text used up too matches, open or not, since every completion begins
    // with the leftover characters and no pattern remains to take them.
    if (*p == '\0') return *t == '\0';
    // Each '*' tries the rest of the pattern at every point of the text, from taking nothing to
    // taking all of it; e.g. "*, *, *" against "a, b, c" lets the first '*' take "a" before ", "
    // matches.
    if (*p == '*') {
        for (const char* rest = t;; ++rest) {
            if (Match(p + 1, rest, open)) return true;
            // The star has taken the whole text and the rest of the pattern still failed.
            if (*rest == '\0') return false;
        }
    }
    // Text used up with pattern left: a closed text fails, while an open one is taken, since a
    // completion could supply the rest. So an open "set m" matches "set mask to *", and any open
    // text matches a pattern that begins with '*'.
    if (*t == '\0') return open;
    return *p == *t && Match(p + 1, t + 1, open);
}

}  // namespace

// E.g. "move to" is refused by "move to *" when closed and taken when open; "move to " is taken
// either way, since the '*' may take nothing.
bool PatternTakes(const std::string& pattern, const std::string& message, bool open) {
    return Match(pattern.c_str(), message.c_str(), open);
}

}  // namespace gamefolder
