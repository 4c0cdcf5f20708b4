/*
 * Runs the tank screen's shop panel: it builds the tab set, arrows, slider and item strip from its
 * element, routes input and text messages to them, and turns purchases and sales into changes of
 * the player's money and the current tank's progress variables. A fish is bought at once through
 * ShopTank, while a decoration passes through several calls: HandOverDecoration when the pointer
 * leaves, PayForPlacedDecoration when the tank reports it placed, and OpenDecorationSale followed
 * by ConfirmDecorationSale or CancelDecorationSale for a sale. `_beauty`, `_sellPrice` and
 * `_pendingFishSale` carry the open operation between these calls and are reset when it ends.
 * Update polls the slider, the tab and the cup each frame instead of waiting for events.
 */
#include "progression/shop/ShopControl.h"

#include "aquarium/comfort/TankVariableName.h"
#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/Float.h"
#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/storage/StoreCommitReceiver.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/window/ComingChanges.h"
#include "gui/basebuttons/Button.h"
#include "gui/basebuttons/ButtonSet.h"
#include "gui/basebuttons/SlideBar.h"
#include "gui/basebuttons/SlideButton.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/pictures/PictureLookup.h"
#include "gui/templates/TemplateLib.h"
#include "progression/shop/ButtonList.h"
#include "progression/shop/ShopData.h"
#include "progression/shop/ShopMoneyText.h"
#include "progression/shop/ShopOnScreen.h"

#include <algorithm>
#include <cmath>

namespace PS = PermanentStorage;

namespace {

const char* const SCENE = ShopTank::kSceneName;
// Receiver name of the modal dialog that both sale flows fill with defineText messages and then
// create or hide.
const char* const DIALOG = "Shop modal dialog";
// Local variable name that exists only during a player change, as the place where the scene and
// the panel exchange the shop state.
const char* const STATE = "ShopState";
const char* const CUP_DISPLAY = "CupRenderElement";

// The cup display stands on the tank screen; a page that shows the shop alone has none to ask.
void AskCupDisplay() {
    if (IsReceiver(CUP_DISPLAY)) SendMessage(CUP_DISPLAY, "CheckForNewCup");
}

// Plays one of the shop's named sound samples.
void PlayShopSample(const std::string& sample) { Sound::soundSystem.PlaySample(sample); }

// Builds a widget of the given type on the element the reader points at; the widget is linked to
// that element but does not copy it.
template <class Widget>
Widget* Make(const ElementReader& element) {
    return new Widget(ObjectWeakPointer<XmlElement>(element.GetElement()));
}

// One more fish is sold for a little less than its price: a quarter of it, rounded to 5 and 15.
int SellPrice(int cost) { return ((cost / 4) / 5 + 1) * 15; }

// The texts of the first and second line of a text (or a template of lines).
std::string LineOf(const std::string& text, int index) {
    // Looks the text up as a template and returns the text of its line children. An index beyond
    // the last line gives an empty string, so a text without lines leaves the dialog's placeholder
    // blank.
    const ElementReader lines(TemplateLib::GetTemplate(text));
    const std::vector<ElementReader> children = lines.GetChildren("line");
    return index < static_cast<int>(children.size()) ? children[static_cast<size_t>(index)].GetElement()->GetText()
                                                     : std::string();
}

// Sets x and y on the named child of the element and creates that child first when it is missing,
// so a crab without an animationPos still gets one.
void SetPoint(XmlElement& element, const char* child, int x, int y) {
    ObjectWeakPointer<XmlElement> point = element.GetFirstChildElement(child);
    if (point == NULL) {
        element.AddChild(ObjectSmartPointer<XmlNode>(new XmlElement(child)));
        point = element.GetFirstChildElement(child);
    }
    point->SetIntAttribute("x", x);
    point->SetIntAttribute("y", y);
}

// A school of fish is sold as a school: each crab of the dialog (the fish's picture) shows four.
void ShowSchool(const ObjectSmartPointer<XmlElement>& dialog) {
    // A dialog without a children element is left as it is.
    const ObjectWeakPointer<XmlElement> children = dialog->GetFirstChildElement("children");
    if (children == NULL) return;
    // Every child is copied into a fresh list in its original order. Only CrabControl children are
    // moved to the first point and followed by three more copies at the points in MORE, which
    // gives four pictures per crab.
    const ObjectSmartPointer<XmlElement> rebuilt(new XmlElement("children"));
    static const int MORE[3][2] = {{160, 69}, {130, 89}, {190, 89}};
    for (ObjectWeakPointer<XmlElement> child = children->GetFirstChildElement(); child != NULL;
         child = child->GetNextElement()) {
        const ObjectSmartPointer<XmlElement> copy(new XmlElement(child.operator->()));
        rebuilt->AddChild(ObjectSmartPointer<XmlNode>(copy));
        if (child->GetName() != "CrabControl") continue;
        SetPoint(*copy.operator->(), "animationPos", 160, 109);
        for (const auto& at : MORE) {
            const ObjectSmartPointer<XmlElement> more(new XmlElement(child.operator->()));
            SetPoint(*more.operator->(), "animationPos", at[0], at[1]);
            rebuilt->AddChild(ObjectSmartPointer<XmlNode>(more));
        }
    }
    // The rebuilt list takes the place of the old children element in one step, so the loop never
    // changes the list it walks.
    children->ReplaceWith(ObjectSmartPointer<XmlNode>(rebuilt));
}

}  // namespace

