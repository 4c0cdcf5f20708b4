/*
 * Runs the players dialog as a chain of named messages: it sends commands to the movers, list box,
 * name edit and modal host, and takes their reply messages as the next step. Opening fills the
 * sorted list and moves it in. New or rename moves the list out, and its arrival message "Players
 * list out" brings the name panel in. Leaving the name panel moves it out, and "Player name out"
 * brings the list back and erases the glass. _nameToEdit carries the name being renamed (empty for
 * a new player) across these steps, and _reportFinishTo with _finishMessage must be set before
 * "Show dialog".
 */
#include "progression/players/PlayersDispatcherControl.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/String.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "engine/sound/SoundSystemImpl.h"

#include <algorithm>
#include <vector>

namespace {

const char* const LISTBOX = "Players listbox";
const char* const LIST_MOVER = "Players list mover";
const char* const NAME_MOVER = "Player name mover";
const char* const MODAL = "Players modal dialog";
const char* const NAME_EDIT = "Player name edit";
const float MUSIC_FADE_TIME = 1.0f;

void PlayMoverSound() { Sound::soundSystem.PlaySamplePanned("window_moving", Sound::SoundSample::NO_PAN, false); }

// The mover is asked to send arrivalMessage back to this dispatcher once it is out, and
// AcceptMessage takes that message as the next step.
void MoveOutReportingArrival(const std::string& mover, const std::string& arrivalMessage) {
    PlayMoverSound();
    SendMessage(mover, "report arrival to Players dispatcher");
    SendMessage(mover, "set arrival message " + arrivalMessage);
    SendMessage(mover, "move to out");
}

}  // namespace

PlayersDispatcherControl::PlayersDispatcherControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {}

// The track is "Menu" followed by the current tank, storing "1" when none is set, for example
// "Menu1".
std::string PlayersDispatcherControl::MenuTrack() { return "Menu" + PlayerProgress::CurrentTank().GetOrStore("1"); }

template <class Change>
void PlayersDispatcherControl::ChangeMusicAround(Change change) {
    Sound::soundSystem.FadeOutTrack(MenuTrack(), MUSIC_FADE_TIME);
    // MenuTrack is read again after change runs, so a change that alters the current tank fades in
    // a different track from the one it faded out.
    change();
    Sound::soundSystem.FadeInTrack(MenuTrack(), MUSIC_FADE_TIME, true);
}

