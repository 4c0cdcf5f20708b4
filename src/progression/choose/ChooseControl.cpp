/*
 * Builds the tank-choosing screen from XML and runs it. Items are created once, in XML order, and
 * their starting state comes from the stored player progress: the current tank, the unlocked tanks
 * and the cups. Each frame the screen updates the items, draws them by depth and sends the mouse
 * to the topmost item under it. _activeItem links input and animation. A click or an incoming
 * message makes an item active, and input is ignored while it is set. Update clears it once the
 * item stops being busy and turns the item's last message into a message for the receiver.
 */
#include "progression/choose/ChooseControl.h"

#include "aquarium/comfort/TankVariableName.h"
#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/String.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/window/ComingChanges.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/templates/TemplateLib.h"
#include "progression/choose/ChooseControlBook.h"
#include "progression/choose/ChooseControlCasset.h"
#include "progression/choose/ChooseControlCup.h"
#include "progression/choose/ChooseControlStatic.h"

#include <algorithm>

namespace {

// Prefix of an item message that goes to the receiver unchanged once the prefix is cut off.
const char* const kWantToSend = "want to send:";

bool IsCupValue(const std::string& cup) { return cup == "Gold" || cup == "Silver" || cup == "None"; }

}  // namespace

ChooseControl::ChooseControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe), MessageReceiver(xe),
      ChooseControlContextHelp(ObjectWeakPointer<Control>(this), ElementReader(xe).GetChild("times")) {
    const ElementReader reader(xe);
    _receiver = reader.GetString("reciver");
    _background = UsingPointer<Texture>(resourceManager.GetTexture(reader.GetChild("texture").GetString("textureId")));
    // Created before the items because books and cups receive it as the view drawn inside an
    // opened cover; without a "child" element they get an empty pointer.
    if (const ElementReader child = reader.FindChild("child")) {
        const std::vector<ElementReader> children = child.GetChildren();
        if (!children.empty()) {
            _embedded = ControlFactory::CreateControl(
                ObjectWeakPointer<XmlElement>(children.front().GetElement()), ObjectWeakPointer<Control>(this));
        }
    }
    ReadItems(reader.GetChild("items"));
}

ChooseControl::~ChooseControl() {
    _hoveredItem = nullptr;
    _activeItem = nullptr;
    SetHelp(Point(), "");
}

void ChooseControl::ReadItems(const ElementReader& items) {
    // Set by AddBook for the one book of the current tank; the check after the loop fails when no
    // book matches, and AddBook's own check fails on a second match.
    bool firstBook = false;
    // Order matters: a cup's first show parks only the books read before it, and a current-tank
    // book read after that cup takes _activeItem from it.
    for (const ElementReader& item : items.GetChildren()) {
        const std::string name = item.GetName();
        if (name == "bookItem") {
            AddBook(item, firstBook);
        } else if (name == "staticItem") {
            _items.emplace_back(new ChooseControlStatic(item));
        } else if (name == "cupItem") {
            AddCup(item);
        } else if (name == "cassetItem") {
            _items.emplace_back(new ChooseControlCasset(item));
            _cassettes.push_back(_items.back().get());
        } else {
            item.ReportFault("", "false");
        }
    }
    CHECK_AS(firstBook, "firstBook");
}

void ChooseControl::AddBook(const ElementReader& item, bool& firstBook) {
    const std::string currentTank = TankVariableName::CurrentTank();
    CHECK_AS(currentTank == "1" || currentTank == "2" || currentTank == "3",
        "currentTank == \"1\" || currentTank == \"2\" || currentTank == \"3\"");
    const std::string tank = item.GetString("tank");
    // Tank "1" is always open; "2" and "3" only when the stored flag says so, and a missing flag
    // is stored as false.
    const bool unlocked = tank == "1" || (tank == "2" && PlayerProgress::TankUnlocked("2").GetOrStore(false)) ||
                          (tank == "3" && PlayerProgress::TankUnlocked("3").GetOrStore(false));
    ChooseControlBook* book = new ChooseControlBook(item, _embedded, unlocked);
    _items.emplace_back(book);
    // The current tank's book gets "Undo", so the screen opens on that book flying back into place
    // as the active item; every other book rests closed.
    if (tank != currentTank) {
        book->AcceptMessage("Stand by");
    } else {
        CHECK_AS(!firstBook, "!firstBook");
        firstBook = true;
        _activeItem = book;
        book->AcceptMessage("Undo");
    }
    _books.push_back(book);
}