// Reads the panel's pictures and positions, then builds the widgets. `_content` is made after
// `_buttonSet` and `_slider` because the strip is bound to both of them.
ShopControl::ShopControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SafeControl(parent, xe), MessageReceiver(xe), _scene(SCENE) {
    const ElementReader reader(xe);
    const ShopPanelData data = ShopPanelData::Read(reader);
    _background = LookUpTexture(reader, "background", data.background);
    _panel = LookUpTexture(reader.FindChild("panel"), "id", data.panel);
    _shadow = LookUpTexture(reader.FindChild("shadow"), "id", data.shadow);
    _panelPos = data.panelPos;
    _shadowPos = data.shadowPos;

    _buttonSet = Make<ButtonSet>(reader.GetChild("ButtonSet"));
    _leftArrow = Make<Button>(reader.GetChild("LeftArrow"));
    _rightArrow = Make<Button>(reader.GetChild("RightArrow"));
    _slider = Make<SlideBar>(reader.GetChild("SlideBar"));
    _content =
        new ButtonList(ObjectWeakPointer<XmlElement>(reader.GetChild("Content").GetElement()), *_buttonSet, *_slider);
    // Added in the order they are drawn.
    _buttons.Add(_buttonSet);
    _buttons.Add(Make<SlideButton>(reader.GetChild("MyTanks")));
    _buttons.Add(_leftArrow);
    _buttons.Add(_rightArrow);
    _buttons.Add(Make<Button>(reader.GetChild("DiveNow")));
    _buttons.Add(_slider);
    _buttons.Add(_content);

    // Both arrows start flashing. WatchTab later turns each one on or off to match the open tab.
    _leftArrow->AcceptMessage("start flashing");
    _rightArrow->AcceptMessage("start flashing");
    // Loads the active player's shop state at once, so a new panel opens on the saved tab and
    // scroll positions. It then registers with ShopOnScreen so the tank's reports reach this
    // panel.
    AfterPlayerChange();
    ShopOnScreen::Instance().Open(this);
}

ShopControl::~ShopControl() {
    // Unregisters before the members are destroyed, so ShopOnScreen can no longer reach a panel
    // that is being torn down.
    ShopOnScreen::Instance().Close(this);
    AllowDestructor();
}

bool ShopControl::ChooseWish(int& category, std::string& iconTextureId) {
    // The advisor chooses from the strip's current content, so a wish always refers to the items
    // the strip shows.
    return _advisor.ChooseWish(_content->GetContent(), category, iconTextureId);
}

// --- the shop state ---

void ShopControl::BeforePlayerChange() {
    // Uses the existing state variable or defines an empty shopState element.
    const ObjectWeakPointer<XmlElement> state =
        PS::GetLocalXmlOrDef(STATE, ObjectSmartPointer<XmlElement>(new XmlElement("shopState")));
    // The open tab's scroll position is taken from the slider first, because the strip only learns
    // it here; the other tabs keep what they last stored. Example: tab 1 open with the slider at
    // 0.4 stores tab="1" and slide1="0.4".
    _content->SetTabScroll(OpenTab(), _slider->GetFraction());
    state->SetIntAttribute("tab", OpenTab());
    for (int tab = 0; tab < ShopContent::CATEGORY_COUNT; ++tab)
        state->SetFloatAttribute("slide" + std::to_string(tab), _content->GetTabScroll(tab));
    // The tank scene keeps it in its own per-player state; without a scene there is nowhere to keep it.
    if (IsReceiver(SCENE)) SendMessage(SCENE, std::string("shop get from ") + STATE);
    // The name is removed once the scene has had the message to take the state, so the variable
    // never outlives the player change.
    PS::UndefLocalName(STATE);
}

