#pragma once
#include "aquarium/background/SunlightSource.h"
#include "aquarium/clients/ZOrderClientControl.h"
#include "aquarium/scene/TankStock.h"
#include "core/math/Vector3.h"
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "core/storage/PlayerChangeListener.h"
#include "engine/files/SFileReader.h"
#include "gui/framework/Control.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/layout/TimedMessages.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The kind name of the tank's plants: they stay behind the fish and sway as one group.
inline const char* const kWaterPlantKind = "WaterPlant";

class BaseComfort;
class CausticsLight;
class ElementReader;
class FlarePosition;
class ParticleEffectCollection;
class XmlElement;
class ZOrderBackground;
class ZOrderComforts;

// One aquarium tank on screen, the receiver the shop, the basket and the clients address
// ("Aquarium bottom" in the game's screens). It owns what lives in the tank: the clients (fish
// and water plants, each a ZOrderClientControl child), the seven comfort items of the current
// tank, the background layers, the caustics light and a list of short effects. Every frame it
// updates them and draws them in the tank's fixed order, the clients sorted by depth so that the
// farthest is drawn first. It stores the tank's contents per player and per tank ("<tank> " +
// receiver name) and rebuilds them after a change of player.
//
// The clients read their swimming box from it: GetMinX, GetMaxX (narrower while the tank holds
// at most five fish and the element has "safe"), GetMinZ, GetMinY, GetMaxY, the plant points the
// fish are drawn to, and the band of x in which a fish may not change depth (IsVisibleX).
class ZOrderControl : public Control,
                      public MousePosRememberer,
                      public MessageReceiver,
                      public PlayerChangeListener,
                      public SunlightSource,
                      public TankStock,
                      public SFileReader {
public:
    using ClientPointer = ObjectSmartPointer<ZOrderClientControl>;
    using Clients = std::vector<ClientPointer>;
    // Non-plant clients by the fish type (the kind name cut before "ControlTemplate").
    using FishMap = std::map<std::string, Clients>;

    ZOrderControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~ZOrderControl() override;

    // The player's hand in the tank (every event also goes to the clients, in client order): a
    // press drops the bought item that follows the mouse, or picks up the water plant under it
    // (bubbles on empty water); a release drops what is held, or sells it over the basket; a
    // right press mirrors the held or the hovered plant; the developer keys F4, F7 and F8 work
    // while the global "dev" is true.
    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    // --- the swimming box ---
    // The safe limits while the element has "safe" and the tank holds at most five fish.
    virtual float GetMaxX();
    virtual float GetMinX();
    virtual float GetMinZ();
    float GetMinY() const { return _minY; }
    float GetMaxY() const { return _maxY; }
    // False strictly inside the band invisibleMinX .. invisibleMaxX, and false when the band is
    // not given; true at its ends and outside.
    bool IsVisibleX(float x) const;
    // Whether x lies in the band invisibleMinX .. invisibleMaxX, both ends included; never when
    // the band is not given.
    bool IsInInvisibleBand(float x) const;
    // The ends of that band (a fish that must cross it unseen aims just past them); 0 for an end
    // the tank does not give.
    float GetInvisibleMinX() const { return _invisibleX.size() >= 1 ? float(_invisibleX[0]) : 0.0f; }
    float GetInvisibleMaxX() const { return _invisibleX.size() >= 2 ? float(_invisibleX[1]) : 0.0f; }
    // One point (x, 0, depth key) per water plant, in client order: what fish swim to.
    const std::vector<Vector3>& GetPlantPoints() const { return _plantPoints; }
    void RefreshPlantPoints();
    void ClearPlantPoints() { _plantPoints.clear(); }

    // --- the clients ---
    const Clients& GetClients() const { return _clients; }
    const FishMap& GetFishMap() const { return _fishMap; }
    // The number of fish as the last load counted them plus those added since; sales and
    // removals leave it.
    int GetClientCount() const { return _clientCount; }
    // Appends a client as the load does: a non-plant enters the fish map under its type and
    // counts as a fish.
    void AddClient(const ClientPointer& client);
    // Takes the first entry of the client out of the clients (not out of the fish map).
    void RemoveClient(const ZOrderClientControl* client);
    // A fish removing itself from its own update: the first call notes it, and the scene takes
    // it out after every client has been updated (so the clients are never changed while they
    // are walked), calling again with the fish it noted.
    void RemoveFish(ZOrderClientControl* fish);

    // The one fish allowed to study at a time; emptied at every save and load.
    ObjectWeakPointer<ZOrderClientControl> GetStudyingFish() const { return _studyingFish; }
    void SetStudyingFish(const ObjectWeakPointer<ZOrderClientControl>& fish) { _studyingFish = fish; }

    // The client being placed or dragged, and whether it hangs over the basket or is being sold:
    // then it is not drawn.
    ObjectWeakPointer<ZOrderClientControl> GetActiveControl() const { return _activeControl; }
    void SetActiveControl(const ObjectWeakPointer<ZOrderClientControl>& client) { _activeControl = client; }
    void SetInBasket(bool inBasket) { _inBasket = inBasket; }
    void SetBeingSold(bool beingSold) { _beingSold = beingSold; }
    bool IsInBasket() const { return _inBasket; }
    bool IsBeingSold() const { return _beingSold; }

    // --- messages from the shop, the basket, the clients and scripts ---
    // "add <kind>", "sub <kind>", "fish command <command>", "comfort <x>,<y>", "action <x>,<y>,<key>",
    // "recount <variable>", "shop get from <variable>", "shop set in <variable>", "Change Aquarium",
    // "get pill", "clear", "remove the chosen one", "restore the chosen one", ... (docs/aquarium.md).
    void AcceptMessage(std::string message) override;
    // "iconTextureId": the icon of the item being dragged, which now hangs over the basket.
    std::string AcceptMessageReply(std::string message) override;
    // --- the shop's calls (TankStock); the messages "add", "sub", "comfort", "recount", "remove
    // the chosen one" and "restore the chosen one" come here too ---
    bool AddItem(const std::string& kind) override;
    void SellFish(const std::string& kind) override;
    void RemoveChosen() override;
    void RestoreChosen() override;
    void ShowHearts(int x, int y) override;
    void Recount(const std::string& variable) override;

    // The clients' calls ("fish command <command>" and "start effect on waterplant" as messages):
    // the frontmost fish takes a command (a plant calls it over, or sends it towards its fear
    // point); the plant that scared a fish plays its effect and the fish is surprised.
    void CommandFish(const std::string& command);
    void StartEffectOnWaterPlant();

    // The water plant the last "effect" line scared fish with.
    ObjectWeakPointer<ZOrderClientControl> GetEffectPlant() const { return _effectPlant; }

    // --- storage ---
    // Writes the tank into the player's variable (nothing when the scene does not use storage).
    void Save();
    // The clients (and the shop's state) into the player's tank variable, as they are now.
    void StoreClients();
    // Rebuilds the tank of the player's current tank (or the default layout).
    void Load();
    void BeforePlayerChange() override { Save(); }
    // A commit keeps the tank as it swims: its clients are stored, nothing is rebuilt.
    void BeforeCommit() override { StoreClients(); }
    void AfterPlayerChange() override { Load(); }
    // "<tank> <receiver name>": the player's variable that holds this tank.
    const std::string& GetStateVariableName() const { return _stateVariableName; }
    bool IsUsingStorage() const { return _useStorage; }
    // The shop's state for this tank, kept whole; empty when none was stored.
    ObjectWeakPointer<XmlElement> GetShopState() const;

    // --- the sunlight cross-fade, for the background ---
    bool IsSunlightOn() const override { return _sunlightOn; }
    float GetSunlightBlend() const override { return _sunlightBlend; }
    // While the lamp is switching on; null otherwise.
    const FlarePosition* GetSunlightFlare() const { return _sunlightFlare.GetIfAlive(); }

    // --- the tank's pieces ---
    ParticleEffectCollection& GetEffects() { return *_effects; }
    TimedMessages& GetShopTimers() { return _shopTimers; }
    TimedMessages& GetLogTimers() { return _logTimers; }

private:
    using BoolVariable = PermanentVariableOrDef<Local, bool>;
    using IntVariable = PermanentVariableOrDef<Local, int>;

    // A stored element the factory could not make a client of, written back where it stood.
    struct KeptElement {
        size_t clientIndex;  // the number of clients before it at the load
        ObjectSmartPointer<XmlElement> element;
    };

    void ReadLimits(const ElementReader& reader);
    void ReadSettings();
    // Builds the clients of a stored tank (or the default layout) and takes its shop state.
    void BuildClients(const ObjectWeakPointer<XmlElement>& state);
    void UpdateComforts(float dt);
    void UpdateSunlightSwitch(float dt);
    // A background layer under the sunlight rule: unlit while the lamp's flare runs, fading in
    // the lit sprites while it flares.
    void DrawBackgroundLayer(int layer);
    void DrawClients();
    // Orders the clients from the largest depth key down, equal keys in the order they had.
    void SortClientsByDepth();
    bool IsFilterBehindFrontLayer();

    // --- the mouse ---
    ZOrderClientControl* FindClientUnderMouse();
    // Sends the tutorial the message at its tenth step, while it runs.
    void TutorialCheck(const std::string& message);
    // The bought item put down where it hangs: placed on a valid place let go where no control
    // drawn over the tank takes the pointer (true), else taken away.
    bool DropBoughtItem();
    // The messages of a plant held away from the point where it was picked up, every frame.
    void UpdateDragStart();
    // The release of the item held: dropped, given back or sold.
    void EndDrag();
    // The helps of the item held (the mirror's, the basket's) go as it is put down.
    void TakeHelpsAway();
    // A plant of the tank released over the basket: the sale waits for the shop.
    void SellActiveItem();
    void DeveloperKey(int keyCode);

    // --- the timers that give the fish something to do (ZOrderControlTimers.cpp) ---
    // How far a client is from the middle of the tank's floor at the front: the nearest fish are
    // the ones picked to wish, to eat and to take medicine.
    float Nearness(ZOrderClientControl& client);
    // The nearest of the candidates (client order decides between equals) that swims below
    // y 450; null when there is none.
    ZOrderClientControl* PickNearest(const std::vector<ZOrderClientControl*>& candidates);
    std::vector<ZOrderClientControl*> NonPlantClients() const;
    void UpdateGroupTimer(float dt);
    void UpdateWishTimer(float dt);
    void UpdateActionTimer(float dt);
    void PlayLine(const std::string& line);
    void FeedOrHeal(BaseComfort* item, const std::string& command, const std::string& wish);
    void ScareWithPlant();
    void PlayFollowGame(const std::string& command, bool backwards);

    // --- messages (ZOrderControlMessages.cpp) ---
    // Whether the active client is among the clients exactly once (reported otherwise).
    void CheckChosenPresent();
    void ShopMessage(std::string message);
    void ChangeAquarium();
    void ScareNear(const std::string& arguments);

    // Declared before the pieces that read it through SunlightSource.
    bool _sunlightOn = false;
    float _sunlightBlend = 0.0f;
    ObjectSmartPointer<FlarePosition> _sunlightFlare;

    std::unique_ptr<ZOrderBackground> _background;
    std::unique_ptr<ZOrderComforts> _comforts;
    std::unique_ptr<CausticsLight> _caustics;
    std::unique_ptr<ParticleEffectCollection> _effects;

    FishMap _fishMap;
    std::vector<Vector3> _plantPoints;
    std::vector<int> _invisibleX;
    ObjectSmartPointer<ZOrderClientControl> _effectPlant;
    ObjectSmartPointer<ZOrderClientControl> _commandedFish;
    ObjectWeakPointer<ZOrderClientControl> _studyingFish;
    bool _beingSold = false;
    TimedMessages _shopTimers;
    TimedMessages _logTimers;
    bool _useStorage = true;
    float _minZ = 0.0f;
    float _minX = 0.0f;
    float _maxX = 0.0f;
    float _maxY = 0.0f;
    float _minY = 0.0f;
    Clients _clients;
    // The clients' depth keys while DrawClients sorts them, kept for the next frame's sort.
    std::vector<float> _sortKeys;
    std::vector<KeptElement> _keptElements;
    std::string _stateVariableName;
    ObjectSmartPointer<XmlElement> _defaultLayout;
    ObjectWeakPointer<ZOrderClientControl> _activeControl;
    float _actionCountdown = 5.0f;
    float _actionPeriod = 5.0f;
    float _wishCountdown = 5.0f;
    float _wishPeriod = 5.0f;
    bool _plantPicked = false;
    // The picked plant has been held away from its press point (the drag's helps may show), even
    // if it is let go where it was picked up.
    bool _plantMoved = false;
    ObjectSmartPointer<XmlElement> _shopState;
    ObjectSmartPointer<IntVariable> _tutorialCounter;
    ObjectSmartPointer<BoolVariable> _itemBought;
    Point _pressPosition;
    int _clientCount = 0;
    bool _inBasket = false;
    // The last pointer position lies over a control drawn over the tank that takes the pointer
    // there (the bars' plate, a button, the money panel): it had the move before the tank.
    bool _pointerOverControl = false;
    bool _safeSet = false;
    float _safeMinX = 0.0f;
    float _safeMaxX = 0.0f;
    float _groupCountdown = 15.0f;
    // A line script without a line is reported once, not at every period.
    bool _emptyScriptReported = false;
    ZOrderClientControl* _fishToRemove = nullptr;
};
