#include "aquarium/scene/ZOrderControl.h"

#include "aquarium/background/ZOrderBackground.h"
#include "aquarium/comfort/AquaFilterComfort.h"
#include "aquarium/comfort/CompressorComfort.h"
#include "aquarium/comfort/FeedComfort.h"
#include "aquarium/comfort/MedicComfort.h"
#include "aquarium/comfort/SunlightBackComfort.h"
#include "aquarium/comfort/TankVariableName.h"
#include "aquarium/clients/TankClientKinds.h"
#include "aquarium/comfort/ThermoregulatorComfort.h"
#include "aquarium/comfort/ZOrderComforts.h"
#include "aquarium/decorations/CausticsLight.h"
#include "aquarium/effects/ParticleEffectCollection.h"
#include "aquarium/progress/PlayerProgress.h"
#include "core/motion/FlarePosition.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/report/QuotedValue.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/XmlTreeOrigins.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/templates/TemplateLib.h"

#include <algorithm>

namespace {

// The most clients a stored tank may bring back. A tank the shop filled holds some dozens; a
// store that was edited (or a runaway) to thousands would make every frame and every save slow.
constexpr size_t kMaxStoredClients = 400;
const char* const kShopStateElementName = "shopState";

// The fish type a kind name stands for: "GuppyControlTemplate" is a "Guppy".
std::string FishType(const std::string& kindName) { return kindName.substr(0, kindName.find("ControlTemplate")); }

// The sunlight lamp switched on keeps the background unlit this long before it fades in.
const float kSunlightDelay = 0.55f;
const float kSunlightFade = 0.3f;

}  // namespace

ZOrderControl::ZOrderControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe), MessageReceiver(xe), SFileReader("all_fishes.s") {
    const ElementReader reader(xe);
    _background = std::make_unique<ZOrderBackground>(*this);
    // A player who never chose a tank is in tank "1", as the load has it.
    const std::string tank = TankVariableName::CurrentTank();
    _comforts = std::make_unique<ZOrderComforts>(ElementReader(TemplateLib::GetTemplate(tank + " Comforts")));
    _effects = std::make_unique<ParticleEffectCollection>();
    _itemBought = ObjectSmartPointer<BoolVariable>(new BoolVariable(PlayerProgress::InItemBuy().Name(), false));
    _caustics = std::make_unique<CausticsLight>(reader.GetChild("caustica"));
    PlayerProgress::MoveMode().Set(false);
    _useStorage = reader.GetBoolOrDef("useStorage", true);
    if (!_useStorage) {
        const ElementReader layout = reader.GetChild("defaultLayout");
        if (layout) _defaultLayout = ObjectSmartPointer<XmlElement>(new XmlElement(layout.GetElement()));
    }
    _stateVariableName = tank + " " + GetReceiverName();
    ReadLimits(reader);
    ReadSettings();
    Load();
}

ZOrderControl::~ZOrderControl() {
    // The tank is stored while every client is still there.
    AllowDestructor();
    _clients.clear();
    _fishMap.clear();
}

void ZOrderControl::ReadLimits(const ElementReader& reader) {
    _minZ = reader.GetFloat("minZ");
    _minY = float(reader.GetInt("minY"));
    if (_minY < 20) reader.ReportFault("minY", "MIN_Y >= 20");
    _maxY = float(reader.GetInt("maxY"));
    // A fish's screen height at depth d divides by maxY - (1 - d) * 280 - 20, which is 0 at some
    // depth when maxY is 300 or less. The value stays in use, as the other limits do.
    if (_maxY <= 300) reader.ReportFault("maxY", "MAX_Y > 300");
    _minX = float(ReadCoordinate(reader, "minX"));
    _maxX = float(ReadCoordinate(reader, "maxX"));
    if (const ElementReader safe = reader.FindChild("safe")) {
        _safeSet = true;
        _safeMinX = float(ReadCoordinate(safe, "minX"));
        _safeMaxX = float(ReadCoordinate(safe, "maxX"));
    }
    // A band without both ends is no band (reported as missing): no x is then visible.
    _invisibleX.clear();
    for (const char* end : {"invisibleMinX", "invisibleMaxX"}) {
        const int x = reader.GetInt(end);
        if (reader.Has(end)) _invisibleX.push_back(x);
    }
}