void ShopControl::AfterPlayerChange() {
    // Starts from an empty state, which the scene fills with this player's saved one if it is
    // present. Without a scene the defaults below apply.
    PS::SetLocalXml(STATE, ObjectSmartPointer<XmlElement>(new XmlElement("shopState")));
    if (IsReceiver(SCENE)) SendMessage(SCENE, std::string("shop set in ") + STATE);
    const ElementReader state(PS::GetLocalXml(STATE));
    // The saved tab indexes the tabs.
    SetTab(state.Has("tab") ? state.GetIntInRange("tab", 0, ShopContent::CATEGORY_COUNT - 1) : 1);
    for (int tab = 0; tab < ShopContent::CATEGORY_COUNT; ++tab)
        _content->SetTabScroll(tab, state.GetFloatOrDef("slide" + std::to_string(tab), 0.0f));
    _content->ShowTab(OpenTab());
    PS::UndefLocalName(STATE);
    // The tank and its cup are read after the state, and the strip reloads its data for the tank
    // that is now current.
    _tank = TankVariableName::CurrentTank();
    _rememberedCup = PlayerProgress::Cup(_tank).GetOrStore("None");
    _content->AcceptMessage("reload data");
}

// Only moves the tab set. The arrows, slider and sound follow at the next Update through WatchTab.
void ShopControl::SetTab(int tab) { _buttonSet->SetValue(tab); }

// --- helpers ---

int ShopControl::OpenTab() const { return _buttonSet->GetValue(); }

// The number of items in a category, which serves as the bound for every hovered, dragged or
// `_beauty` index used below.
int ShopControl::ItemCount(int tab) const {
    return static_cast<int>(_content->GetContent().GetCategory(tab).items.size());
}

// Converts screen coordinates to panel coordinates: screen (500, 300) with the panel at (100, 50)
// gives (400, 250).
Point ShopControl::PanelPoint(const Point& screen) { return screen - GetScreenPos(); }

std::string ShopControl::MoneyTextAt(const char* sign, int amount, const Point& at) const {
    // The money effect's message is the money text followed by ",x,y" with the point where the
    // effect appears.
    return ShopMoneyText(sign, amount) + "," + std::to_string(at.x) + "," + std::to_string(at.y);
}

void ShopControl::CountPurchase(int category, size_t item) {
    ShopContent& content = _content->GetContent();
    const ShopItem& bought = content.GetCategory(category).items[item];
    PermanentVariableOrDef<Local, int>& spent = content.GetSpent(category);
    // The third and later copies count half: a tank full of one kind grows slower.
    const int owned = bought.GetOwnedCount();
    spent.SetValue(spent.GetValue() + (owned < 2 ? bought.cost : bought.cost / 2));
    bought.ownedCount->SetValue(owned + 1);
    content.GetIndicator(category).SetValue(content.IndicatorFromSpent(category, spent.GetValue()));
    // Paid for: a crash from here on must not take the purchase back.
    StoreCommitReceiver::RequestCommit("after a purchase");
}

void ShopControl::CountSale(int category, size_t item) {
    ShopContent& content = _content->GetContent();
    const ShopItem& sold = content.GetCategory(category).items[item];
    PermanentVariableOrDef<Local, int>& spent = content.GetSpent(category);
    // A piece the tank had before the shop sold it (a new player's first fish, the sample
    // tank's own plants) was never counted: selling it leaves none counted, not fewer.
    const int owned = std::max(sold.GetOwnedCount() - 1, 0);
    sold.ownedCount->SetValue(owned);
    // Nor must it take the spent sum, and the indicator, below nothing.
    spent.SetValue(std::max(spent.GetValue() - (owned < 2 ? sold.cost : sold.cost / 2), 0));
    content.GetIndicator(category).SetValue(content.IndicatorFromSpent(category, spent.GetValue()));
    StoreCommitReceiver::RequestCommit("after a sale");
}

void ShopControl::RecordPurchase(const std::string& key) {
    // Keeps a run count of the same item bought one after another in this tank: a different key
    // restarts the count at 1, and a repeat adds 1.
    const LocalKey<std::string> last = PlayerProgress::LastItemBought(_tank);
    const LocalKey<int> counter = PlayerProgress::SameItemsBoughtCounter(_tank);
    if (last.GetOrStore("None") == key) {
        counter.Set(counter.GetOrStore(0) + 1);
    } else {
        last.Set(key);
        counter.Set(1);
    }
}

