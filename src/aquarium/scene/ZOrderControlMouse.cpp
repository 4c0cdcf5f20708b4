// The tank scene's mouse: placing items bought in the shop, picking up, dragging, mirroring and
// selling water plants, and the developer keys. The shop hears of it through its ShopListener;
// the screen's movers, basket, bars and tutorial by messages to their receiver names.
#include "aquarium/scene/ZOrderControl.h"

#include "aquarium/comfort/TankVariableName.h"
#include "aquarium/effects/ParticleEffectCollection.h"
#include "aquarium/clients/BottomControl.h"
#include "aquarium/progress/PlayerProgress.h"
#include "aquarium/scene/ShopListener.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

namespace {

// The developer keys' virtual-key codes.
const int kKeyF4 = 0x73;
const int kKeyF7 = 0x76;
const int kKeyF8 = 0x77;

bool IsWaterPlant(ZOrderClientControl& client) { return client.GetKindName() == kWaterPlantKind; }

// While the player moves the shop panel about, the tank leaves it where it is.
bool IsMoveMode() { return PlayerProgress::MoveMode().GetOrStore(false); }

}  // namespace

// The first client under the mouse in client order, which every draw leaves nearest first: a
// fish in front of a plant hides the plant.
ZOrderClientControl* ZOrderControl::FindClientUnderMouse() {
    for (const ClientPointer& client : _clients)
        if (client->IsUnderMouse()) return client.operator->();
    return nullptr;
}

// The tutorial hears of a drop only at its tenth message, and only while it runs.
void ZOrderControl::TutorialCheck(const std::string& message) {
    if (_tutorialCounter->GetValue() == 10 && PlayerProgress::InTutorial().GetOrStore(false) && IsReceiver("Tutorial"))
        SendMessage("Tutorial", message);
}

bool ZOrderControl::DropBoughtItem() {
    ZOrderClientControl* active = _activeControl.GetIfAlive();
    if (active == nullptr) return false;
    // Let go over a control drawn over the tank, it would stand hidden behind that control, which
    // would also take the press meant to pick it up again.
    const bool valid = !_pointerOverControl && active->IsValidPlace();
    if (valid) {
        if (ShopListener* shop = ShopListener::Get()) shop->OnItemPlaced();
        active->Drop();
        active->StartEffect();
        _activeControl = ObjectWeakPointer<ZOrderClientControl>();
    } else {
        RemoveChosen();
        SendMessage("BeautyIndicator", "hint value add 0.0");
    }
    return valid;
}

void ZOrderControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    if (event->IsMouseCaptured() || _inBasket) return;
    const Clients clients = _clients;
    for (const ClientPointer& client : clients) client->MouseDown(event);
    _plantPicked = false;
    _plantMoved = false;
    if (_activeControl.GetIfAlive() != nullptr) {
        // A click puts the bought item down where it hangs.
        if (_itemBought->GetValue()) TakeHelpsAway();
        SendMessage("Sell mover", "move to out");
        TutorialCheck(DropBoughtItem() ? "show delayed" : "repeat from 9");
        _itemBought->SetValue(false);
        if (!IsMoveMode()) _shopTimers.Add("Shop mover", "move to in", 0.5f, true);
    }
    ZOrderClientControl* hit = FindClientUnderMouse();
    if (hit != nullptr && IsWaterPlant(*hit)) {
        _activeControl = ObjectWeakPointer<ZOrderClientControl>(hit);
        hit->StartDragging();
        _plantPicked = true;
        _pressPosition = GetMousePos();
    }
    ClearPlantPoints();
    if (hit == nullptr) _effects->AddEffect("WrongBubbles", FPoint(GetMousePos().x, GetMousePos().y));
}

// A plant held away from where it was picked up: every frame the fish stop studying, the shop
// makes room for the sell panel, and the first time for a player the help shows.
void ZOrderControl::UpdateDragStart() {
    if (!_plantPicked || GetMousePos() == _pressPosition) return;
    _plantMoved = true;
    const Clients clients = _clients;
    for (const ClientPointer& client : clients) client->StopActivity();
    if (!IsMoveMode()) SendMessage("Shop mover", "move to out");
    SendMessage("Sell target", "mode sell");
    SendMessage("Sell mover", "move to in");
    if (PermanentStorage::GetLocalBoolOrDef("Show podskazka pro mouse 2", true)) {
        SendMessage("Mouse help mover", "move to in");
        SendMessage("Sell target", "show help sell");
        PermanentStorage::SetLocalBool("Show podskazka pro mouse 2", false);
    }
}

void ZOrderControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    const Clients clients = _clients;
    for (const ClientPointer& client : clients) client->MouseUp(event);
    RefreshPlantPoints();
    ZOrderClientControl* active = _activeControl.GetIfAlive();
    // A click on a plant without moving it plays its effect.
    if (GetMousePos() == _pressPosition && !_plantMoved && _plantPicked && active != nullptr && IsWaterPlant(*active))
        active->StartEffect();
    EndDrag();
    _plantPicked = false;
    _plantMoved = false;
}

