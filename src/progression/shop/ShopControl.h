#pragma once
#include "core/messages/MessageReceiver.h"
#include "core/object/UsingPointer.h"
#include "core/storage/PlayerChangeListener.h"
#include "engine/textures/Texture.h"
#include "gui/basebuttons/BaseButtonManager.h"
#include "gui/framework/SafeControl.h"
#include "gui/layout/TimedMessages.h"
#include "progression/shop/ShopAdvisor.h"
#include "progression/shop/ShopTank.h"

#include <string>

class Button;
class ButtonList;
class ButtonSet;
class SlideBar;

// The shop panel of the tank screen ("New Shop"): three tabs (fish, decorations, comfort) over
// the item strip, arrows and a slider to scroll it, and the buttons to the tank choice
// ("MyTanks") and to a dive ("DiveNow"). It spends the active player's "Money" on the current
// tank: a fish is bought with a click ("plus") and sold through a confirmation dialog ("minus",
// then "minus confirmed <id>"); a decoration is handed to the tank as the pointer leaves the
// panel, paid for once the tank reports it put down (ShopOnScreen, the tank's ShopListener), and
// sold through a dialog when the player drops it on the sell basket (the tank's report, then
// "confirmed item sell" or "cancel item sell"); comfort equipment is bought by the strip. A fish
// or decoration the tank cannot make (ShopTank answers) is not paid for. Each purchase and sale
// moves the money, the category's spent sum, the item's owned count and the category's
// indicator; after a purchase the cup display checks for a cup and the advisor may comment.
//
// The open tab and each tab's scroll position are kept in the tank scene's state, through the
// variable "ShopState", on every change of player and when the panel goes.
//
//   <ShopControl background="shop_back">
//     <position x="0" y="0"/>  <messageReceiver name="New Shop"/>
//     <panel id="shop_panel" x="0" y="0"/>  <shadow id="shop_shadow" x="0" y="0"/>
//     <ButtonSet .../> <MyTanks .../> <LeftArrow .../> <RightArrow .../> <DiveNow .../>
//     <SlideBar .../> <Content ...> <MinusButton .../> <PlusButton .../> <textures .../> </Content>
//   </ShopControl>
class ShopControl : public SafeControl, public MessageReceiver, public PlayerChangeListener {
public:
    ShopControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~ShopControl() override;

    void Draw() override;
    void Update(float dt) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    bool HitTest() override;
    bool OnPress() override;
    void OnRightButtonDown() override;
    void OnRelease() override;
    void OnWheel(int direction) override;
    bool WantsActiveCursor() override;
    void OnHoverLost() override;

    void AcceptMessage(std::string message) override;
    // The item a fish wishes for (ShopOnScreen): its category and icon; false for none.
    bool ChooseWish(int& category, std::string& iconTextureId);
    // What the tank reports (ShopOnScreen): the decoration handed over stands on a valid place,
    // and is paid for; a decoration of the tank let go over the basket, whose sale is asked.
    void PayForPlacedDecoration();
    void OpenDecorationSale(const std::string& iconTextureId, const std::string& id);

    // Stores the open tab and the scroll positions into the tank scene's state, and reads them.
    void BeforePlayerChange() override;
    void AfterPlayerChange() override;

    // What tests read.
    ButtonList& GetStrip() { return *_content; }
    ButtonSet& GetTabs() { return *_buttonSet; }
    SlideBar& GetSlider() { return *_slider; }
    Button& GetLeftArrow() { return *_leftArrow; }
    Button& GetRightArrow() { return *_rightArrow; }

private:
    int OpenTab() const;
    int ItemCount(int tab) const;
    Point PanelPoint(const Point& screen);
    std::string MoneyTextAt(const char* sign, int amount, const Point& at) const;

    void BuyFish();
    void OpenFishSale();
    void ConfirmFishSale(const std::string& id);
    void ConfirmDecorationSale();
    void CancelDecorationSale();
    void HandOverDecoration();
    void HandOver(int dragged);
    void SetTab(int tab);

    // The spent sum and indicator of a category after a purchase or a sale of one of its items.
    void CountPurchase(int category, size_t item);
    void CountSale(int category, size_t item);
    void RecordPurchase(const std::string& key);

    void WatchSlider();
    void WatchTab();
    void RepeatScroll(float dt);

    BaseButtonManager _buttons;
    Button* _leftArrow = nullptr;
    Button* _rightArrow = nullptr;
    ButtonList* _content = nullptr;
    ButtonSet* _buttonSet = nullptr;
    SlideBar* _slider = nullptr;

    UsingPointer<Texture> _background, _shadow, _panel;
    Point _shadowPos, _panelPos;

    float _lastSliderValue = -1.0f;
    float _sliderAtPress = -1.0f;
    int _lastTab = -1;
    std::string _tank;
    // 0 none, 1 left, 2 right: scrolling goes on while the arrow is held.
    int _scrollDirection = 0;
    float _scrollRepeat = 0.0f;

    bool _isTabSoundArmed = false;
    bool _isCupCheckPending = true;
    int _beauty = -1;
    int _sellPrice = 0;
    // The fish whose sale dialog is open ("" none): only its confirmation sells.
    std::string _pendingFishSale;
    int _lastHovered = -1;
    std::string _rememberedCup;
    BaseButton* _lastHelpButton = nullptr;

    TimedMessages _moverMessages;
    TimedMessages _hintMessages;
    ShopAdvisor _advisor;
    // The tank scene bought items go to.
    ShopTank _scene;
};