// --- fish ---

void ShopControl::BuyFish() {
    // Fish can be bought only while the fish tab is open.
    if (!CHECK_AS(OpenTab() == ShopContent::FISH, "_buttonSet->_value == 0")) return;
    const int hovered = _content->GetHovered();
    // A "plus" that comes with no fish under the pointer (a button pressed by a script) buys nothing.
    if (!CHECK_AS(hovered >= 0 && hovered < ItemCount(ShopContent::FISH), "hovered item >= 0")) return;
    const size_t index = static_cast<size_t>(hovered);
    const ShopItem& fish = _content->GetContent().GetCategory(ShopContent::FISH).items[index];
    const int money = PlayerProgress::Money().Get();
    // With too little money the "not enough money" notice is rebuilt from its template and nothing
    // changes.
    if (money < fish.cost) {
        SendMessage("NotEnouthMoney", "clear children list");
        SendMessage("NotEnouthMoney", "template NotEnouthMoneyTemplate");
        SendMessage("NotEnouthMoney", "create top instance");
        PlayShopSample("not_allow");
        return;
    }
    // The hearts appear before the tank is asked to make the fish.
    _scene.ShowHearts(400, 597);
    // The tank makes the fish first: a fish it cannot make (reported there) is not paid for.
    if (!_scene.AddFish(fish.id)) return;
    // Money is reduced only after the tank has accepted the fish.
    PlayerProgress::Money().Set(money - fish.cost);
    SendMessage("Money effect", MoneyTextAt("- ", fish.cost, _content->GetEffectPoint()));
    CountPurchase(ShopContent::FISH, index);
    _hintMessages.Clear();
    // The hint is computed after CountPurchase has added this copy, so it shows the gain the next
    // copy would bring. It replaces any hint shown earlier.
    _hintMessages.Add("FishIndicator",
        "hint value add " + Float::ToStringExact(_content->GetContent().ItemUtility(ShopContent::FISH, index)), 1.0f,
        false);
    AskCupDisplay();
    // In the tutorial the hover is cleared after each purchase.
    if (PlayerProgress::InTutorial().Get()) _content->SetHovered(-1);
    RecordPurchase("fish " + fish.id);
    _advisor.GiveAdvice();
    PlayShopSample("fish_buy");
}

void ShopControl::OpenFishSale() {
    if (!CHECK_AS(OpenTab() == ShopContent::FISH, "_buttonSet->_value == 0")) return;
    const int hovered = _content->GetHovered();
    if (!CHECK_AS(hovered >= 0 && hovered < ItemCount(ShopContent::FISH), "hovered item >= 0")) return;
    const ShopItem& fish = _content->GetContent().GetCategory(ShopContent::FISH).items[static_cast<size_t>(hovered)];
    // A fish of which none are owned opens no dialog.
    if (fish.GetOwnedCount() == 0) return;

    // The fish's own control template supplies its side animation and whether it is a school.
    const ElementReader fishTemplate(TemplateLib::GetTemplate(fish.id + "ControlTemplate"));
    const ObjectSmartPointer<XmlElement> dialog = TemplateLib::CopyTemplate("FishSellDialogTemplate", true);
    const ElementReader fishInfo = fishTemplate.FindChild("fishInfo");
    // The fish counts as a school only when its school value is 1 (within 0.01).
    if (fishInfo && std::fabs(fishInfo.GetFloatOrDef("school", 0.0f) - 1.0f) < 0.01f) ShowSchool(dialog);
    // The copied dialog is registered under a temporary name just long enough for "create
    // instance" to build the dialog, and is removed right after.
    TemplateLib::AddTemplate("FishSellDialog", dialog);
    // The price is kept for ConfirmFishSale, which pays this amount rather than working it out
    // again.
    _sellPrice = SellPrice(fish.cost);
    SendMessage(DIALOG, "template FishSellDialog");
    SendMessage(DIALOG, "defineText [animationId] " + fishTemplate.GetChild("animations").GetString("side"));
    SendMessage(DIALOG, "defineText [SellFishDialogLine1] " + LineOf("SellFishDialog", 0));
    SendMessage(DIALOG, "defineText [SellFishDialogLine2] " + LineOf("SellFishDialog", 1));
    SendMessage(DIALOG, "defineText [playerSellCost] " + std::to_string(_sellPrice));
    SendMessage(DIALOG, "defineText [fish] " + fish.id);
    SendMessage(DIALOG, "create instance");
    TemplateLib::RemoveTemplate("FishSellDialog");
    _pendingFishSale = fish.id;
}

