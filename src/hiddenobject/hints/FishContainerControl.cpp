/*
 * Keeps the level's hint seahorses and the count of hints in stock, driven by text messages.
 * AcceptMessage sends each known message to a handler that parses the rest of the text.
 * InitSeahorses builds the resting seahorses from the stored hint count. ShowHint sends the first
 * available seahorse out and spends a hint. CreateSeahorse adds one that swims in and later raises
 * the count through IncreaseActiveHints. Each stock change is written back to
 * PlayerProgress::Hints, and the field's hint button is toggled only when the count crosses
 * between 0 and 1.
 */
#include "hiddenobject/hints/FishContainerControl.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/String.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/GameplayConst.h"
#include "core/storage/PermanentStorage.h"
#include "hiddenobject/hints/HintMessages.h"

#include <vector>

namespace PS = PermanentStorage;

namespace {

// The receiver that gets "Enable" and "Disable" for the field's hint button.
const char* const kHintButton = "post:GameFieldHintButton";

}  // namespace

FishContainerControl::FishContainerControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {}

void FishContainerControl::AcceptMessage(std::string message) {
    std::string argument;
    // Messages with arguments are matched by prefix, and the text after the prefix goes to a
    // parser. Any other text is reported rather than ignored.
    if (message == "init seahorses") {
        InitSeahorses();
    } else if (String::StartsWith(message, "show hint at ", &argument)) {
        ShowHint(argument);
    } else if (String::StartsWith(message, "Create seahorse ", &argument)) {
        CreateSeahorse(argument);
    } else if (String::StartsWith(message, "Set seahorse ", &argument)) {
        SetSeahorse(argument);
    } else if (message == "Increase active hints number") {
        IncreaseActiveHints();
    } else {
        REPORT_ERROR("Unknown message to the seahorses: " + message);
    }
}

// Rebuilds the vessel from scratch, dropping every seahorse on its way in or out. Each seahorse
// made here has an empty name and rests available, so the count and the list match one to one.
void FishContainerControl::InitSeahorses() {
    _nActiveHints = 0;
    _seahorses.clear();
    const int count = PlayerProgress::Hints().GetOrStore(GameplayConst::GetInt("StartHints"));
    for (int i = 0; i < count; ++i) {
        ObjectSmartPointer<HintFish> seahorse(new HintFish(std::string()));
        seahorse->InitResting();
        _seahorses.push_back(seahorse);
        ++_nActiveHints;
    }
    SendMessage(kHintButton, count >= 1 ? "Enable" : "Disable");
}

void FishContainerControl::ShowHint(const std::string& argument) {
    hintmessages::ShowHint request;
    // A malformed argument, an empty vessel or an empty stock makes the request do nothing, and no
    // hint is spent.
    if (!hintmessages::ParseShowHint(argument, request)) return;
    if (_seahorses.empty() || _nActiveHints < 1) return;
    HintFish* hintFish = nullptr;
    for (const ObjectSmartPointer<HintFish>& seahorse : _seahorses) {
        // The first available seahorse is picked. Sending it out makes it unavailable, so the next
        // request picks another.
        if (seahorse->IsAvailable()) {
            hintFish = seahorse.operator->();
            break;
        }
    }
    // The count says a seahorse rests in the vessel, yet none does: spending a hint on nobody
    // would lose it.
    if (!CHECK_AS(hintFish != nullptr, "hintFish != NULL")) return;
    hintFish->ShowHint(request.x, request.y, request.itemId);
    --_nActiveHints;
    CHECK_AS(_nActiveHints >= 0, "_nActiveHints >= 0");
    // The lowered count is saved at once, so a hint spent is not restored if the level is
    // reloaded.
    PlayerProgress::Hints().Set(_nActiveHints);
    if (_nActiveHints == 0) SendMessage(kHintButton, "Disable");
}

// No hint is added here. The new seahorse sends "Increase active hints number" when it reaches the
// tank.
void FishContainerControl::CreateSeahorse(const std::string& argument) {
    hintmessages::CreateSeahorse request;
    if (!hintmessages::ParseCreateSeahorse(argument, request)) return;
    ObjectSmartPointer<HintFish> seahorse(new HintFish(request.name));
    seahorse->StartSwimToTank(request.x, request.y);
    _seahorses.push_back(seahorse);
    SendMessage("GameField", "seahorse created");
}

void FishContainerControl::SetSeahorse(const std::string& argument) {
    hintmessages::SetSeahorse request;
    if (!hintmessages::ParseSetSeahorse(argument, request)) return;
    // Only the first seahorse whose name matches is changed. A request that matches none is
    // reported.
    for (const ObjectSmartPointer<HintFish>& seahorse : _seahorses) {
        if (seahorse->GetName() != request.name) continue;
        if (request.isAngle)
            seahorse->SetAdditionalAngle(request.value);
        else
            seahorse->SetAdditionalScale(request.value);
        return;
    }
    REPORT_ERROR("No seahorse named \"" + request.name + "\"");
}

void FishContainerControl::IncreaseActiveHints() {
    // The button is enabled only on the step from 0 to 1, the same edge on which ShowHint disables
    // it.
    if (_nActiveHints == 0) SendMessage(kHintButton, "Enable");
    ++_nActiveHints;
    PlayerProgress::Hints().Set(_nActiveHints);
}

void FishContainerControl::Update(float dt) {
    // A seahorse's update may send messages that reach this list; it is walked over a copy.
    const std::vector<ObjectSmartPointer<HintFish>> seahorses(_seahorses.begin(), _seahorses.end());
    for (const ObjectSmartPointer<HintFish>& seahorse : seahorses) seahorse->UpdateFish(dt);
    // Finished seahorses are removed only after every one has had its update, and they are drawn
    // no more after that.
    _seahorses.remove_if(
        [](const ObjectSmartPointer<HintFish>& seahorse) { return seahorse->GetSwimState() == HintFish::SWIM_DONE; });
    _effects.Update(dt);
}

void FishContainerControl::Draw() {
    // The container's own effects are drawn first, under the seahorses.
    _effects.Draw();
    for (const ObjectSmartPointer<HintFish>& seahorse : _seahorses) seahorse->DrawFish();
}