// "ini.xml" of the working folder: the periods of the tank's action and wish timers.
void ZOrderControl::ReadSettings() {
    const ObjectSmartPointer<XmlDocumentRead> ini(new XmlDocumentRead("ini.xml"));
    const ElementReader root(ini->GetRoot());
    if (!root) return;  // reported by the document
    // Periods in seconds: one of no length (0, a negative one, nan) would fire its timer every
    // frame, and an endless one never.
    _actionPeriod = _actionCountdown = root.GetFloatInRangeOrDef("NEXT_ACTION_TIME", 0.5f, 3600.0f, 5.0f);
    _wishPeriod = _wishCountdown = root.GetFloatInRangeOrDef("NEXT_WISH_TIME", 0.5f, 3600.0f, 5.0f);
}

// --- the swimming box ---

float ZOrderControl::GetMaxX() { return _safeSet && _clientCount <= 5 ? _safeMaxX : _maxX; }

float ZOrderControl::GetMinX() { return _safeSet && _clientCount <= 5 ? _safeMinX : _minX; }

float ZOrderControl::GetMinZ() { return _minZ; }

bool ZOrderControl::IsVisibleX(float x) const {
    if (_invisibleX.size() < 2) return false;
    return !(float(_invisibleX[0]) < x && x < float(_invisibleX[1]));
}

bool ZOrderControl::IsInInvisibleBand(float x) const {
    return _invisibleX.size() >= 2 && float(_invisibleX[0]) <= x && x <= float(_invisibleX[1]);
}

void ZOrderControl::RefreshPlantPoints() {
    _plantPoints.clear();
    for (const ClientPointer& client : _clients)
        if (client->GetKindName() == kWaterPlantKind)
            _plantPoints.push_back(Vector3(client->GetX(), 0, client->GetZOrder()));
}

// --- the clients ---

void ZOrderControl::AddClient(const ClientPointer& client) {
    if (!CHECK(client != NULL)) return;
    _clients.push_back(client);
    const std::string kind = client->GetKindName();
    if (kind != kWaterPlantKind) {
        _fishMap[FishType(kind)].push_back(client);
        ++_clientCount;
    }
}

void ZOrderControl::RemoveClient(const ZOrderClientControl* client) {
    const auto at = std::find_if(_clients.begin(), _clients.end(),
        [client](const ClientPointer& entry) { return entry.operator->() == client; });
    if (at != _clients.end()) _clients.erase(at);
}

void ZOrderControl::RemoveFish(ZOrderClientControl* fish) {
    if (_fishToRemove == nullptr) {
        _fishToRemove = fish;
        return;
    }
    ASSERT(_fishToRemove == fish);
    // A fish that is no client any more is simply not found.
    RemoveClient(_fishToRemove);
    _fishToRemove = nullptr;
}

// --- the frame ---

void ZOrderControl::Update(float dt) {
    _effects->Update(dt);
    _logTimers.Update(dt);
    _caustics->Update(dt);
    UpdateComforts(dt);
    UpdateSunlightSwitch(dt);
    _background->Update(dt);
    _shopTimers.Update(dt);
    // A plant held away from where it was picked up.
    UpdateDragStart();
    UpdateGroupTimer(dt);
    // A client that asks for its removal is taken out after the walk; each is held while it
    // updates, and one appended meanwhile (a message that adds a fish) is updated too.
    for (size_t i = 0; i < _clients.size(); ++i) {
        const ClientPointer client = _clients[i];
        client->Update(dt);
    }
    if (_fishToRemove != nullptr) RemoveFish(_fishToRemove);
    UpdateWishTimer(dt);
    UpdateActionTimer(dt);
}

void ZOrderControl::UpdateComforts(float dt) {
    for (int slot = 0; slot < ZOrderComforts::SlotCount; ++slot)
        if (BaseComfort* item = _comforts->GetComfort(ZOrderComforts::Slot(slot))) item->Update(dt);
}

void ZOrderControl::UpdateSunlightSwitch(float dt) {
    SunlightBackComfort* lamp = _comforts->GetSunlight();
    const bool installed = lamp != nullptr && lamp->IsInstalled();
    if (_sunlightOn != installed) {
        if (!_sunlightOn && installed)
            _sunlightFlare =
                ObjectSmartPointer<FlarePosition>(new FlarePosition(kSunlightFade, true, 0.0f, 0.0f, kSunlightDelay));
        _sunlightOn = installed;
    }
    if (_sunlightFlare != NULL) {
        _sunlightFlare->Update(dt);
        if (_sunlightFlare->HasFlared()) _sunlightFlare = nullptr;
    }
}