void ShopControl::ConfirmFishSale(const std::string& id) {
    // Only the sale the dialog opened is paid, once: a second click on its button, or a
    // confirmation no dialog asked for, would pay the last price again.
    const std::string pending = _pendingFishSale;
    _pendingFishSale.clear();
    if (!CHECK_AS(!pending.empty() && pending == id, "a pending sale of this fish")) return;
    const std::vector<ShopItem>& fish = _content->GetContent().GetCategory(ShopContent::FISH).items;
    size_t index = 0;
    while (index < fish.size() && fish[index].id != id) ++index;
    if (!CHECK_AS(index < fish.size() && fish[index].GetOwnedCount() > 0, "an owned fish of this kind")) return;

    PlayShopSample("fish_sell");
    PlayerProgress::Money().Set(PlayerProgress::Money().Get() + _sellPrice);
    SendMessage("Money effect", MoneyTextAt("+ ", _sellPrice, _content->GetEffectPoint()));
    // The dialog is hidden before the tank removes the fish, and the owned count and spent sum
    // fall after that.
    SendMessage(DIALOG, "hide");
    _scene.SellFish(id);
    CountSale(ShopContent::FISH, index);
    CHECK_AS(_content->GetContent().GetIndicator(ShopContent::FISH).GetValue() >= -1e-6f,
        "_fishIndicator->GetValue() >= -1e-6");
}

// --- decorations ---

void ShopControl::HandOverDecoration() {
    // Runs when the pointer leaves the panel. A decoration held in the strip is let go and offered
    // to the tank.
    const int dragged = _content->GetDragged();
    if (dragged >= 0 && dragged < ItemCount(ShopContent::BEAUTY)) {
        _content->SetDragged(-1);
        // The decoration is paid for once it is put down; one the tank cannot make never is.
        const std::string& id =
            _content->GetContent().GetCategory(ShopContent::BEAUTY).items[static_cast<size_t>(dragged)].id;
        if (_scene.AddDecoration(id)) HandOver(dragged);
    }
    // Leaving the panel clears the buttons' hover and the context help line.
    _buttons.OnLeave();
    if (_lastHelpButton != nullptr && IsReceiver("ShopContext")) SendMessage("ShopContext", "none");
    _lastHelpButton = nullptr;
}

// The decoration the tank took follows the mouse; the shop slides away and the basket comes.
void ShopControl::HandOver(int dragged) {
    // `_beauty` holds the handed-over item's index until PayForPlacedDecoration uses it.
    _beauty = dragged;
    // Marks that a purchase is in progress while the decoration follows the mouse.
    // PayForPlacedDecoration clears the flag.
    PlayerProgress::InItemBuy().Set(true);
    SendMessage("Shop mover", "move to out");
    SendMessage("Sell target", "mode cancel");
    SendMessage("Sell mover", "move to in");
    // The tutorial moves on only when it is at message 9.
    if (PlayerProgress::CurrentTutorialMessage().GetOrStore(0) == 9 && PlayerProgress::InTutorial().Get() &&
        IsReceiver("Tutorial"))
        SendMessage("Tutorial", "next delayed");
}

void ShopControl::PayForPlacedDecoration() {
    if (!CHECK_AS(_beauty >= 0 && _beauty < ItemCount(ShopContent::BEAUTY), "_beauty >= 0")) return;
    const size_t index = static_cast<size_t>(_beauty);
    const ShopItem& decoration = _content->GetContent().GetCategory(ShopContent::BEAUTY).items[index];
    const std::optional<int> tutorialPrice = _content->TakeTutorialPrice();
    // When the strip has a tutorial price, that price is charged instead of the item's cost.
    PlayerProgress::Money().Set(PlayerProgress::Money().Get() - (tutorialPrice ? *tutorialPrice : decoration.cost));
    // The text shows the price the item has, even when the tutorial charged less.
    SendMessage("Money effect", MoneyTextAt("- ", decoration.cost, GetMousePos()));
    PlayerProgress::InItemBuy().Set(false);
    CountPurchase(ShopContent::BEAUTY, index);
    AskCupDisplay();
    RecordPurchase("beauty " + decoration.id);
    _advisor.GiveAdvice();
    PlayShopSample("beauty_buy");
    // Resetting `_beauty` makes a repeated report fail the range check above, so the item is paid
    // for once.
    _beauty = -1;
}