void ChooseControl::AddCup(const ElementReader& item) {
    // The mega cup gets no embedded control, takes the stored MegaCupShowed flag (stored as false
    // when missing) and is kept for "show mega cup".
    if (item.GetBoolOrDef("mega", false)) {
        _items.emplace_back(new ChooseControlCup(
            item, ObjectWeakPointer<Control>(), PlayerProgress::MegaCupShowed().GetOrStore(false)));
        _megaCup = _items.back().get();
        return;
    }
    const std::string tank = item.GetString("tank");
    const std::string type = item.GetString("type");
    const std::string cup = PlayerProgress::Cup(tank).GetOrStore("None");
    const std::string lastCup = PlayerProgress::CupLastShow(tank).GetOrStore("None");
    CHECK_AS(IsCupValue(cup), "cup == \"Gold\" || cup == \"Silver\" || cup == \"None\"");
    CHECK_AS(IsCupValue(lastCup), "lastCup == \"Gold\" || lastCup == \"Silver\" || lastCup == \"None\"");
    // Silver shows for either cup and plays its first show when nothing was shown yet; Gold shows
    // only for a gold cup and plays its first show unless gold was last shown. Example: cup
    // "Gold", lastCup "Silver" gives a plain Silver item and a first show for Gold.
    bool shown = false, firstShow = false;
    if (type == "Silver") {
        if (cup != "None") (lastCup == "None" ? firstShow : shown) = true;
    } else if (type == "Gold") {
        if (cup == "Gold") (lastCup != "Gold" ? firstShow : shown) = true;
    } else {
        item.ReportFault("type", "false");
    }
    ChooseControlCup* item_ = new ChooseControlCup(item, _embedded, shown);
    _items.emplace_back(item_);
    if (!firstShow) return;
    // Storing the cup makes the next visit show it plainly. A later cup item of the same tank then
    // reads the new value: with cup "Gold" and lastCup "None", a Silver item read first gets the
    // first show and the Gold item after it is only shown.
    PlayerProgress::CupLastShow(tank).Set(cup);
    // The first show takes the stage: every book read so far is parked, the cup becomes active and
    // the rays fade out until "cup at the position".
    for (ChooseControlItem* book : _books) book->AcceptMessage("Stand by");
    item_->AcceptMessage("First Show");
    _activeItem = item_;
    SendMessage("post:RaysAlphaChanger", "change alpha to 0.0");
    Sound::soundSystem.SetLowVolumeTime(13.0f, 0.3f);
}

