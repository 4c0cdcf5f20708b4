#pragma once
#include "core/math/Point.h"
#include "core/motion/FlarePosition.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/basebuttons/BaseButtonManager.h"
#include "gui/layout/TimedMessages.h"
#include "progression/shop/ShopContent.h"

#include <memory>
#include <optional>
#include <string>

class Button;
class ButtonSet;
class SlideBar;
class XmlElement;

// The shop panel's scrolling row of item slots: the items of the open tab five at a time, the
// item under the pointer lifted, its gain previewed on the tab's indicator bar and described in
// a popup after a short pause. A click on a fish asks the panel to buy it ("plus" to "New
// Shop"); a click on comfort equipment buys it here; a press on a decoration starts dragging it
// toward the tank, which the panel hands over when the pointer leaves it. It owns the tank's
// shop content and reads it on "reload data". Messages: "left", "right" (one slot), "stop".
//
// It lives in the panel's widget list, so its positions are the panel's (y up); the slots lie
// at `x`, `y` of the panel, clipped to `width` x `height`. The minus and plus buttons of the fish
// slots are its own widgets, placed in the coordinates of the hovered slot.
class ButtonList : public BaseButtonManager {
public:
    static constexpr int GAP = 3;
    static constexpr int VISIBLE_SLOTS = 5;
    static constexpr float DESCRIPTION_DELAY = 0.13f;
    static constexpr float OVERLAY_FADE = 0.13f;
    static constexpr float OVERLAY_HOLD = 0.5f;
    static constexpr float STEP_ANIMATION = 0.2f;
    static constexpr float SNAP_ANIMATION = 0.1f;
    static constexpr float PREVIEW_RESET = 1.0f;
    static constexpr int MINUS_CORNER = 32;
    static constexpr int SIDEWAYS_PROBE = 10;

    // tabs and slider are the panel's, which holds them as long as the strip.
    ButtonList(const ObjectWeakPointer<XmlElement>& xe, ButtonSet& tabs, SlideBar& slider);
    ~ButtonList() override;

    void Draw() override;
    void Update(float dt) override;
    bool HitTest(int x, int y) override;
    void OnLeave() override;
    void OnPress() override;
    void OnRelease() override;
    void OnMove(int x, int y) override;
    bool AcceptMessage(const std::string& message) override;

    // --- what the panel uses ---
    ShopContent& GetContent() { return _content; }
    int GetOpenTab() const;
    // The item of the open tab under the pointer, -1 for none.
    int GetHovered() const { return _hovered; }
    void SetHovered(int item) { _hovered = item; }
    // The decoration being dragged out of the strip, -1 for none.
    int GetDragged() const { return _dragged; }
    void SetDragged(int item) { _dragged = item; }
    // On the screen: the middle of the hovered slot, where a payment's text rises.
    Point GetEffectPoint() const;
    // The price a tutorial decoration costs when the money is short; taking it clears it.
    std::optional<int> TakeTutorialPrice();
    // The pressed item (-1 none), for the panel's cursor.
    int GetDownOver() const { return _downOver; }
    // The panel's screen position, which the effect point adds.
    void SetScreenOrigin(const Point& origin) { _screenOrigin = origin; }

    float GetScroll() const { return _scroll; }
    float GetTabScroll(int tab) const { return _tabScroll[tab]; }
    // A stored position outside 0 .. 1 (a hand-edited save) is taken as its nearest end.
    void SetTabScroll(int tab, float scroll);
    // The tab the strip shows now, with its stored scroll position (a shop state loaded).
    void ShowTab(int tab);
    // The strip's x of slot i of the open tab (the scroll animation included).
    int SlotX(int item) const;
    bool IsScrollAnimationRunning() const { return _scrollAnimation != nullptr; }
    float GetOverlayAlpha() const;

private:
    // Items of the open tab, and how many of them lie beyond the five shown.
    int ItemCount() const;
    int ExtraItems() const { return ItemCount() - VISIBLE_SLOTS; }
    int SlotWidth() const { return _slotWidth; }
    int Step() const { return _slotWidth + GAP; }
    const ShopItem* HoveredItem() const;
    const UsingPointer<Texture>& SlotBackground() const;
    int ItemAt(const Point& strip) const;
    bool IsInStrip(const Point& strip) const;
    // Whether the pointer is moving sideways toward a point of the strip just ahead of it.
    bool IsHeadingAlongStrip() const;
    int CornerDistance() const;

    void ScrollByOne(int direction);
    void StartScrollAnimation(float time);
    void ReloadContent();

    void UpdateHover();
    void UpdateTab();
    void UpdateSnapping();
    void ResetPreviews();
    void ShowDescription();
    void HideDescription();
    void UpdateOverlay(float dt);

    void PressDecoration();
    void BuyComfort(size_t item);
    void ShowNotEnoughMoney();

    void DrawSlot(int item, int x, bool lifted);

    ButtonSet& _tabs;
    SlideBar& _slider;
    Point _origin;
    int _width = 0;
    int _height = 0;
    int _slotWidth = 0;
    float _scroll = 0.0f;
    int _pendingScroll = 0;
    std::unique_ptr<FlarePosition> _scrollAnimation;

    UsingPointer<Texture> _background, _fishBackground, _bought, _circle, _character;
    Point _circlePos, _characterPos;
    Button* _minusButton = nullptr;
    Button* _plusButton = nullptr;

    ShopContent _content;
    std::string _filePattern;

    int _hovered = -1;
    int _lastHovered = -1;
    int _dragged = -1;
    int _downOver = -1;
    float _tabScroll[ShopContent::CATEGORY_COUNT] = {0.0f, 0.0f, 0.0f};
    int _rememberedTab = 0;

    bool _isOnMinusCorner = false;
    bool _isOnFishButton = false;
    std::optional<int> _tutorialPrice;

    int _hintState = 0;
    float _descriptionTimer = 0.0f;
    // 0 fading in, 1 fading out (after a hold), 2 shown, 3 hidden.
    int _overlayState = 3;
    float _overlayTimer = 0.0f;
    Point _pointer, _previousPointer;
    Point _screenOrigin;

    // What a comfort purchase does later, and the previews' delayed reset.
    TimedMessages _purchaseMessages;
    TimedMessages _previewMessages;
};