void ShopControl::OpenDecorationSale(const std::string& iconTextureId, const std::string& id) {
    const std::vector<ShopItem>& decorations = _content->GetContent().GetCategory(ShopContent::BEAUTY).items;
    // The search is by id because the tank reports which decoration was dropped, not its place in
    // the strip.
    size_t index = 0;
    while (index < decorations.size() && decorations[index].id != id) ++index;
    // A decoration the shop does not sell cannot be sold back: the tank keeps it.
    if (!CHECK_AS(index < decorations.size(), "i < _content->_content[1].size()")) {
        CancelDecorationSale();
        return;
    }
    SendMessage(DIALOG, "template ItemSellDialogTemplate");
    SendMessage(DIALOG, "defineText [iconTextureId] " + iconTextureId);
    SendMessage(DIALOG, "defineText [itemId] " + id);
    SendMessage(DIALOG, "defineText [sellItemDialogLine1] " + LineOf("SellItemDialog", 0));
    SendMessage(DIALOG, "defineText [sellItemDialogLine2] " + LineOf("SellItemDialog", 1));
    // `_beauty` now holds the index of the decoration being sold. ConfirmDecorationSale or
    // CancelDecorationSale uses it and resets it.
    _beauty = static_cast<int>(index);
    _sellPrice = SellPrice(decorations[index].cost);
    SendMessage(DIALOG, "defineText [playerSellCost] " + std::to_string(_sellPrice));
    SendMessage(DIALOG, "create instance");
}

void ShopControl::ConfirmDecorationSale() {
    // Without an open sale there is nothing to pay for (a second click on the dialog's button).
    if (!CHECK_AS(_beauty >= 0 && _beauty < ItemCount(ShopContent::BEAUTY), "_beauty >= 0")) return;
    PlayerProgress::Money().Set(PlayerProgress::Money().Get() + _sellPrice);
    // The money effect of this sale appears at a fixed panel point instead of at the strip.
    SendMessage("Money effect", MoneyTextAt("+ ", _sellPrice, Point(725, 100)));
    SendMessage(DIALOG, "hide");
    _scene.RemoveChosen();
    SendMessage("Sell target", "play animation then");
    // The basket leaves and the shop comes back 0.75 s later, which leaves time for the basket's
    // animation. In move mode the shop stays out.
    _moverMessages.Add("Sell mover", "move to out", 0.75f, false);
    if (!PlayerProgress::MoveMode().GetOrStore(false)) _moverMessages.Add("Shop mover", "move to in", 0.75f, false);
    // CountSale runs before `_beauty` is cleared, because it needs the index.
    CountSale(ShopContent::BEAUTY, static_cast<size_t>(_beauty));
    PlayShopSample("beauty_sell");
    _beauty = -1;
}

void ShopControl::CancelDecorationSale() {
    SendMessage(DIALOG, "hide");
    // The tank puts the chosen decoration back, and the basket lets go of it.
    _scene.RestoreChosen();
    SendMessage("Sell target", "unfreeze");
    _moverMessages.Add("Sell mover", "move to out", 0.75f, false);
    // After a cancel the shop returns sooner (0.2 s) than after a sale.
    if (!PlayerProgress::MoveMode().GetOrStore(false)) _moverMessages.Add("Shop mover", "move to in", 0.2f, false);
    _beauty = -1;
}

// --- messages ---

void ShopControl::AcceptMessage(std::string message) {
    // `rest` takes the text after a matched prefix, so "minus confirmed guppy" calls
    // ConfirmFishSale("guppy").
    std::string rest = message;
    if (message == "left" || message == "right") {
        _content->AcceptMessage(message);
        // Scrolls one step now, and RepeatScroll adds more steps while the arrow stays down, the
        // first after 0.3 s.
        _scrollDirection = message == "left" ? 1 : 2;
        _scrollRepeat = 0.3f;
    } else if (message == "stop") {
        _content->AcceptMessage(message);
        _scrollDirection = 0;
    } else if (message == "plus") {
        BuyFish();
    } else if (message == "minus") {
        OpenFishSale();
    } else if (String::IsHeadCut(rest, "minus confirmed ")) {
        ConfirmFishSale(rest);
    } else if (String::IsHeadCut(rest, "confirmed item sell ")) {
        ConfirmDecorationSale();
    } else if (message == "cancel item sell") {
        CancelDecorationSale();
    } else if (String::IsHeadCut(rest, "set tab ")) {
        SetTab(Int::Parse(rest));
    } else if (message == "CheckForDialogs") {
        _advisor.GiveAdvice();
    } else if (String::IsHeadCut(rest, "write to ") || String::IsHeadCut(rest, "read from ")) {
        // The scene's storage messages pass every receiver; the shop keeps nothing there.
    } else {
        // Any other message fails the check.
        CHECK_AS(false, "false");
    }
}