void ChooseControl::AcceptMessage(std::string message) {
    std::string rest = message;
    // Items receive the command in XML order; the first whose message becomes "Ok" turns active
    // and the items after it never receive the command.
    if (String::IsHeadCut(rest, "From movie ")) {
        for (const std::unique_ptr<ChooseControlItem>& item : _items) {
            item->AcceptMessage(rest);
            if (item->GetMessage() == "Ok") {
                _activeItem = item.get();
                break;
            }
        }
        for (ChooseControlItem* book : _books) book->AcceptMessage("Stand by");
        Sound::soundSystem.StopSample("book_fly_in");
    } else if (message.compare(0, 10, "try unlock") == 0) {
        CHECK_AS(_activeItem == nullptr, "_activeItem == NULL");
        for (ChooseControlItem* book : _books) {
            book->AcceptMessage("TryUnlock");
            if (book->GetMessage() == "unlocking") _activeItem = book;
        }
    } else if (message == "show mega cup") {
        if (_megaCup != nullptr) {
            _megaCup->AcceptMessage("First Show");
            _activeItem = _megaCup;
        }
    } else if (String::IsHeadCut(rest, "showtemplate ")) {
        const ObjectWeakPointer<XmlElement> shared = TemplateLib::GetTemplate(rest);
        // The old template is dropped even when the name finds none, in which case nothing is
        // shown; time and alpha restart for the fade-in.
        _templateControl = nullptr;
        if (XmlRaw(shared) != nullptr)
            _templateControl = ControlFactory::CreateControl(shared, ObjectWeakPointer<Control>(this));
        _templateAlpha = 0.0f;
        _templateTime = 0.0f;
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

// Turns the last message of an item whose animation ended into receiver messages; "unlocking…"
// needs no answer, and any other unknown text fails the check.
void ChooseControl::Report(const std::string& message) {
    std::string rest = message;
    if (String::IsHeadCut(rest, kWantToSend)) {
        SendMessage(_receiver, rest);
    } else if (message == "book at the position") {
        SendMessage(_receiver, "book finished");
    } else if (message == "lock book move finished 2") {
        SendMessage(_receiver, "unlock click 2");
    } else if (message == "lock book move finished 3") {
        SendMessage(_receiver, "unlock click 3");
    } else if (message == "cup at the position") {
        SendMessage(_receiver, "cup finished");
        // Rays dimmed by a cup's first show return once the cup has arrived.
        SendMessage("RaysAlphaChanger", "change alpha to 1.0");
    } else if (String::IsHeadCut(rest, "unlocked ")) {
        SendMessage(_receiver, "book unlocked " + rest);
    } else if (message.compare(0, 9, "unlocking") != 0) {
        CHECK_AS(false, "false");
    }
}

void ChooseControl::Update(float dt) {
    ChooseControlContextHelp::Update(dt);
    if (_embedded != nullptr) _embedded->Update(dt);
    for (const std::unique_ptr<ChooseControlItem>& item : _items) item->Update(dt);
    // The active item is cleared before Report so input works again at once; an empty message ends
    // the animation without a report.
    if (_activeItem != nullptr && !_activeItem->IsBusy()) {
        const std::string message = _activeItem->GetMessage();
        _activeItem = nullptr;
        if (!message.empty()) Report(message);
    }
    if (_templateControl != nullptr) {
        const ObjectSmartPointer<Control> shown = _templateControl;
        shown->Update(dt);
        _templateTime += dt;
        // Shown, the template holds until it fades out.
        if (_templateTime <= 6.0f) ComingChanges::Announce(6.0f - _templateTime);
        // Alpha rises by dt during the first second (about 1 at t = 1) and holds until 6 s. After
        // that it falls by dt, and the control is released at zero, so the overlay lasts about 7
        // seconds.
        if (_templateTime <= 1.0f && _templateAlpha < 1.0f) {
            _templateAlpha += dt;
        } else if (_templateTime > 6.0f) {
            if (_templateAlpha > 0.0f) _templateAlpha -= dt;
            if (_templateAlpha <= 0.0f) _templateControl = nullptr;
        }
    }
}

void ChooseControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    // A click while the template is held starts its fade-out at once.
    if (_templateControl != nullptr && _templateTime < 6.0f) _templateTime = 6.0f;
    // Clicks are ignored during an item's animation, off the items, or when another control
    // captured the mouse.
    if (_activeItem != nullptr || _hoveredItem == nullptr || event->IsMouseCaptured()) return;
    _activeItem = _hoveredItem;
    _activeItem->OnClick();
    std::string message = _activeItem->GetMessage();
    // An item with an empty message stays active until Update finds it idle; a message, when there
    // is one, dims the rays and must carry the send prefix.
    if (message.empty()) return;
    SendMessage("RaysAlphaChanger", "change alpha to 0.0");
    if (!CHECK_AS(String::IsHeadCut(message, kWantToSend), "false")) return;
    SendMessage(_receiver, message);
}

void ChooseControl::MouseUp(ObjectWeakPointer<MouseUpEvent>) {}

void ChooseControl::PassOn(ChooseControlItem* item) {
    std::string message = item->GetMessage();
    // Called right after an enter or leave, so the message the item set there is the one passed
    // on, to the sender too.
    if (!String::IsHeadCut(message, "pse:")) return;
    for (const std::unique_ptr<ChooseControlItem>& each : _items) each->AcceptMessage(message);
}

void ChooseControl::LeaveHovered() {
    ChooseControlItem* left = _hoveredItem;
    _hoveredItem = nullptr;
    left->OnMouseLeave();
    PassOn(left);
    SetHelp(GetMousePos(), "");
}

void ChooseControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    // A control above already took the mouse, so the hovered item loses hover even though the rest
    // of the input is skipped.
    if (event->IsMouseHandled() && _hoveredItem != nullptr) LeaveHovered();
    if (event->IsMouseCaptured() || event->IsMouseHandled() || _activeItem != nullptr) return;
    RememberMousePos(event->GetMousePos());
    const Point p = event->GetMousePos();
    // _items keeps the order of the last Draw, highest depth first, and Draw paints from the back,
    // so the first hit here is the item drawn on top.
    for (const std::unique_ptr<ChooseControlItem>& each : _items) {
        ChooseControlItem* item = each.get();
        if (!item->HitTest(p.x, p.y)) continue;
        if (item != _hoveredItem) {
            if (_hoveredItem != nullptr) {
                _hoveredItem->OnMouseLeave();
                PassOn(_hoveredItem);
            }
            _hoveredItem = item;
            item->OnMouseEnter();
            PassOn(item);
            // The old help is cleared before the new item's template is set.
            SetHelp(p, "");
            SetHelp(p, item->GetToolTipTemplate());
        }
        event->SetMouseHandled();
        if (item->IsClickable()) event->RequestPressedCursor();
        ChooseControlContextHelp::OnMouseMove(event);
        return;
    }
    if (_hoveredItem != nullptr) LeaveHovered();
}

void ChooseControl::Draw() {
    // Depth changes while books fly, hence the sort every frame. The stable sort keeps equal-depth
    // items in their previous order, so the earlier one is drawn later and is hit-tested first.
    std::stable_sort(_items.begin(), _items.end(),
        [](const std::unique_ptr<ChooseControlItem>& a, const std::unique_ptr<ChooseControlItem>& b) {
            return a->GetDepth() > b->GetDepth();
        });
    if (_background != nullptr) _background->Draw(GetScreenPos());
    for (auto item = _items.rbegin(); item != _items.rend(); ++item) (*item)->Draw();
    // Tooltips stay hidden while an item animates.
    if (_activeItem == nullptr) ChooseControlContextHelp::Draw();
    if (_templateControl != nullptr && _templateAlpha > 0.0f) {
        const ObjectSmartPointer<Control> shown = _templateControl;
        AlphaScope alpha(Render::device, _templateAlpha);
        shown->Draw();
    }
}
