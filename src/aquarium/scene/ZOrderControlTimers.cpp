// The tank's timers that give the fish something to do: groups of one kind form every 30 s, one
// fish shows a wish every wish period, and every action period the next line of the tank's line
// script "all_fishes.s" is played (feeding, medicine, a plant's fear effect, a hiding or a follow
// game). The timers only pick clients and send them messages; what a fish then does is its own.
#include "aquarium/comfort/FeedComfort.h"
#include "aquarium/comfort/ZOrderComforts.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/report/ReportError.h"

#include <algorithm>
#include <iterator>

namespace {

// The group timer's first tick comes this long after the scene is built, the next ones this far apart.
constexpr float kGroupPeriod = 30.0f;
// A fish this high (or higher) is never picked: it swims at the surface, out of the game's way.
constexpr float kHighestPick = 450.0f;
// The running best of a pick starts here: any fish is nearer.
constexpr float kFarAway = 100000000.0f;

}  // namespace

float ZOrderControl::Nearness(ZOrderClientControl& client) {
    const float centreX = (GetMinX() + GetMaxX()) / 2;
    return Vector3(client.GetX() - centreX, client.GetY() - _minY, client.GetZOrder() * 300 - 300).Length();
}

ZOrderClientControl* ZOrderControl::PickNearest(const std::vector<ZOrderClientControl*>& candidates) {
    ZOrderClientControl* best = nullptr;
    float bestDistance = kFarAway;
    for (ZOrderClientControl* client : candidates) {
        if (!(client->GetY() < kHighestPick)) continue;
        const float distance = Nearness(*client);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = client;
        }
    }
    return best;
}

std::vector<ZOrderClientControl*> ZOrderControl::NonPlantClients() const {
    std::vector<ZOrderClientControl*> fish;
    for (const ClientPointer& client : _clients)
        if (client->GetKindName() != kWaterPlantKind) fish.push_back(client.operator->());
    return fish;
}

// Picks kinds at random and asks the first fish of each to gather its kind: at most one group
// per four kinds (and one more), and the tick gives up after half the kinds (and one more) were
// picked in vain.
void ZOrderControl::UpdateGroupTimer(float dt) {
    if (!(_groupCountdown > 0)) return;
    _groupCountdown -= dt;
    if (_groupCountdown > 0) return;
    const int size = int(_fishMap.size());
    // A tank without fish has no kind to pick from (the pick would read an empty map).
    int tries = size > 0 ? size / 4 + 1 : 0;
    int i = 1;
    while (tries > 0 && i <= size / 2 + 1) {
        const int r = Math::randomIntRange(0, size);
        Clients& kind = std::next(_fishMap.begin(), r)->second;
        if (kind.size() > 1 && kind.front()->TryCreateGroup())
            --tries;
        else
            ++i;
    }
    _groupCountdown = kGroupPeriod;
}

void ZOrderControl::UpdateWishTimer(float dt) {
    _wishCountdown -= dt;
    if (_wishCountdown > 0) return;
    _wishCountdown = _wishPeriod;
    std::vector<ZOrderClientControl*> ready;
    for (ZOrderClientControl* fish : NonPlantClients())
        if (fish->IsReadyForGroup()) ready.push_back(fish);
    if (ZOrderClientControl* chosen = PickNearest(ready)) chosen->ShowWish();
}

void ZOrderControl::UpdateActionTimer(float dt) {
    _actionCountdown -= dt;
    if (_actionCountdown > 0) return;
    _actionCountdown = _actionPeriod;
    // An empty script has no line to hand out; the reader would report it at every period.
    if (_list.empty()) {
        if (!_emptyScriptReported) REPORT_ERROR("The tank's line script all_fishes.s has no line to play");
        _emptyScriptReported = true;
        return;
    }
    PlayLine(PopLine());
}

void ZOrderControl::PlayLine(const std::string& line) {
    if (line == "eat")
        FeedOrHeal(_comforts->GetFeeder(), "eat 3..4", "wish_eat");
    else if (line == "medic")
        FeedOrHeal(_comforts->GetComfort(ZOrderComforts::Medic), "medic 3..4", "wish_medic");
    else if (line == "effect")
        ScareWithPlant();
    else if (line == "hidingGame")
        PlayFollowGame("hide 3..4", false);
    else if (line == "goGame")
        PlayFollowGame("swim 20", true);
}

void ZOrderControl::FeedOrHeal(BaseComfort* item, const std::string& command, const std::string& wish) {
    if (item == nullptr || !item->IsInstalled()) return;
    ZOrderClientControl* chosen = PickNearest(NonPlantClients());
    if (chosen == nullptr) return;
    chosen->TakeCommand(command);
    chosen->ShowWishPicture(wish);
}

// A random plant with an effect frightens a fish (or plays its effect at once); the fish that
// took the command is told when the effect plays ("start effect on waterplant").
void ZOrderControl::ScareWithPlant() {
    std::vector<ClientPointer> plants;
    for (const ClientPointer& client : _clients)
        if (client->GetKindName() == kWaterPlantKind && client->HasEffect()) plants.push_back(client);
    if (plants.empty()) return;
    _commandedFish = nullptr;
    _effectPlant = plants[size_t(Math::randomIntRange(0, int(plants.size())))];
    if (!_effectPlant->StartFearEffect()) _effectPlant = nullptr;
}

// Walking the fish from the end, the first that takes the command leads, and the fish before it
// follows; the first fish is never asked.
void ZOrderControl::PlayFollowGame(const std::string& command, bool backwards) {
    for (const ClientPointer& client : _clients) client->SetPartner(ClientPointer());
    std::vector<ClientPointer> fish;
    for (const ClientPointer& client : _clients)
        if (client->GetKindName() != kWaterPlantKind) fish.push_back(client);
    if (backwards) std::reverse(fish.begin(), fish.end());
    if (fish.size() < 2) return;
    for (size_t i = fish.size() - 1; i >= 1; --i)
        if (fish[i]->TakeCommand(command)) {
            fish[i - 1]->SetPartner(fish[i]);
            return;
        }
}