// --- frames ---

void ShopControl::Update(float dt) {
    // `_isCupCheckPending` starts true, so the cup display is asked once on the first frame.
    if (_isCupCheckPending) {
        AskCupDisplay();
        _isCupCheckPending = false;
    }
    _advisor.Update(dt);
    _moverMessages.Update(dt);
    _hintMessages.Update(dt);
    // The strip's screen origin is updated before the buttons, so their hover and hit positions
    // match the panel's current position.
    _content->SetScreenOrigin(GetScreenPos());
    _buttons.Update(dt);
    WatchSlider();
    WatchTab();
    RepeatScroll(dt);
    // A hint belongs to the item it was shown for, so it is cleared when the hovered item changes.
    if (_content->GetHovered() != _lastHovered) {
        _hintMessages.Clear();
        _lastHovered = _content->GetHovered();
    }
    // When the tank's cup changes, for example after a purchase, the scene is told to clear its
    // reminder, once for each change.
    const std::string cup = PlayerProgress::Cup(_tank).GetOrStore("None");
    if (cup != _rememberedCup) {
        SendMessage(SCENE, "clear reminder");
        _rememberedCup = cup;
    }
}

void ShopControl::WatchSlider() {
    const float value = _slider->GetFraction();
    // The check runs only when the fraction changes. `_lastSliderValue` starts at -1, so the first
    // call always runs, and the left arrow counts as coming from the start.
    if (value == _lastSliderValue) return;
    const bool scrolls = ItemCount(OpenTab()) > ButtonList::VISIBLE_SLOTS;
    // Each arrow follows its own end: a single step from one end to the other (six items) turns
    // one arrow off and the other on.
    if (value < 0.001f) {
        _leftArrow->AcceptMessage("enable=false");
    } else if (_lastSliderValue < 0.001f && scrolls) {
        _leftArrow->AcceptMessage("enable=true");
    }
    if (value > 0.999f) {
        _rightArrow->AcceptMessage("enable=false");
    } else if (_lastSliderValue > 0.999f && scrolls) {
        _rightArrow->AcceptMessage("enable=true");
    }
    _lastSliderValue = value;
}

void ShopControl::WatchTab() {
    const int tab = OpenTab();
    // `_lastTab` starts at -1, so the first Update runs this method. That first run only arms the
    // tab sound, so no sound plays when the panel opens.
    if (tab == _lastTab) return;
    if (_isTabSoundArmed) {
        PlayShopSample("tab_change");
    } else {
        _isTabSoundArmed = true;
    }
    _lastTab = tab;
    const int n = ItemCount(tab);
    // The slider gets one knot for each item beyond the visible slots. A tab with two items more
    // than the slots gets 2 knots, and a tab that fits gets 0.
    _slider->AcceptMessage("set knot " + std::to_string(std::max(n - ButtonList::VISIBLE_SLOTS, 0)));
    const float value = _slider->GetFraction();
    if (n <= ButtonList::VISIBLE_SLOTS) {
        _rightArrow->AcceptMessage("enable=false");
        _leftArrow->AcceptMessage("enable=false");
    } else {
        _rightArrow->AcceptMessage(value > 0.999f ? "enable=false" : "enable=true");
        _leftArrow->AcceptMessage(value < 0.001f ? "enable=false" : "enable=true");
    }
    // Both arrows are updated at once, so their new enabled state holds from this frame.
    _leftArrow->Update(1.0f);
    _rightArrow->Update(1.0f);
    const int step = PlayerProgress::CurrentTutorialMessage().GetOrStore(0);
    // The tutorial moves on when the fish tab opens at message 1 or the decorations tab opens at
    // message 8.
    if (((tab == ShopContent::FISH && step == 1) || (tab == ShopContent::BEAUTY && step == 8)) &&
        PlayerProgress::InTutorial().Get() && IsReceiver("Tutorial"))
        SendMessage("Tutorial", "next");
}

