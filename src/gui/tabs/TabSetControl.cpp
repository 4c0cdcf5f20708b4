/*
 * Builds the tab set from its "tabs" element and keeps the front-to-back order of tab indices in
 * _order. That order is saved and restored per player through PermanentStorage. Draw, Update and
 * the mouse handlers each walk a copy of the order. All but Update open a FrontPass, so the front
 * tab is in FRONT_STATE for the pass and back in REAR_STATE afterwards. Besides loading and
 * ResetOrder, only MouseDown changes the order: a tab behind that newly captures the press moves
 * to the front and may send the one-shot report armed through AcceptMessage.
 */
#include "gui/tabs/TabSetControl.h"

#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/HiddenUpdateScope.h"
#include "engine/render/RenderDevice.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/tabs/OneTabControl.h"

#include <iterator>
#include <set>
#include <utility>

TabSetControl::TabSetControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe), MessageReceiver(xe) {
    // This is also the key of the per-player string: a set whose receiver name is "inventory"
    // stores its order under "inventory tab order".
    _orderVariableName = _receiverName + " tab order";
    const ElementReader tabs = ElementReader(xe).GetChild("tabs");
    const std::vector<ElementReader> tabElements = tabs.GetChildren();
    // A "tabs" element with no children is reported here; with no "tabs" element at all, the count
    // check below reports instead.
    CHECK_AS(!tabElements.empty() || !tabs, "oneTabXml != NULL");
    const ObjectWeakPointer<Control> self(this);
    for (const ElementReader& tabElement : tabElements) {
        ObjectSmartPointer<Control> control =
            ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(tabElement.GetElement()), self);
        // Anything else is reported and left out: it is no tab, and no pass meets an empty place.
        if (control == NULL || !control.IsCastable<OneTabControl>()) {
            ReportContext where(
                [&tabElement] { return tabElement.DescribeLocation("the element is no OneTabControl"); });
            ReportAssertionFailed("object != NULL", __FILE__, __LINE__);
            continue;
        }
        // A tab's place in _tabs is its index in the order, so a skipped element shifts the
        // indices of the tabs after it down by one.
        _tabs.push_back(control.Cast<OneTabControl>());
    }
    _tabCount = static_cast<int>(_tabs.size());
    // With no tabs the order stays empty: the player-change methods return early, and
    // SetFrontState and the covers do nothing on an empty order.
    CHECK(_tabCount > 0);
    // Loads the current player's stored order, or the document order when none is stored or the
    // stored one is not valid.
    AfterPlayerChange();
}

TabSetControl::~TabSetControl() {
    AllowDestructor();
    // The tabs are moved out first, so _tabs is already empty while each tab is released, in
    // document order.
    std::vector<ObjectSmartPointer<OneTabControl>> tabs;
    tabs.swap(_tabs);
    for (ObjectSmartPointer<OneTabControl>& tab : tabs) tab = nullptr;
}

// Sets only the tab that is in front when the pass starts; the destructor resets whichever tab is
// in front when the pass ends.
TabSetControl::FrontPass::FrontPass(TabSetControl& set) : _set(set) { _set.SetFrontState(OneTabControl::FRONT_STATE); }

TabSetControl::FrontPass::~FrontPass() { _set.SetFrontState(OneTabControl::REAR_STATE); }

void TabSetControl::SetFrontState(int state) {
    if (!_order.empty()) Tab(_order.front()).SetTabState(state);
}

bool TabSetControl::IsOrderValid() {
    // Valid means a permutation of 0 to _tabCount-1. With 3 tabs, "2 0 1" passes; "2 0 0" has only
    // two distinct values and "1 2 3" has a largest index of 3, so both fail.
    if (static_cast<int>(_order.size()) != _tabCount) return false;
    const std::set<int> used(_order.begin(), _order.end());
    if (!CHECK(_tabCount > 0)) return used.empty();
    return static_cast<int>(used.size()) == _tabCount && *used.begin() == 0 && *used.rbegin() == _tabCount - 1;
}

void TabSetControl::ResetOrder() {
    _order.clear();
    for (int i = 0; i < _tabCount; ++i) _order.push_back(i);
    ASSERT(IsOrderValid());
}

std::string TabSetControl::OrderText() const {
    std::string text;
    // Example: the order 2, 0, 1 gives "2 0 1"; an empty order gives an empty string.
    for (int index : _order) {
        if (!text.empty()) text += ' ';
        text += std::to_string(index);
    }
    return text;
}

void TabSetControl::AfterPlayerChange() {
    if (_tabCount == 0) return;  // reported when built; there is no order to keep
    if (!PermanentStorage::IsLocalNameDefined(_orderVariableName)) {
        ResetOrder();
        return;
    }
    _order.clear();
    // The appended blank ends the last index like the others: "2 0 1" becomes "2 0 1 ", so every
    // find meets a blank and the loop stops once beginPos passes the end.
    const std::string order = PermanentStorage::GetLocalString(_orderVariableName) + " ";
    size_t beginPos = 0;
    while (beginPos < order.length()) {
        const size_t endPos = order.find(' ', beginPos);
        _order.push_back(Int::Parse(order.substr(beginPos, endPos - beginPos)));
        beginPos = endPos + 1;
    }
    // Duplicate, missing or out-of-range indices, or an order stored for a different number of
    // tabs, fall back to the document order.
    if (!IsOrderValid()) ResetOrder();
}

