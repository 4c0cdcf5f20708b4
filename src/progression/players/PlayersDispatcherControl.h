#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

// The invisible controller of the players dialog ("Players dispatcher" in the screens): it takes
// the dialog's button messages and drives the list box, the two movers, the name panel, the glass
// and the modal dialogs by name, and chooses, creates, renames and deletes player profiles
// through the store. Whoever opens the dialog names the receiver and the message to get back
// when it closes by cancel or by a choice.
//
// Every profile operation is checked against the store first: a choice, a rename or a delete
// without a highlighted name, with a name the store does not know, or (delete) with the active
// player is reported and changes nothing, so a stale list can neither create a player by
// renaming nor remove the one being played.
class PlayersDispatcherControl : public MouseTransparentControl, public MessageReceiver {
public:
    PlayersDispatcherControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override {}
    void Update(float) override {}

    void AcceptMessage(std::string message) override;

private:
    void FillList();
    void ChoosePlayer();
    void EnterName();
    void CloseNamePanel();
    void StartNamePanel(const std::string& nameToEdit);
    void ReportFinish();
    // The name the list box highlights, when it names a profile of the store; otherwise the
    // refusal is reported (with what was asked) and "" returned.
    std::string HighlightedPlayer(const std::string& action);
    // Fades the active player's menu music out, runs the change, fades the new player's in.
    template <class Change>
    void ChangeMusicAround(Change change);
    static std::string MenuTrack();

    std::string _reportFinishTo;
    std::string _finishMessage;
    std::string _nameToEdit;
};