void ShopControl::RepeatScroll(float dt) {
    if (_scrollDirection == 0) return;
    _scrollRepeat -= dt;
    // Tells the window how soon the next step is due, so it can keep frames coming while the arrow
    // is held.
    ComingChanges::Announce(_scrollRepeat);
    if (_scrollRepeat >= 0.0f) return;
    Button* arrow = _scrollDirection == 2 ? _rightArrow : _leftArrow;
    // When the arrow is no longer down, nothing scrolls and the timer stays below zero. The scroll
    // does not stop until "stop" arrives.
    if (!arrow->AcceptMessage("down?")) return;
    _content->AcceptMessage(_scrollDirection == 2 ? "right" : "left");
    // After the first step, the steps repeat every 0.1 s.
    _scrollRepeat = 0.1f;
}

void ShopControl::Draw() {
    // Everything is drawn in panel coordinates. The order is background, panel, buttons, shadow,
    // and last the dragged decoration, so the decoration stays on top.
    MatrixScope matrix(Render::device);
    const Point origin = GetScreenPos();
    Render::device.Translate(float(origin.x), float(origin.y), 0.0f);
    if (_background != NULL) _background->Draw(Point(0, 0));
    if (_panel != NULL) _panel->Draw(_panelPos);
    _buttons.Draw();
    if (_shadow != NULL) _shadow->Draw(_shadowPos);
    const int dragged = _content->GetDragged();
    if (dragged >= 0 && dragged < ItemCount(ShopContent::BEAUTY)) {
        const ShopItem& item =
            _content->GetContent().GetCategory(ShopContent::BEAUTY).items[static_cast<size_t>(dragged)];
        if (item.iconTexture != NULL) {
            const Rect icon = item.iconTexture->GetRectangle();
            const Point mouse = PanelPoint(GetMousePos());
            // The icon is centred on the pointer: a 64×48 icon with the pointer at (300, 200) is
            // drawn at (268, 176).
            item.iconTexture->Draw(Point(mouse.x - icon.width / 2, mouse.y - icon.height / 2));
        }
    }
}

// --- input ---

void ShopControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    // The buttons get panel coordinates only while the event is still alive, but the base control
    // always gets the event.
    if (MouseMoveEvent* move = event.GetIfAlive()) {
        const Point at = PanelPoint(move->GetMousePos());
        _buttons.OnMove(at.x, at.y);
    }
    SafeControl::MouseMove(event);
}

bool ShopControl::HitTest() {
    const Point at = PanelPoint(GetMousePos());
    // The panel counts as hit over any button, or otherwise where its background is opaque.
    if (_buttons.HitTest(at.x, at.y)) return true;
    return IsOpaqueAt(_background, at, Point(0, 0));
}

bool ShopControl::OnPress() {
    if (_content->GetDragged() >= 0) {
        // A press while a decoration still hangs in the panel puts it back.
        _content->SetDragged(-1);
        return false;
    }
    // The slider's position is recorded before the buttons handle the press.
    _sliderAtPress = _slider->GetFraction();
    _buttons.OnPress();
    return true;
}

// A right click drops whatever the strip is holding.
void ShopControl::OnRightButtonDown() { _content->SetDragged(-1); }

void ShopControl::OnRelease() { _buttons.OnRelease(); }

void ShopControl::OnWheel(int direction) {
    // The buttons always get the wheel. During the tutorial the strip does not scroll, and the
    // wheel scrolls only toward an arrow that is enabled.
    _buttons.OnWheel(direction);
    if (PlayerProgress::InTutorial().Get()) return;
    if (direction < 0 && _leftArrow->AcceptMessage("enable?")) _content->AcceptMessage("left");
    if (direction > 0 && _rightArrow->AcceptMessage("enable?")) _content->AcceptMessage("right");
}

bool ShopControl::WantsActiveCursor() {
    // Also sends the context help line whenever the hovered button changes, once for each change.
    BaseButton* hovered = _buttons.GetHoveredButton();
    if (hovered != _lastHelpButton) {
        const std::string help = hovered != nullptr ? hovered->GetContextHelpTemplate() : "none";
        if (IsReceiver("ShopContext")) SendMessage("ShopContext", help);
        _lastHelpButton = hovered;
    }
    BaseButton* pressed = _buttons.GetPressedButton();
    const int downOver = _content->GetDownOver();
    // The cursor is active only over a button while no other button is held, and only while the
    // strip's pressed item, if it has one, is the hovered item.
    return hovered != nullptr && (pressed == nullptr || pressed == hovered) &&
           (downOver < 0 || downOver == _content->GetHovered());
}

// Leaving the panel is what hands a dragged decoration to the tank.
void ShopControl::OnHoverLost() { HandOverDecoration(); }
