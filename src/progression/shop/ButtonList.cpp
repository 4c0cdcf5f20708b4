/*
 * Runs the shop's horizontal strip of item slots for the open category tab. It lays out slots by
 * scroll position, tracks the slot under the pointer, and sends preview values to the category
 * bars. It also shows an item's description with a fading overlay, and picks up or buys items on
 * press and release. Scrolling keeps one fraction per tab, moves in item steps through ScrollByOne
 * or by snapping the slider, and slides over _pendingScroll pixels with a flare animation. Update
 * drives the delayed messages, timers, hover, tab change and snapping each frame; pointer
 * positions are kept relative to the strip origin.
 */
#include "progression/shop/ButtonList.h"

#include "aquarium/comfort/TankVariableName.h"
#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/Float.h"
#include "core/math/Math.h"
#include "core/math/Rect.h"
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
#include "gui/pictures/PictureLookup.h"
#include "progression/shop/ShopData.h"
#include "progression/shop/ShopItemPopup.h"
#include "progression/shop/ShopMoneyText.h"
#include "progression/shop/ShopTank.h"

#include <algorithm>
#include <cmath>

namespace PS = PermanentStorage;

namespace {

const char* const BARS[ShopContent::CATEGORY_COUNT] = {"FishIndicator", "BeautyIndicator", "ComfortIndicator"};
// Where the tank's fish show their hearts for each comfort item, in the category's order.
const Point COMFORT_POINTS[] = {
    {400, 597}, {189, 297}, {529, 293}, {72, 478}, {366, 317}, {303, 560}, {755, 407}, {407, 83}};
constexpr size_t COMFORT_POINT_COUNT = sizeof COMFORT_POINTS / sizeof COMFORT_POINTS[0];

void Play(const std::string& sample) { Sound::soundSystem.PlaySample(sample); }

Button* AddButton(BaseButtonManager& list, const ElementReader& element) {
    if (!element) return nullptr;
    Button* button = new Button(ObjectWeakPointer<XmlElement>(element.GetElement()));
    list.Add(button);
    return button;
}

std::string Preview(float value) { return "hint value add " + Float::ToStringExact(value); }

}  // namespace

ButtonList::ButtonList(const ObjectWeakPointer<XmlElement>& xe, ButtonSet& tabs, SlideBar& slider)
    : _tabs(tabs), _slider(slider) {
    const ElementReader reader(xe);
    const ButtonListData data = ButtonListData::Read(reader);
    _origin = data.origin;
    _width = data.width;
    _height = data.height;
    _filePattern = data.file;
    _background = LookUpTexture(reader, "icon_background", data.iconBackground);
    _fishBackground = LookUpTexture(reader, "fish_icon_background", data.fishIconBackground);
    _bought = LookUpTexture(reader, "bought", data.bought);
    const ElementReader textures = reader.FindChild("textures");
    _circle = LookUpTexture(textures, "circle", data.circle);
    _character = LookUpTexture(textures, "jennifer", data.character);
    _circlePos = data.circlePos;
    _characterPos = data.characterPos;
    _slotWidth = _background != NULL ? _background->GetRectangle().width : 0;
    // Without a slot width every slot would lie on the first and scrolling would not move.
    if (_slotWidth <= 0) reader.ReportFault("icon_background", "slot width > 0");
    // The minus and plus buttons are optional children; each is null when absent and is then
    // neither drawn nor hit-tested.
    _minusButton = AddButton(*this, reader.GetChild("MinusButton"));
    _plusButton = AddButton(*this, reader.GetChild("PlusButton"));
    // Starts from the open tab so the first UpdateTab does not store the scroll under another tab.
    _rememberedTab = _tabs.GetValue();
}

ButtonList::~ButtonList() = default;

// --- geometry ---

int ButtonList::GetOpenTab() const { return _tabs.GetValue(); }

int ButtonList::ItemCount() const { return static_cast<int>(_content.GetCategory(GetOpenTab()).items.size()); }

