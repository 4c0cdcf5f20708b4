// The tank's vocabulary: what the shop, the basket, the clients and scripts ask of the scene
// ("Aquarium bottom").
#include "aquarium/comfort/MedicComfort.h"
#include "aquarium/comfort/TankVariableName.h"
#include "aquarium/comfort/ZOrderComforts.h"
#include "aquarium/clients/BottomControl.h"
#include "aquarium/progress/PlayerProgress.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/convert/Float.h"
#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "core/math/FPoint.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "core/storage/StoreCommitReceiver.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/templates/TemplateLib.h"

#include <algorithm>

namespace {

const char* const kPlantElementName = "ExtendedWaterPlantControl";
const char* const kTemplateSuffix = "ControlTemplate";
// Fish this near a point get its hearts, or are scared from it.
constexpr float kNear = 250.0f;
// At least this many hearts go out for a comfort item bought.
constexpr int kHearts = 4;
// A scare reaches fish this near the depth of its point.
constexpr float kScareDepth = 0.2f;

// The text before the first comma and the rest after it.
std::string Before(const std::string& text, char separator) { return text.substr(0, text.find(separator)); }
std::string After(const std::string& text, char separator) {
    const std::string::size_type at = text.find(separator);
    return at == std::string::npos ? std::string() : text.substr(at + 1);
}

float Distance(ZOrderClientControl& client, float x, float y) {
    return (FPoint(x, y) - FPoint(client.GetX(), client.GetY())).Length();
}

}  // namespace