void TabSetControl::BeforePlayerChange() {
    if (_tabCount == 0) return;
    // A broken order is reported and replaced before it is stored, so the text written is a valid
    // order.
    if (!CHECK(IsOrderValid())) ResetOrder();
    PermanentStorage::SetLocalString(_orderVariableName, OrderText());
}

void TabSetControl::AcceptMessage(std::string message) {
    std::string rest = message;
    if (String::IsHeadCut(rest, "report tab change to ")) {
        // A receiver can be armed once until MouseDown sends the report and clears it; arming
        // again before then is reported, and the new receiver still replaces the old.
        CHECK_AS(_reportTo.empty(), "_reportTo == \"\"");
        CHECK_AS(!rest.empty(), "_reportTo != \"\"");
        _reportTo = rest;
    } else if (String::IsHeadCut(rest, "set change message ")) {
        // A receiver must be armed first; both strings are kept until a tab change uses them.
        CHECK_AS(!_reportTo.empty(), "_reportTo != \"\"");
        CHECK_AS(_changeMessage.empty(), "_changeMessage == \"\"");
        CHECK_AS(!rest.empty(), "_changeMessage != \"\"");
        _changeMessage = rest;
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

// Each pass walks a copy of the order: a tab's child may change the player, and with it the order.

bool TabSetControl::_skipCoveredPages = true;

bool TabSetControl::GetFrontCover(Rect* cover) {
    if (!_skipCoveredPages || _order.empty()) return false;
    // The front page's ground hides what lies behind only where it is drawn opaque: not under a
    // fade, nor when it adds to or darkens what is below.
    const RenderDevice& device = Render::device;
    // Example: with a global alpha of 0.5, or blending on in a mode other than BlendMode::Alpha,
    // this returns false and every page behind is drawn in full.
    if (device.GetAlpha() < 1.0f || (device.IsAlphaBlend() && device.GetBlendMode() != BlendMode::Alpha)) return false;
    return Tab(_order.front()).GetPageCover(cover);
}

// Unlike GetFrontCover, this ignores the skip switch and the render state.
bool TabSetControl::GetHidingCover(Rect* cover) { return !_order.empty() && Tab(_order.front()).GetPageCover(cover); }

void TabSetControl::Draw() {
    FrontPass front(*this);
    const std::list<int> order = _order;
    // Every ear shows; the pages behind the front page's ground would be painted over whole.
    Rect cover;
    const bool covered = GetFrontCover(&cover);
    // Back to front: with the order 2, 0, 1 the tabs draw as 1, 0, then 2, and only the last one,
    // the front tab, is drawn whole when a cover was found.
    for (auto i = order.rbegin(); i != order.rend(); ++i) {
        if (covered && std::next(i) != order.rend())
            Tab(*i).DrawOutside(cover);
        else
            Tab(*i).Draw();
    }
}

void TabSetControl::Update(float dt) {
    const std::list<int> order = _order;
    for (int index : order) {
        // What a tab behind shows is not seen: a film there keeps its time without making pictures.
        const HiddenUpdateScope hidden(index != order.front());
        Tab(index).Update(dt);
    }
}

void TabSetControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    FrontPass front(*this);
    const std::list<int> order = _order;
    // Front to back, so the front tab sees each move first.
    for (int index : order) Tab(index).MouseMove(event);
}

void TabSetControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    FrontPass front(*this);
    const std::list<int> order = _order;
    for (int index : order) Tab(index).MouseUp(event);
}

void TabSetControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    // A dead event is reported and passed to no tab.
    if (!CHECK(down != NULL)) return;
    FrontPass front(*this);
    const std::list<int> order = _order;
    for (int index : order) {
        // Only a capture made by this tab's own call counts; a capture already made by a tab in
        // front leaves this tab where it is.
        const bool wasCaptured = down->IsMouseCaptured();
        Tab(index).MouseDown(event);
        // A capture by the tab already in front keeps the order as it is.
        if (!wasCaptured && down->IsMouseCaptured() && index != _order.front()) {
            // The old front goes back to the rear state before the moved tab takes the front
            // state; FrontPass returns the new front to REAR_STATE when the pass ends. Example:
            // order 0, 1, 2 with tab 2 capturing gives 2, 0, 1.
            SetFrontState(OneTabControl::REAR_STATE);
            _order.remove(index);
            _order.push_front(index);
            SetFrontState(OneTabControl::FRONT_STATE);
            Sound::soundSystem.PlaySamplePanned("tab_change", Sound::SoundSample::NO_PAN, false);
            // Without a change message nothing is sent, and an armed receiver stays armed.
            if (!_changeMessage.empty()) {
                // Disarmed before it goes: the receiver may arm the next report at once.
                const std::string receiver = std::move(_reportTo);
                const std::string changeMessage = std::move(_changeMessage);
                // Cleared explicitly, since a moved-from string is not guaranteed to be empty.
                _reportTo.clear();
                _changeMessage.clear();
                SendMessage(receiver, changeMessage);
            }
        }
    }
}