void ZOrderControl::Draw() {
    _sunlightBlend = 0.0f;
    {
        MatrixScope matrix(Render::device);
        const Point at = GetScreenPos();
        Render::device.Translate(float(at.x), float(at.y), 0);
        DrawBackgroundLayer(0);
        if (SunlightBackComfort* lamp = _comforts->GetSunlight()) lamp->Draw();
        _caustics->DrawFirstPass();
        const bool filterBehind = IsFilterBehindFrontLayer();
        AquaFilterComfort* filter = _comforts->GetAquaFilter();
        if (filterBehind && filter != nullptr) filter->Draw();
        DrawBackgroundLayer(1);
        _caustics->DrawSecondPass();
        for (ZOrderComforts::Slot slot : {ZOrderComforts::Compressor1, ZOrderComforts::Compressor2})
            if (BaseComfort* item = _comforts->GetComfort(slot)) static_cast<CompressorComfort*>(item)->Draw();
        if (!filterBehind && filter != nullptr) filter->Draw();
    }
    // The clients draw at their own screen positions.
    DrawClients();
    MatrixScope matrix(Render::device);
    const Point at = GetScreenPos();
    Render::device.Translate(float(at.x), float(at.y), 0);
    if (FeedComfort* feeder = _comforts->GetFeeder()) feeder->Draw();
    if (BaseComfort* item = _comforts->GetComfort(ZOrderComforts::Thermoregulator))
        static_cast<ThermoregulatorComfort*>(item)->Draw();
    if (BaseComfort* item = _comforts->GetComfort(ZOrderComforts::Medic)) static_cast<MedicComfort*>(item)->Draw();
    _effects->Draw();
}

// In tank 3 an installed filter stands behind the front layer of the background; elsewhere, and
// not installed (its lit patch), in front of it.
bool ZOrderControl::IsFilterBehindFrontLayer() {
    AquaFilterComfort* filter = _comforts->GetAquaFilter();
    return filter != nullptr && TankVariableName::CurrentTank() == "3" && filter->IsInstalled();
}

void ZOrderControl::DrawBackgroundLayer(int layer) {
    if (_sunlightFlare == NULL) {
        _background->Draw(layer);
        return;
    }
    _sunlightOn = false;
    if (_sunlightFlare->IsFlaring()) _sunlightBlend = _sunlightFlare->GetPosition();
    _background->Draw(layer);
    _sunlightOn = true;
}

// Nearest last: a stable sort from the largest depth key down, drawn from the end, so clients of
// equal depth keep their order from frame to frame (the sorted vector is kept).
void ZOrderControl::DrawClients() {
    SortClientsByDepth();
    const bool hideActive = _inBasket || _beingSold;
    const ZOrderClientControl* active = _activeControl.GetIfAlive();
    for (auto client = _clients.rbegin(); client != _clients.rend(); ++client) {
        if (hideActive && client->operator->() == active) continue;
        (*client)->Draw();
    }
}

// An insertion sort: the order kept from the last frame is nearly right, so each client moves
// past the few whose keys it overtook, with every key read once and nothing allocated. Only
// keys strictly smaller are passed, so equal keys keep their order, as a stable sort keeps it.
void ZOrderControl::SortClientsByDepth() {
    _sortKeys.resize(_clients.size());
    for (size_t i = 0; i < _clients.size(); ++i) _sortKeys[i] = _clients[i]->GetZOrder();
    for (size_t i = 1; i < _clients.size(); ++i) {
        const float key = _sortKeys[i];
        size_t j = i;
        while (j > 0 && _sortKeys[j - 1] < key) --j;
        if (j == i) continue;
        ClientPointer moving = std::move(_clients[i]);
        std::move_backward(_clients.begin() + long(j), _clients.begin() + long(i), _clients.begin() + long(i + 1));
        std::move_backward(_sortKeys.begin() + long(j), _sortKeys.begin() + long(i), _sortKeys.begin() + long(i + 1));
        _clients[j] = std::move(moving);
        _sortKeys[j] = key;
    }
}

// --- storage ---

void ZOrderControl::Save() {
    _studyingFish = ObjectWeakPointer<ZOrderClientControl>();
    StoreClients();
}