void ZOrderControl::AcceptMessage(std::string message) {
    if (message == "clear") {
        _clients.clear();
        _fishMap.clear();
    } else if (message == "exit from shop") {
        _shopTimers.Clear();
    } else if (message == "write to log") {
        _logTimers.Add("post:lua:BetaFunc", "Commit", 0.0f, false);
    } else if (message == "basket out") {
        _inBasket = false;
    } else if (message == "clear reminder") {
        _shopTimers.Clear();
    } else if (String::IsHeadCut(message, "fish command ")) {
        CommandFish(message);
    } else if (message == "start effect on waterplant") {
        StartEffectOnWaterPlant();
    } else if (String::IsHeadCut(message, "add ")) {
        AddItem(message);
    } else if (String::IsHeadCut(message, "sub ")) {
        SellFish(message);
    } else if (message == "remove the chosen one") {
        RemoveChosen();
    } else if (message == "restore the chosen one") {
        RestoreChosen();
    } else if (String::IsHeadCut(message, "comfort ")) {
        ShowHearts(Int::Parse(Before(message, ',')), Int::Parse(After(message, ',')));
    } else if (String::IsHeadCut(message, "recount ")) {
        Recount(message);
    } else if (String::IsHeadCut(message, "shop ")) {
        ShopMessage(message);
    } else if (message == "Change Aquarium") {
        ChangeAquarium();
    } else if (String::IsHeadCut(message, "action ")) {
        ScareNear(message);
    } else if (message == "get pill") {
        if (auto* medic = static_cast<MedicComfort*>(_comforts->GetComfort(ZOrderComforts::Medic))) medic->GivePill();
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

std::string ZOrderControl::AcceptMessageReply(std::string message) {
    if (message != "iconTextureId") return "";
    ZOrderClientControl* active = _activeControl.GetIfAlive();
    if (active == nullptr) return "";
    auto* item = dynamic_cast<BottomControl*>(active);
    if (!CHECK_AS(item != nullptr, "_activeControl.InstanceOf<BottomControl>()")) return "";
    _inBasket = true;
    return item->GetIconTextureId();
}

// The nearest fish in front (largest depth key, the later one of equals) that is not being
// placed takes the command.
void ZOrderControl::CommandFish(const std::string& command) {
    ClientPointer chosen;
    float bestKey = 0;
    const ZOrderClientControl* active = _activeControl.GetIfAlive();
    for (const ClientPointer& client : _clients) {
        if (client->GetKindName() == kWaterPlantKind || client.operator->() == active) continue;
        const float key = client->GetZOrder();
        if (key >= bestKey) {
            bestKey = key;
            chosen = client;
        }
    }
    if (chosen == NULL) return;
    chosen->TakeCommand(command);
    _commandedFish = chosen;
}

void ZOrderControl::StartEffectOnWaterPlant() {
    if (_effectPlant == NULL) return;
    _effectPlant->StartEffect();
    _effectPlant = nullptr;
    if (_commandedFish == NULL) return;
    _commandedFish->ShowWishPicture("emotion_what");
    _commandedFish = nullptr;
}

// A fish bought swims off at once; a plant bought follows the mouse until it is put down.
bool ZOrderControl::AddItem(const std::string& name) {
    const ObjectSmartPointer<XmlElement> element = TemplateLib::CopyTemplate(name + kTemplateSuffix, true);
    if (element == NULL) return false;
    TemplateLib::CheckFullyInstantiated(element);
    const bool plant = element->GetName() == kPlantElementName;
    if (plant) element->AddChild(ObjectSmartPointer<XmlNode>(new XmlElement("createInDragging")));
    const ObjectSmartPointer<Control> control =
        ControlFactory::CreateControl(element, ObjectWeakPointer<Control>(this));
    if (control == NULL || !control.IsCastable<ZOrderClientControl>()) {
        REPORT_ERROR("\"add " + name + "\": the template " + name + kTemplateSuffix + " makes no tank client");
        return false;
    }
    const ClientPointer client = control.Cast<ZOrderClientControl>();
    _clients.push_back(client);
    CHECK_AS(_activeControl.GetIfAlive() == nullptr, "_activeControl == NULL");
    _activeControl = client;
    _fishMap[name].push_back(client);
    if (!plant) {
        _activeControl = ObjectWeakPointer<ZOrderClientControl>();
        ++_clientCount;
    } else {
        client->StartDragging();
        if (PermanentStorage::GetLocalBoolOrDef("Show podskazka pro mouse", true) &&
            !PlayerProgress::InTutorial().GetOrStore(false)) {
            SendMessage("Mouse help mover", "move to in");
            SendMessage("Sell target", "show help cancel");
            PermanentStorage::SetLocalBool("Show podskazka pro mouse", false);
        }
    }
    if (_tutorialCounter->GetValue() == 2 && PlayerProgress::InTutorial().GetOrStore(false) && IsReceiver("Tutorial"))
        SendMessage("Tutorial", "next");
    return true;
}

// The fish of the kind nearest to the front of the floor's middle is sold. Only a fish still
// listed under its kind is a candidate: one whose sale has started has left the list, and
// choosing it again would sell nothing.
void ZOrderControl::SellFish(const std::string& name) {
    const std::string kind = name + kTemplateSuffix;
    for (const ClientPointer& client : _clients) client->SetPartner(ClientPointer());
    const auto entry = _fishMap.find(name);
    if (entry == _fishMap.end()) return;
    Clients& listed = entry->second;
    const auto place = [&listed](const ZOrderClientControl* client) {
        return std::find_if(listed.begin(), listed.end(),
            [client](const ClientPointer& entry) { return entry.GetIfAlive() == client; });
    };
    ClientPointer chosen;
    float best = GetMaxX() - GetMinX();
    for (const ClientPointer& client : _clients) {
        if (client->GetKindName() == kind && place(client.GetIfAlive()) != listed.end()) {
            const float distance = Nearness(*client.operator->());
            if (distance < best) {
                best = distance;
                chosen = client;
            }
        }
    }
    if (chosen == NULL) return;
    chosen->StartSell();
    const auto at = place(chosen.GetIfAlive());
    if (at != listed.end()) listed.erase(at);
}

void ZOrderControl::CheckChosenPresent() {
    const ZOrderClientControl* active = _activeControl.GetIfAlive();
    const auto count = std::count_if(_clients.begin(), _clients.end(),
        [active](const ClientPointer& client) { return active != nullptr && client.operator->() == active; });
    CHECK_AS(count <= 1, "!found");
    CHECK_AS(count >= 1, "found");
}

// The item given back (or sold) leaves the tank, and its kind's list too, so a recount no longer
// counts it.
void ZOrderControl::RemoveChosen() {
    const ZOrderClientControl* active = _activeControl.GetIfAlive();
    CHECK_AS(active != nullptr, "_activeControl != NULL");
    _beingSold = false;
    CheckChosenPresent();
    const auto isActive = [active](const ClientPointer& client) {
        return active != nullptr && client.operator->() == active;
    };
    // The last reference may be in either list: the active pointer is not used after this.
    for (auto& kind : _fishMap)
        kind.second.erase(std::remove_if(kind.second.begin(), kind.second.end(), isActive), kind.second.end());
    _clients.erase(std::remove_if(_clients.begin(), _clients.end(), isActive), _clients.end());
    _activeControl = ObjectWeakPointer<ZOrderClientControl>();
}

void ZOrderControl::RestoreChosen() {
    ZOrderClientControl* active = _activeControl.GetIfAlive();
    CHECK_AS(active != nullptr, "_activeControl != NULL");
    _beingSold = false;
    CheckChosenPresent();
    if (active != nullptr) active->PutBack();
    _activeControl = ObjectWeakPointer<ZOrderClientControl>();
}

// The fish near the point show hearts; when fewer than four are near, the first fish of the tank
// make up the number (a near one may show them twice).
void ZOrderControl::ShowHearts(int pointX, int pointY) {
    const float x = float(pointX);
    const float y = float(pointY);
    const std::vector<ZOrderClientControl*> fish = NonPlantClients();
    int count = 0;
    for (ZOrderClientControl* client : fish)
        if (Distance(*client, x, y) < kNear) {
            client->ShowHearts();
            ++count;
        }
    for (size_t i = 0; count < kHearts && i < fish.size(); ++i, ++count) fish[i]->ShowHearts();
}

// How many items of each kind the tank holds, into the "amount" of the variable's children.
void ZOrderControl::Recount(const std::string& variable) {
    if (!PermanentStorage::IsLocalNameDefined(variable)) {
        REPORT_ERROR("\"recount " + variable + "\": XML variable " + variable + " does not exist");
        return;
    }
    const ObjectWeakPointer<XmlElement> counts = PermanentStorage::GetLocalXml(variable);
    if (counts.GetIfAlive() == nullptr) return;
    for (ObjectWeakPointer<XmlElement> child = counts->GetFirstChildElement(); child.GetIfAlive() != nullptr;
         child = child->GetNextElement())
        child->SetIntAttribute("amount", int(_fishMap[child->GetName()].size()));
}

void ZOrderControl::ShopMessage(std::string message) {
    if (String::IsHeadCut(message, "get from ")) {
        if (!PermanentStorage::IsLocalNameDefined(message)) {
            REPORT_ERROR("\"shop get from " + message + "\": XML variable " + message + " does not exist");
            return;
        }
        const ObjectWeakPointer<XmlElement> stored = PermanentStorage::GetLocalXml(message);
        if (stored.GetIfAlive() != nullptr)
            _shopState = ObjectSmartPointer<XmlElement>(new XmlElement(stored.GetIfAlive()));
    } else if (String::IsHeadCut(message, "set in ")) {
        PermanentStorage::SetLocalXml(
            message, _shopState != NULL ? ObjectSmartPointer<XmlElement>(new XmlElement(_shopState.operator->()))
                                        : ObjectSmartPointer<XmlElement>(new XmlElement("shopState")));
    } else {
        ReportContext what([&message] { return "The tank got the shop message \"shop " + message + "\""; });
        CHECK_AS(false, "false");
    }
}

// The player's tank changed: this tank is stored and the new one is built in its place.
void ZOrderControl::ChangeAquarium() {
    const std::string name = TankVariableName::CurrentTank() + " " + GetReceiverName();
    if (name == _stateVariableName) return;
    Save();
    _stateVariableName = name;
    Load();
    StoreCommitReceiver::RequestCommit("after a tank change");
}

// The fish near a point and near its depth flee from it.
void ZOrderControl::ScareNear(const std::string& arguments) {
    const int x = Int::Parse(Before(arguments, ','));
    const std::string rest = After(arguments, ',');
    const int y = Int::Parse(Before(rest, ','));
    const float z = Float::Parse(After(rest, ','));
    for (auto& kind : _fishMap) {
        const Clients fish = kind.second;
        for (const ClientPointer& client : fish)
            if (Distance(*client.operator->(), float(x), float(y)) < kNear &&
                Math::fabs(client->GetZOrder() - z) < kScareDepth)
                client->RunAwayFrom(x, y);
    }
}