// A slot's x is its index times Step, moved left by the scrolled part of the extra items, plus the
// part of a running slide still to go. For example, Step 100, three extra items and scroll 1/3
// give an offset of -100 with no slide.
int ButtonList::SlotX(int item) const {
    const int k = ExtraItems();
    int offset = k > 0 ? -Math::round(float(Step() * k) * _scroll) : 0;
    if (_scrollAnimation) offset += Math::round((1.0f - _scrollAnimation->GetPosition()) * float(_pendingScroll));
    return GAP + 1 + item * Step() + offset;
}

const UsingPointer<Texture>& ButtonList::SlotBackground() const {
    return GetOpenTab() == ShopContent::FISH ? _fishBackground : _background;
}

bool ButtonList::IsInStrip(const Point& strip) const { return Rect(0, 0, _width, _height).Contains(strip.x, strip.y); }

// Walks the slots in order: it stops at the first one starting past the right edge, skips those
// wholly off the left, and tests the background's opacity at the point relative to each slot.
// Returns -1 when no slot is hit.
int ButtonList::ItemAt(const Point& strip) const {
    const int n = ItemCount();
    for (int i = 0; i < n; ++i) {
        const int x = SlotX(i);
        if (x >= _width) break;
        if (x <= -Step()) continue;
        if (IsOpaqueAt(SlotBackground(), strip, Point(x, 0))) return i;
    }
    return -1;
}

const ShopItem* ButtonList::HoveredItem() const {
    const std::vector<ShopItem>& items = _content.GetCategory(GetOpenTab()).items;
    // A hover of -1, or an index past a reloaded, shorter list, gives null.
    return _hovered >= 0 && _hovered < static_cast<int>(items.size()) ? &items[static_cast<size_t>(_hovered)] : nullptr;
}