void ZOrderControl::StoreClients() {
    if (!_useStorage) return;
    ObjectSmartPointer<XmlElement> root(new XmlElement(TankClientKinds::kStateElementName));
    const auto keepFrom = [this, &root](size_t index) {
        for (const KeptElement& kept : _keptElements)
            if (kept.clientIndex == index || (index == _clients.size() && kept.clientIndex > index))
                root->AddChild(ObjectSmartPointer<XmlNode>(new XmlElement(kept.element.operator->())));
    };
    for (size_t i = 0; i < _clients.size(); ++i) {
        keepFrom(i);
        ObjectSmartPointer<XmlElement> element = _clients[i]->Save();
        if (element != NULL) root->AddChild(element);
    }
    keepFrom(_clients.size());
    if (_shopState != NULL) root->AddChild(ObjectSmartPointer<XmlNode>(new XmlElement(_shopState.operator->())));
    PermanentStorage::SetLocalXml(_stateVariableName, root);
}

void ZOrderControl::Load() {
    _studyingFish = ObjectWeakPointer<ZOrderClientControl>();
    const std::string tank = TankVariableName::CurrentTank();
    _stateVariableName = tank + " " + GetReceiverName();
    _tutorialCounter =
        ObjectSmartPointer<IntVariable>(new IntVariable(PlayerProgress::CurrentTutorialMessage().Name(), 0));
    _comforts->Rebind();
    ObjectWeakPointer<XmlElement> state;
    if (_useStorage) {
        state = PermanentStorage::GetLocalXmlOrDef(
            _stateVariableName, ObjectSmartPointer<XmlElement>(new XmlElement(TankClientKinds::kStateElementName)));
        // The store keeps a copy of what it read: a fault in it is the player's store file's, and
        // is reported with the player and the variable it lies in.
        XmlTreeOrigins::NoteSource(state.GetIfAlive(), PermanentStorage::GetStorageFilePath() + ", player " +
                                                           QuoteValue(PermanentStorage::GetActivePlayerName()) +
                                                           ", variable " + QuoteValue(_stateVariableName));
    } else {
        state = _defaultLayout;
    }
    BuildClients(state);
    RefreshPlantPoints();
    _background->Load();
    _comforts->Load();
    SunlightBackComfort* lamp = _comforts->GetSunlight();
    _sunlightOn = lamp != nullptr && lamp->IsInstalled();
    Render::device.SetFogColor(_background->GetTankColor());
    _sunlightFlare = nullptr;
}

ObjectWeakPointer<XmlElement> ZOrderControl::GetShopState() const { return _shopState; }

void ZOrderControl::BuildClients(const ObjectWeakPointer<XmlElement>& state) {
    _clients.clear();
    _fishMap.clear();
    _keptElements.clear();
    _clientCount = 0;
    _shopState = nullptr;
    const ElementReader root(state.GetIfAlive());
    const ObjectWeakPointer<Control> self(this);
    // The elements kept unbuilt, reported once for the whole tank.
    std::string notClients;
    ElementReader firstNotClient;
    for (const ElementReader& child : root.GetChildren()) {
        const std::string name = child.GetName();
        if (name == kShopStateElementName && _shopState == NULL) {
            _shopState = ObjectSmartPointer<XmlElement>(new XmlElement(child.GetElement()));
            // The shop's state closes the tank; it is used wherever it stands.
            CHECK_AS(child.GetElement()->GetNextElement() == NULL, "ss->GetNextElement() == NULL");
            continue;
        }
        if (name.find("Control") == std::string::npos) continue;
        if (_clients.size() >= kMaxStoredClients) {
            REPORT_ERROR("The stored tank " + _stateVariableName + " of player " +
                         QuoteValue(PermanentStorage::GetActivePlayerName()) + " holds more than " +
                         std::to_string(kMaxStoredClients) + " items; the rest are left out");
            break;
        }
        // Only a tank client's kind is built: the factory makes any control of any layer, and one
        // from a save would run its creation messages at every start. Anything else, and a kind
        // this game cannot build (a newer save's), stays inert and is written back where it stood,
        // so nothing stored is lost.
        ObjectSmartPointer<Control> control;
        if (TankClientKinds::Contains(name))
            control = ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(child.GetElement()), self);
        if (control == NULL || !control.IsCastable<ZOrderClientControl>()) {
            if (notClients.empty()) firstNotClient = child;
            notClients += (notClients.empty() ? "" : ", ") + name;
            _keptElements.push_back(
                {_clients.size(), ObjectSmartPointer<XmlElement>(new XmlElement(child.GetElement()))});
            continue;
        }
        AddClient(control.Cast<ZOrderClientControl>());
    }
    if (notClients.empty()) return;
    ReportContext where([&firstNotClient] {
        return firstNotClient.DescribeLocation("no tank client is made of this element; it is kept as it was stored");
    });
    REPORT_ERROR("Not a tank client: " + notClients);
}