void ZOrderControl::EndDrag() {
    ZOrderClientControl* active = _activeControl.GetIfAlive();
    if (active == nullptr) return;
    const bool bought = _itemBought->GetValue();
    // The helps a drag showed go also when the plant is let go on the very point it was picked up at.
    if ((_plantPicked || bought) && (GetMousePos() != _pressPosition || _plantMoved)) TakeHelpsAway();
    if (_inBasket) {
        if (!bought) {
            SellActiveItem();
            return;
        }
        // A bought item dropped on the basket goes back to the shop.
        RemoveChosen();
        SendMessage("BeautyIndicator", "hint value add 0.0");
        SendMessage("Sell target", "freeze");
        SendMessage("Sell target", "play animation then");
        _shopTimers.Add("Sell mover", "move to out", 0.75f, true);
        if (!IsMoveMode()) _shopTimers.Add("Shop mover", "move to in", 0.85f, true);
        _itemBought->SetValue(false);
        Sound::soundSystem.PlaySamplePanned("beauty_cancel", Sound::SoundSample::NO_PAN, false);
        TutorialCheck("repeat from 9");
        return;
    }
    if (!_plantPicked && !bought) return;
    if (bought) {
        DropBoughtItem();
        _itemBought->SetValue(false);
        TutorialCheck("show delayed");
    } else {
        // Let go over a control drawn over the tank, a plant of the tank glides back to where it
        // stood, as from a place that is not valid (which the plant itself tells on its drop).
        if (_pointerOverControl)
            active->PutBack();
        else
            active->Drop();
        _activeControl = ObjectWeakPointer<ZOrderClientControl>();
    }
    SendMessage("Sell mover", "move to out");
    if (!IsMoveMode()) _shopTimers.Add("Shop mover", "move to in", 0.5f, true);
}

// At once, not a while later: half a second after the drop the shop panel is back where the
// mirror's help stands, and the basket slides out of the window with its help. A screen without
// them has nothing to take away.
void ZOrderControl::TakeHelpsAway() {
    if (IsReceiver("Mouse help mover")) SendMessage("Mouse help mover", "move to out");
    if (IsReceiver("Sell target")) SendMessage("Sell target", "hide help");
}

void ZOrderControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    RememberMousePos(event->GetMousePos());
    // The controls drawn over the tank have had the move: one of them under the pointer has
    // claimed it. The tank's own clients claim it below.
    _pointerOverControl = event->IsMouseHandled();
    const Clients clients = _clients;
    for (const ClientPointer& client : clients) client->MouseMove(event);
    ZOrderClientControl* active = _activeControl.GetIfAlive();
    const bool rightPress = event.IsCastable<RightButtonDownEvent>();
    if (event->IsMouseCaptured()) {
        if (rightPress && active != nullptr && PlayerProgress::InTutorial().GetOrStore(false)) active->Mirror();
        return;
    }
    ZOrderClientControl* hovered = FindClientUnderMouse();
    if (hovered != nullptr && !IsWaterPlant(*hovered)) hovered = nullptr;
    if (!event->IsMouseHandled()) {
        if (hovered != nullptr) {
            event->SetMouseHandled();
            event->RequestActiveCursor();
        }
        if (rightPress) {
            if (active != nullptr) {
                active->Mirror();
                return;
            }
            if (hovered != nullptr) hovered->Mirror();
        }
    }
    if (active != nullptr && !event->IsMouseHandled()) {
        event->SetMouseHandled();
        event->RequestActiveCursor();
    }
    if (event.IsCastable<KeyDownEvent>() && PermanentStorage::GetGlobalBoolOrDef("dev", false))
        DeveloperKey(event.Cast<KeyDownEvent>()->GetKeyCode());
}

// F4 empties the tank of its equipment, F7 fires the action and wish timers at the next update,
// F8 makes every fish puff.
void ZOrderControl::DeveloperKey(int keyCode) {
    if (keyCode == kKeyF4) {
        _sunlightOn = false;
        const std::string tank = TankVariableName::CurrentTank();
        for (const char* item :
            {"Sunlight", "Compressor1", "Compressor2", "AquaFilter", "Feed", "Thermoregulator", "Medic", "Dno"})
            PermanentStorage::SetLocalInt(tank + " " + item, 0);
    } else if (keyCode == kKeyF7) {
        _actionCountdown = -1.0f;
        _wishCountdown = -1.0f;
    } else if (keyCode == kKeyF8) {
        const Clients clients = _clients;
        for (const ClientPointer& client : clients)
            if (!IsWaterPlant(*client.operator->())) client->BlowBubbles();
    }
}

// Only water plants, bottom items all, are ever held (the basket's question checks it): the shop
// learns which icon to take off and which item it sells. The item is marked as being sold before
// the shop hears of the sale, so a shop that confirms it at once (RemoveChosen) leaves the mark
// cleared, not set on a tank whose item has gone.
void ZOrderControl::SellActiveItem() {
    SendMessage("Sell target", "freeze");
    const BottomControl* item = dynamic_cast<const BottomControl*>(_activeControl.GetIfAlive());
    if (!CHECK_AS(item != nullptr, "_activeControl.InstanceOf<BottomControl>()")) return;
    const std::string iconId = item->GetIconTextureId();
    const std::string shopId = item->GetShopId();
    _beingSold = true;
    if (ShopListener* shop = ShopListener::Get()) shop->OnItemDroppedForSale(iconId, shopId);
}