void PlayersDispatcherControl::AcceptMessage(std::string message) {
    std::string argument;
    if (String::StartsWith(message, "report finish to ", &argument)) {
        CHECK_AS(_reportFinishTo.empty(), "_reportFinishTo == \"\"");
        _reportFinishTo = argument;
        CHECK_AS(!_reportFinishTo.empty(), "_reportFinishTo != \"\"");
    } else if (String::StartsWith(message, "set finish message ", &argument)) {
        CHECK_AS(_finishMessage.empty(), "_finishMessage == \"\"");
        _finishMessage = argument;
        CHECK_AS(!_finishMessage.empty(), "_finishMessage != \"\"");
    } else if (message == "Show dialog") {
        CHECK_AS(!_reportFinishTo.empty(), "_reportFinishTo != \"\"");
        CHECK_AS(!_finishMessage.empty(), "_finishMessage != \"\"");
        FillList();
        PlayMoverSound();
        SendMessage(LIST_MOVER, "move to in");
    } else if (message == "Players dialog select pressed" || message == "Players listbox double click") {
        ChoosePlayer();
    } else if (message == "Players dialog cancel pressed") {
        PlayMoverSound();
        SendMessage(LIST_MOVER, "move to out");
        ReportFinish();
    } else if (message == "Players dialog delete pressed") {
        // The active player is refused with its own dialog before any other check. Any other
        // highlighted name must pass HighlightedPlayer before the confirmation opens.
        const std::string name = SendMessageReply(LISTBOX, "get active");
        if (!name.empty() && name == PermanentStorage::GetActivePlayerName()) {
            SendMessage(MODAL, "instantiate CannotDeleteActivePlayerTemplate");
        } else if (!HighlightedPlayer("delete").empty()) {
            SendMessage(MODAL, "instantiate DeletePlayerDialogTemplate");
        }
    } else if (message == "Cannot delete active player ok" || message == "Delete player cancel") {
        SendMessage(MODAL, "hide");
    } else if (message == "Delete player ok") {
        const std::string name = HighlightedPlayer("delete");
        // The name is checked again at confirmation. After the deletion only the highlighted row
        // is removed; the list is not refilled.
        if (!name.empty() && CHECK(name != PermanentStorage::GetActivePlayerName())) {
            PermanentStorage::DeletePlayer(name);
            SendMessage(LISTBOX, "remove active");
        }
        SendMessage(MODAL, "hide");
    } else if (message == "Delete all players") {
        // Works only while the global "dev" switch is on. The list is refilled because several
        // rows can go.
        if (PermanentStorage::GetGlobalBoolOrDef("dev", false)) {
            PermanentStorage::DeleteInactivePlayers();
            FillList();
        }
    } else if (message == "Players dialog new pressed") {
        StartNamePanel("");
    } else if (message == "Players dialog rename pressed") {
        const std::string name = HighlightedPlayer("rename");
        if (!name.empty()) StartNamePanel(name);
    } else if (message == "Players list out") {
        // The list has arrived out: a fresh name edit is created and filled with the name to
        // rename, or left empty for a new player.
        SendMessage("Player name edit holder", "template PlayerNameEditTemplate");
        SendMessage("Player name edit holder", "create top instance");
        SendMessage(NAME_EDIT, "set value " + _nameToEdit);
        PlayMoverSound();
        SendMessage(NAME_MOVER, "move to in");
    } else if (message == "Enter your name ok pressed") {
        EnterName();
    } else if (message == "Enter your name cancel pressed") {
        CloseNamePanel();
    } else if (message == "Player name out") {
        // Clears the name edit, brings the list back and erases the screen's top child, which is
        // the glass created when the name panel began to move out.
        SendMessage("post:Player name edit holder", "clear children list");
        PlayMoverSound();
        SendMessage(LIST_MOVER, "move to in");
        SendMessage("post:Screen", "erase top child");
    } else if (message == "Player already exists ok pressed") {
        SendMessage(MODAL, "hide");
        SendMessage(NAME_EDIT, "enable cursor");
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

std::string PlayersDispatcherControl::HighlightedPlayer(const std::string& action) {
    const std::string name = SendMessageReply(LISTBOX, "get active");
    if (name.empty()) {
        REPORT_ERROR("Players dispatcher: no player is highlighted to " + action);
        return "";
    }
    if (!PermanentStorage::DoesPlayerExist(name)) {
        REPORT_ERROR("Players dispatcher: cannot " + action + " the unknown player \"" + name + "\"");
        return "";
    }
    return name;
}

void PlayersDispatcherControl::FillList() {
    std::vector<std::string> allPlayerNames = PermanentStorage::GetPlayerNames();
    std::sort(allPlayerNames.begin(), allPlayerNames.end());
    ASSERT(allPlayerNames.size() > 0);
    SendMessage(LISTBOX, "clear");
    // A list row holds a name: a nameless player (one an older game saved, or a store that names
    // none made) can be neither shown nor highlighted, and the list refuses an empty row.
    for (const std::string& name : allPlayerNames)
        if (!name.empty()) SendMessage(LISTBOX, "add normal " + name);
    const std::string active = PermanentStorage::GetActivePlayerName();
    // The active player is highlighted when there is one, so Select pressed without a click
    // chooses it.
    if (!active.empty()) SendMessage(LISTBOX, "set active " + active);
}

void PlayersDispatcherControl::ChoosePlayer() {
    const std::string name = HighlightedPlayer("choose");
    if (name.empty()) return;
    // The player is switched between the music fades; then the list moves out and the opener gets
    // its finish message.
    ChangeMusicAround([&] { PermanentStorage::SetActivePlayer(name); });
    PlayMoverSound();
    SendMessage(LIST_MOVER, "move to out");
    ReportFinish();
}

void PlayersDispatcherControl::ReportFinish() {
    const bool isSet = CHECK_AS(!_reportFinishTo.empty(), "_reportFinishTo != \"\"") &&
                       CHECK_AS(!_finishMessage.empty(), "_finishMessage != \"\"");
    if (isSet) SendMessage(_reportFinishTo, _finishMessage);
}

void PlayersDispatcherControl::StartNamePanel(const std::string& nameToEdit) {
    MoveOutReportingArrival(LIST_MOVER, "Players list out");
    // The list moves out first; its arrival later reads _nameToEdit to fill the edit.
    _nameToEdit = nameToEdit;
}

void PlayersDispatcherControl::EnterName() {
    std::string name = SendMessageReply(NAME_EDIT, "get value");
    // Leading blanks are typing slips; a trailing one may be meant and is kept.
    name.erase(0, name.find_first_not_of(' ') == std::string::npos ? name.size() : name.find_first_not_of(' '));
    // For example, "  Ann " becomes "Ann ". A name of blanks only becomes empty and the press is
    // ignored.
    if (name.empty()) return;
    // An unchanged name, possible only when renaming, just closes the panel: the same glass as
    // CloseNamePanel, plus the edit name glass.
    if (name == _nameToEdit) {
        MoveOutReportingArrival(NAME_MOVER, "Player name out");
        SendMessage("Edit name glass", "turn on");
        SendMessage("Screen", "template ZGlassTemplate");
        SendMessage("Screen", "create top instance");
        return;
    }
    // A taken name opens the notice and stops typing until its ok is pressed.
    if (PermanentStorage::DoesPlayerExist(name)) {
        SendMessage(MODAL, "instantiate PlayerAlreadyExistsTemplate");
        SendMessage(NAME_EDIT, "disable cursor");
        return;
    }
    // An empty _nameToEdit means a new player: it is created between the music fades and the
    // script is told. The panel is not moved out here.
    if (_nameToEdit.empty()) {
        ChangeMusicAround([&] { PermanentStorage::CreatePlayer(name); });
        SendMessage("lua:GameFunc", "new player created");
        SendMessage("Edit name glass", "turn on");
        return;
    }
    // Renaming needs the old profile still in the store; the list is then refilled with the new
    // name before the panel closes.
    if (!PermanentStorage::DoesPlayerExist(_nameToEdit)) {
        REPORT_ERROR("Players dispatcher: cannot rename the unknown player \"" + _nameToEdit + "\"");
        return;
    }
    PermanentStorage::RenamePlayer(_nameToEdit, name);
    FillList();
    CloseNamePanel();
}

void PlayersDispatcherControl::CloseNamePanel() {
    MoveOutReportingArrival(NAME_MOVER, "Player name out");
    // A glass over everything until the panel is out, so nothing is pressed on the way.
    SendMessage("Screen", "template ZGlassTemplate");
    SendMessage("Screen", "create top instance");
}