int ButtonList::CornerDistance() const {
    // Distance from the hovered slot's top-left corner; for example, 3 right and 4 down gives 5.
    // It is compared with MINUS_CORNER.
    const float dx = float(_pointer.x - SlotX(_hovered));
    const float dy = float(_pointer.y);
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

bool ButtonList::IsHeadingAlongStrip() const {
    const int dx = _pointer.x - _previousPointer.x;
    if (dx == 0) return false;
    // Probes SIDEWAYS_PROBE pixels ahead in the direction of the last horizontal move. A probe
    // still inside the strip means the pointer is going on to another slot; no horizontal move
    // gives false.
    return IsInStrip(Point(_pointer.x + (dx > 0 ? SIDEWAYS_PROBE : -SIDEWAYS_PROBE), _pointer.y));
}

Point ButtonList::GetEffectPoint() const {
    // The pointer x is rounded down to a multiple of Step, then half a slot is added; for example,
    // Step 100 and x 257 give 200 plus half the slot width. Step is raised to at least 1 to keep
    // the division defined.
    const int s = std::max(Step(), 1);
    return _screenOrigin + Point(_origin.x + (_pointer.x / s) * s + SlotWidth() / 2, _origin.y + _height / 3);
}

std::optional<int> ButtonList::TakeTutorialPrice() {
    // The price is handed out once, then cleared.
    std::optional<int> price = _tutorialPrice;
    _tutorialPrice.reset();
    return price;
}

// --- scrolling ---

void ButtonList::StartScrollAnimation(float time) {
    // A new animation replaces a running one; the callers carry the unfinished slide over in
    // _pendingScroll.
    _scrollAnimation.reset(new FlarePosition(time, true, 0.0f, 0.0f, 0.0f));
}

void ButtonList::ScrollByOne(int direction) {
    const int k = ExtraItems();
    // Five items or fewer all show: there is nowhere to scroll (and no step of 1 / k).
    if (k <= 0) return;
    // One step is 1/k of the scroll range; for example, with k 3 a step right from scroll 1/3 goes
    // to 2/3.
    const float scroll = Math::clamp(0.0f, 1.0f, _scroll + float(direction) / float(k));
    // At the end of the row a step moves nothing, so nothing slides.
    if (scroll == _scroll) return;
    // What a running slide still has to cover is added to the new step, so quick clicks do not
    // jump.
    const int left =
        _scrollAnimation ? Math::round((1.0f - _scrollAnimation->GetPosition()) * float(_pendingScroll)) : 0;
    _pendingScroll = left + direction * Step();
    _scroll = scroll;
    // The slider gets the same fraction, so UpdateSnapping finds nothing to snap.
    _slider.SetFraction(_scroll);
    StartScrollAnimation(STEP_ANIMATION);
}

void ButtonList::UpdateSnapping() {
    const int k = ExtraItems();
    if (k <= 0) {
        _scroll = 0.0f;
        return;
    }
    // The slider fraction snaps to the nearest of k + 1 stops, with ties going left. For example,
    // k 4 and fraction 0.6 give x 2.4, stops 2 and 3, and target 0.5.
    const float x = float(k) * _slider.GetFraction();
    const int a = static_cast<int>(x);
    const int b = std::min(a + 1, k);
    const float target = float(x - float(a) <= float(b) - x ? a : b) / float(k);
    if (std::fabs(target - _scroll) <= 0.0001f) return;
    // The slide covers the pixel distance between the old and new scroll; for example, 0.25 to 0.5
    // with k 4 and Step 100 is 100.
    _pendingScroll = Math::round(float(k) * (target - _scroll) * float(Step()));
    _scroll = target;
    StartScrollAnimation(SNAP_ANIMATION);
}

void ButtonList::SetTabScroll(int tab, float scroll) {
    // Kept in the range 0 to 1; a negative or NaN value gives 0.
    _tabScroll[tab] = scroll >= 0.0f ? std::min(scroll, 1.0f) : 0.0f;
}

void ButtonList::ShowTab(int tab) {
    _rememberedTab = tab;
    _scroll = _tabScroll[tab];
    // A tab shows at its stored scroll at once, without a slide.
    _scrollAnimation.reset();
    _slider.SetFraction(_scroll);
}

void ButtonList::UpdateTab() {
    const int tab = GetOpenTab();
    if (tab == _rememberedTab) return;
    // The tab being left keeps its scroll for when it is opened again.
    _tabScroll[_rememberedTab] = _scroll;
    ShowTab(tab);
}

// --- messages ---

bool ButtonList::AcceptMessage(const std::string& message) {
    // "stop" is consumed with no effect; unknown messages return false for the caller to handle.
    if (message == "stop") return true;
    if (message == "left") {
        ScrollByOne(-1);
    } else if (message == "right") {
        ScrollByOne(+1);
    } else if (message == "reload data") {
        ReloadContent();
    } else {
        return false;
    }
    return true;
}

void ButtonList::ReloadContent() {
    _content.Reload(_filePattern);
    // Indices into the old lists are dropped because the reloaded lists can differ.
    _hovered = _lastHovered = _dragged = _downOver = -1;
}

// --- the pointer ---

void ButtonList::OnMove(int x, int y) {
    _previousPointer = _pointer;
    _pointer = Point(x - _origin.x, y - _origin.y);
    // The hover changes only inside the strip and while nothing is dragged, so it stays on the
    // last slot until OnLeave.
    if (IsInStrip(_pointer) && _dragged < 0) _hovered = ItemAt(_pointer);
    _isOnFishButton = false;
    if (GetOpenTab() == ShopContent::FISH && _hovered >= 0) {
        const Point slot(_pointer.x - SlotX(_hovered), _pointer.y);
        // On the fish tab the minus and plus buttons sit inside each hovered slot, so they get
        // slot-relative coordinates.
        BaseButtonManager::OnMove(slot.x, slot.y);
        _isOnFishButton = (_minusButton != nullptr && _minusButton->HitTest(slot.x, slot.y)) ||
                          (_plusButton != nullptr && _plusButton->HitTest(slot.x, slot.y));
    } else if (GetHoveredButton() != nullptr) {
        // Elsewhere, a hovered button is let go.
        BaseButtonManager::OnLeave();
    }
}

bool ButtonList::HitTest(int x, int y) {
    const Point strip(x - _origin.x, y - _origin.y);
    return IsInStrip(strip) && ItemAt(strip) >= 0;
}

void ButtonList::OnLeave() {
    _hovered = -1;
    HideDescription();
    BaseButtonManager::OnLeave();
}

void ButtonList::OnPress() {
    const int tab = GetOpenTab();
    // The fish buttons see the press first; a press taken by a button does not mark a slot.
    if (tab == ShopContent::FISH) BaseButtonManager::OnPress();
    if (_downOver < 0 && GetPressedButton() == nullptr) _downOver = _hovered;
    if (tab == ShopContent::BEAUTY) PressDecoration();
    // A fish press within MINUS_CORNER of the slot's corner is kept apart for OnRelease.
    if (tab == ShopContent::FISH && _hovered >= 0 && CornerDistance() < MINUS_CORNER) _isOnMinusCorner = true;
    HideDescription();
}

void ButtonList::PressDecoration() {
    // A press that found no decoration under it (a slot scrolled away meanwhile) takes nothing.
    if (!CHECK_AS(_downOver >= 0 && _downOver < ItemCount(), "_downOver >= 0")) return;
    const ShopItem& item = _content.GetCategory(ShopContent::BEAUTY).items[static_cast<size_t>(_downOver)];
    const int money = PlayerProgress::Money().Get();
    const bool inTutorial = PlayerProgress::InTutorial().Get();
    // In the tutorial a decoration is taken even when unaffordable. The price set below is 120 for
    // money 120 and 250 for money 300, switching at 150, where money / 3 reaches 50.
    if (money >= item.cost || inTutorial) {
        Play("beauty_take");
        _dragged = _downOver;
        if (PlayerProgress::CurrentTutorialMessage().GetOrStore(0) == 9 && inTutorial && IsReceiver("Tutorial"))
            SendMessage("Tutorial", "change arrow");
        // The tutorial's decoration is always affordable: it costs what the player has, or all
        // but 50 of it.
        if (money < item.cost) _tutorialPrice = money / 3 < 50 ? money : money - 50;
    } else {
        ShowNotEnoughMoney();
    }
}

void ButtonList::OnRelease() {
    const int tab = GetOpenTab();
    if (tab == ShopContent::FISH) BaseButtonManager::OnRelease();
    if (_isOnMinusCorner) {
        // The minus button sells; the slot under it buys nothing.
        _isOnMinusCorner = false;
        _downOver = -1;
        return;
    }
    // Only a release over the slot where the press began acts.
    if (_downOver >= 0 && _downOver == _hovered) {
        if (tab == ShopContent::COMFORT) {
            const ShopItem& item = _content.GetCategory(ShopContent::COMFORT).items[static_cast<size_t>(_downOver)];
            if (item.GetOwnedCount() == 0 && item.cost <= PlayerProgress::Money().Get())
                BuyComfort(static_cast<size_t>(_downOver));
            // Checked again after the purchase attempt, so the notice shows only when the item is
            // still unowned.
            if (item.GetOwnedCount() == 0) ShowNotEnoughMoney();
        } else if (tab == ShopContent::FISH) {
            SendMessage("New Shop", "plus");
            // A press on a fish slot sends "plus" to the shop and shows hearts at the first
            // comfort point.
            ShopTank().ShowHearts(COMFORT_POINTS[0].x, COMFORT_POINTS[0].y);
        }
    }
    _downOver = -1;
    // The slider is put back on the list's scroll after every release.
    _slider.SetFraction(_scroll);
}

void ButtonList::BuyComfort(size_t index) {
    const ShopItem& item = _content.GetCategory(ShopContent::COMFORT).items[index];
    PermanentVariableOrDef<Local, int>& spent = _content.GetSpent(ShopContent::COMFORT);
    // Spending goes up first because the comfort bar is derived from the total spent; then the
    // item becomes owned and its cost is taken from the money.
    spent.SetValue(spent.GetValue() + item.cost);
    const float indicator = _content.IndicatorFromSpent(ShopContent::COMFORT, spent.GetValue());
    _content.GetIndicator(ShopContent::COMFORT).SetValue(indicator);
    item.ownedCount->SetValue(1);
    PlayerProgress::Money().Set(PlayerProgress::Money().Get() - item.cost);

    const Point effect = GetEffectPoint();
    // The effect message is the money text with the effect point appended as ",x,y".
    SendMessage("Money effect",
        ShopMoneyText("- ", item.cost) + "," + std::to_string(effect.x) + "," + std::to_string(effect.y));
    SendMessage("lua:MoveShopPanels", "out");
    const std::string cup = _content.GetCup().GetValue();
    // Reaching 1 with no cup, or 2 with a silver cup, starts the bar's effect.
    if ((indicator >= 0.999f && cup == "None") || (indicator >= 1.999f && cup == "Silver"))
        SendMessage("ComfortIndicator", "start effect at 4.0");
    // The panels come back in 3.5 s after the purchase.
    _purchaseMessages.Add("lua:MoveShopPanels", "in", 3.5f, false);
    // The cup display stands on the tank screen only.
    if (IsReceiver("CupRenderElement")) _purchaseMessages.Add("CupRenderElement", "CheckForNewCup", 4.2f, false);
    const std::string tank = TankVariableName::CurrentTank();
    PlayerProgress::LastItemBought(tank).Set("comfort " + item.id);
    PlayerProgress::SameItemsBoughtCounter(tank).Set(1);
    // The tank has a place for the hearts of eight comfort items.
    if (CHECK_AS(index < COMFORT_POINT_COUNT, "false"))
        ShopTank().ShowHearts(COMFORT_POINTS[index].x, COMFORT_POINTS[index].y);
    SendMessage("New Shop", "CheckForDialogs");
    StoreCommitReceiver::RequestCommit("after a purchase");
}

void ButtonList::ShowNotEnoughMoney() {
    // Cleared first, so only one notice stands at a time.
    SendMessage("NotEnouthMoney", "clear children list");
    SendMessage("NotEnouthMoney", "template NotEnouthMoneyTemplate");
    SendMessage("NotEnouthMoney", "create top instance");
    Play("not_allow");
}

// --- hover, previews and the description ---

void ButtonList::ResetPreviews() {
    SendMessage("FishIndicator", "hint value add 0.0");
    SendMessage("ComfortIndicator", "hint value add 0.0");
    // The beauty bar keeps its preview while a decoration is dragged.
    if (_dragged < 0) SendMessage("BeautyIndicator", "hint value add 0.0");
}

void ButtonList::UpdateHover() {
    const int tab = GetOpenTab();
    if (_hovered == _lastHovered) {
        // On the same slot of the fish tab, the fish bar shows 0 near the minus corner and the
        // item's utility elsewhere. _hintState (1 for zero, 2 for the preview) makes each message
        // go out only when it changes.
        if (tab != ShopContent::FISH || HoveredItem() == nullptr) return;
        if (CornerDistance() < MINUS_CORNER) {
            if (_hintState == 1) return;
            SendMessage("FishIndicator", "hint value add 0.0");
            _hintState = 1;
        } else if (_hintState != 2) {
            _hintState = 2;
            SendMessage(
                "FishIndicator", Preview(_content.ItemUtility(ShopContent::FISH, static_cast<size_t>(_hovered))));
        }
        return;
    }
    _lastHovered = _hovered;
    if (_hovered >= 0) Play("over_shop_icon");
    _hintState = 0;
    // A new hover drops pending delayed resets and hides the shown description.
    _previewMessages.Clear();
    HideDescription();
    if (HoveredItem() == nullptr || _isOnFishButton) {
        // On the way to the next slot the bars keep their preview a moment.
        if (IsHeadingAlongStrip()) {
            _previewMessages.Add("FishIndicator", "hint value add 0.0", PREVIEW_RESET, false);
            _previewMessages.Add("ComfortIndicator", "hint value add 0.0", PREVIEW_RESET, false);
            if (_dragged < 0) _previewMessages.Add("BeautyIndicator", "hint value add 0.0", PREVIEW_RESET, false);
        } else {
            ResetPreviews();
        }
        return;
    }
    // When a description receiver is present, the description shows at once between two "fast"
    // messages; without one, the delay timer starts.
    if (IsReceiver("Description")) {
        SendMessage("Description", "fast");
        ShowDescription();
        SendMessage("Description", "fast");
    } else {
        _descriptionTimer = DESCRIPTION_DELAY;
    }
    SendMessage(BARS[tab], Preview(_content.ItemUtility(tab, static_cast<size_t>(_hovered))));
}

void ButtonList::ShowDescription() {
    const ShopItem* item = HoveredItem();
    if (item == nullptr || _scrollAnimation || _isOnFishButton) return;
    ShopItemPopup::Show(*item, GetOpenTab());
    // Overlay states are 0 fading in, 1 fading out, 2 shown and 3 hidden. Turning a fade-out
    // around keeps its alpha: with OVERLAY_FADE 0.5 and 0.2 left (alpha 0.4), the fade-in starts
    // at 0.3 (alpha 0.4). During the hold of a fade-out the timer becomes 0, so the overlay is
    // full at once.
    if (_overlayState == 1) {
        _overlayTimer = OVERLAY_FADE - std::min(_overlayTimer, OVERLAY_FADE);
    } else {
        _overlayTimer = OVERLAY_FADE;
    }
    _overlayState = 0;
}

void ButtonList::HideDescription() {
    if (IsReceiver("Description")) SendMessage("Description", "hide");
    _descriptionTimer = 0.0f;
    if (_overlayState == 0 || _overlayState == 2) {
        _overlayState = 1;
        // A fade-out first holds for OVERLAY_HOLD at full alpha, because alpha is clamped to 1
        // while the timer is above OVERLAY_FADE.
        _overlayTimer = OVERLAY_FADE + OVERLAY_HOLD;
    } else if (_overlayState == 1 && !IsHeadingAlongStrip()) {
        // A fade-out already running loses its hold unless the pointer is heading on to another
        // slot.
        _overlayTimer = std::min(_overlayTimer, OVERLAY_FADE);
    }
}

void ButtonList::UpdateOverlay(float dt) {
    if (_overlayState != 0 && _overlayState != 1) return;
    _overlayTimer -= dt;
    // While a fade runs, the time left is reported to ComingChanges.
    ComingChanges::Announce(_overlayTimer);
    if (_overlayTimer > 0.0f) return;
    // A finished fade-in becomes shown; a finished fade-out becomes hidden.
    _overlayState = _overlayState == 0 ? 2 : 3;
}

float ButtonList::GetOverlayAlpha() const {
    switch (_overlayState) {
        case 0:
            return Math::clamp(0.0f, 1.0f, 1.0f - _overlayTimer / OVERLAY_FADE);
        case 1:
            return Math::clamp(0.0f, 1.0f, _overlayTimer / OVERLAY_FADE);
        case 2:
            return 1.0f;
        default:
            return 0.0f;
    }
}

void ButtonList::Update(float dt) {
    _previewMessages.Update(dt);
    _purchaseMessages.Update(dt);
    if (_descriptionTimer > 0.0f) {
        _descriptionTimer -= dt;
        if (_descriptionTimer <= 0.0f) {
            _descriptionTimer = 0.0f;
            ShowDescription();
        }
    }
    if (_descriptionTimer > 0.0f) ComingChanges::Announce(_descriptionTimer);
    UpdateOverlay(dt);
    if (_scrollAnimation) {
        _scrollAnimation->Update(dt);
        if (_scrollAnimation->HasFlared()) {
            // When the slide ends, the description waits a fresh delay.
            _scrollAnimation.reset();
            _pendingScroll = 0;
            _descriptionTimer = DESCRIPTION_DELAY;
        }
    }
    UpdateHover();
    // A drag exists only on the beauty tab.
    if (GetOpenTab() != ShopContent::BEAUTY) _dragged = -1;
    BaseButtonManager::Update(dt);
    // The tab change is handled before snapping, so snapping sees the slider already set to the
    // new tab's scroll.
    UpdateTab();
    UpdateSnapping();
}

// --- drawing ---

void ButtonList::DrawSlot(int item, int x, bool lifted) {
    const int tab = GetOpenTab();
    const ShopItem& shopItem = _content.GetCategory(tab).items[static_cast<size_t>(item)];
    const UsingPointer<Texture>& background = SlotBackground();
    const Rect slot = background != NULL ? background->GetRectangle() : Rect();
    // A lifted slot is drawn 2 left and 2 down, with a half-dark shadow 1 right and 1 up, and its
    // icon shifts 4 left and 4 down.
    const int lift = lifted ? 4 : 0;
    if (background != NULL) {
        if (lifted) {
            ColorScope shade(Render::device, Color(0, 0, 0, 128));
            background->Draw(Point(x + 1, -1));
        }
        background->Draw(lifted ? Point(x - 2, 2) : Point(x, 0));
    }
    const bool isDragged = tab == ShopContent::BEAUTY && item == _dragged;
    // A dragged decoration's icon is left out of its slot.
    if (shopItem.iconTexture != NULL && !isDragged) {
        const Rect icon = shopItem.iconTexture->GetRectangle();
        shopItem.iconTexture->Draw(
            Point(x + slot.width / 2 - icon.width / 2 - lift, slot.height / 2 - icon.height / 2 + lift));
    }
    if (tab == ShopContent::COMFORT && _bought != NULL && shopItem.GetOwnedCount() > 0) _bought->Draw(Point(x - 5, -5));
    if (tab != ShopContent::FISH) return;
    {
        MatrixScope matrix(Render::device);
        Render::device.Translate(float(lifted ? x - 2 : x), float(lifted ? 2 : 0), 0.0f);
        if (_minusButton != nullptr) _minusButton->Draw();
        if (_plusButton != nullptr) _plusButton->Draw();
    }
    Render::device.SetCurrentFont("russian");
    // The owned count is printed centred at the slot's top, following the slot's lift.
    const Point count = lifted ? Point(x - 4 + slot.width / 2, 11) : Point(x + slot.width / 2, 7);
    Render::device.PrintString(count, std::to_string(shopItem.GetOwnedCount()), 1.0f, 2, false);
}

void ButtonList::Draw() {
    {
        MatrixScope matrix(Render::device);
        Render::device.Translate(float(_origin.x), float(_origin.y), 0.0f);
        if (_width > 0 && _height > 0) {
            ClipScope clip(Render::device, Rect(0, 0, _width, _height), ClipEdges{true, true, true, true});
            const int n = ItemCount();
            // The hovered slot is lifted unless a press began on another slot. It is drawn last so
            // it lies over its neighbours.
            const bool isLifted = _hovered >= 0 && _hovered < n && (_downOver < 0 || _downOver == _hovered);
            for (int i = 0; i < n; ++i) {
                const int x = SlotX(i);
                if (x >= _width) break;
                if (x <= -Step() || (isLifted && i == _hovered)) continue;
                DrawSlot(i, x, false);
            }
            if (isLifted) DrawSlot(_hovered, SlotX(_hovered), true);
        }
    }
    const float alpha = GetOverlayAlpha();
    // The circle and the character are drawn outside the strip's translation and clip, at the
    // current overlay alpha.
    if (alpha <= 0.0f) return;
    AlphaScope fade(Render::device, alpha);
    if (_circle != NULL) _circle->Draw(_circlePos);
    if (_character != NULL) _character->Draw(_characterPos);
}
