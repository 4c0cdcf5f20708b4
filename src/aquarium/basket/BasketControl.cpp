/*
 * Runs the sell basket as a control driven by mouse moves, frame updates and text messages.
 * MouseMove sets the hover and, on entering, fetches the dragged item's icon from the scene.
 * Update moves the opening toward open or closed and advances the flight. An icon moves from the
 * mouse icon to the frozen icon to the mover. "freeze" needs a mouse icon and no frozen one,
 * "unfreeze" and "play animation then" need a frozen one, and StartFlight clears the frozen icon
 * once the mover has it. Draw stacks the back, the animation frame, the front and the icon,
 * changing the order during a flight.
 */
#include "aquarium/basket/BasketControl.h"

#include "core/convert/String.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/templates/TemplateLib.h"

#include <algorithm>

namespace {

// The scene that the icon requests and the "basket out" notice go to.
const char* const kScene = "Aquarium bottom";

UsingPointer<Texture> UseTexture(const std::string& id) {
    if (id.empty()) return UsingPointer<Texture>();  // reported by the reader
    return UsingPointer<Texture>(resourceManager.GetTexture(id));
}

}  // namespace

// `_data` is declared before `_animation` and is read first; the mover is built from its placing
// data.
BasketControl::BasketControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe), _data(BasketData::Read(ElementReader(xe))),
      _animation(ElementReader(xe).FindChild("animation")) {
    _back = UseTexture(_data.backId);
    _sellFront = UseTexture(_data.sellFrontId);
    _cancelFront = UseTexture(_data.cancelFrontId);
    // The basket starts in sell mode.
    _front = _sellFront;
    _mover = ObjectSmartPointer<IntoBasketMover>(new IntoBasketMover(_data.placing));
    // The inner frames play while the basket moves; with fewer than two frames there are none,
    // and the frame shown is kept inside the animation instead.
    if (_animation.HasFrames() && _animation.GetFramesCount() < 2)
        ElementReader(xe).GetChild("animation").ReportFault("animationId", "_animation->size() >= 2");
}

// --- the mouse ---

bool BasketControl::HitTest(const Point& local) const {
    // Hits count on the opaque pixels of the closed frame or of the back, in coordinates relative
    // to the control.
    if (_animation.HasFrames()) {
        const UsingPointer<Texture> closed = _animation.GetFrame(0);
        if (closed != NULL && closed->IsOpaque(local.x, local.y)) return true;
    }
    return _back != NULL && _back->IsOpaque(local.x, local.y);
}

void BasketControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    RememberMousePos(event->GetMousePos());
    const bool was = _hovered;
    _hovered = false;
    const Point at = GetScreenPos();
    const Point local(event->GetMousePos().x - at.x, event->GetMousePos().y - at.y);
    const bool hit = HitTest(local);
    // While the mouse is captured, the basket takes the hover only if the event is still
    // unhandled. Otherwise the hover follows the hit test alone.
    if (event->IsMouseCaptured()) {
        // While an item is dragged the basket takes the hover, unless a control before it has.
        if (!event->IsMouseHandled() && hit) {
            event->SetMouseHandled();
            _hovered = true;
        }
    } else {
        _hovered = hit;
    }
    if (!was && _hovered) {
        // Coming back over the basket while an icon is frozen opens it without the sound.
        if (_frozenTexture == NULL)
            Sound::soundSystem.PlaySamplePanned("basket_open", Sound::SoundSample::NO_PAN, false);
        const std::string icon = SendMessageReply(kScene, "iconTextureId");
        // An empty reply leaves no icon, since the icon is cleared each time the mouse leaves.
        if (!icon.empty()) _iconTexture = UseTexture(icon);
    }
    if (was && !_hovered) {
        SendMessage(kScene, "basket out");
        _iconTexture = nullptr;
    }
}

// --- the frame ---

void BasketControl::Update(float dt) {
    // Example: with a time of 0.5 s and dt of 0.1 s, the opening grows by 0.2 per frame and is
    // full after five frames, clamped at 1.
    if (_hovered)
        _time = std::min(_time + dt / _data.animationTime, 1.0f);
    else if (_frozenTexture == NULL && !_mover->IsMoving())
        _time = std::max(_time - dt / _data.animationTime, 0.0f);
    // Otherwise the basket stays open while an icon waits for the sale or flies in.
    _mover->Update(dt);
    if (_help != NULL) _help->Update(dt);
}

int BasketControl::GetShownFrame() const {
    const int count = _animation.GetFramesCount();
    if (_time == 0.0f || count < 1) return 0;
    if (_time == 1.0f) return count - 1;
    // Example: with 6 frames and an opening of 0.5, int(4 × 0.5) + 1 gives frame 3. Just above 0
    // gives frame 1 and just below 1 gives frame 4, so the inner frames are 1 to 4. The clamp
    // keeps a single frame at 0.
    const int keyId = int(float(count - 2) * _time) + 1;
    return std::clamp(keyId, 0, count - 1);
}

void BasketControl::DrawIconAt(const UsingPointer<Texture>& icon, const Point& centre) {
    const Rect size = icon->GetRectangle();
    // Centred by integer halving of the icon's size.
    icon->Draw(Point(centre.x - size.width / 2, centre.y - size.height / 2));
}

void BasketControl::Draw() {
    const Point at = GetScreenPos();
    if (_back != NULL) _back->Draw(at);
    UsingPointer<Texture> frame;
    if (_animation.HasFrames()) frame = _animation.GetFrame(GetShownFrame());
    const Point frameAt = at + _data.animationOffset;
    if (_mover->IsMoving()) {
        if (frame != NULL) frame->Draw(frameAt);
        // Past the rim the picture is inside the basket, behind its front.
        const bool inside = _mover->GetTime() > _mover->GetRange();
        if (inside) _mover->Draw(at);
        if (_front != NULL) _front->Draw(at);
        if (!inside) _mover->Draw(at);
    } else {
        // At rest the frame sits over the front, and the icon sits on top. A frozen icon is drawn
        // in place of the one following the mouse.
        if (_front != NULL) _front->Draw(at);
        if (frame != NULL) frame->Draw(frameAt);
        if (_frozenTexture != NULL)
            DrawIconAt(_frozenTexture, _frozenPoint);
        else if (_iconTexture != NULL)
            DrawIconAt(_iconTexture, GetMousePos());
    }
    if (_help != NULL) _help->Draw();
}

// --- messages ---

void BasketControl::AcceptMessage(std::string message) {
    // With the prefix cut off, the rest of the message names the mode.
    if (String::IsHeadCut(message, "mode ")) {
        if (message == "sell")
            _front = _sellFront;
        else if (message == "cancel")
            _front = _cancelFront;
        else
            ASSERT(false);
    } else if (message == "freeze") {
        ASSERT(_iconTexture != NULL);
        ASSERT(_frozenTexture == NULL);
        // The icon stays at the mouse position where it was frozen, and no icon follows the mouse
        // any more.
        _frozenTexture = _iconTexture;
        _frozenPoint = GetMousePos();
        _iconTexture = nullptr;
    } else if (message == "unfreeze") {
        ASSERT(_frozenTexture != NULL);
        _frozenTexture = nullptr;
    } else if (message == "play animation then") {
        StartFlight();
    } else if (String::IsHeadCut(message, "show help ")) {
        // A rest of "cancel" picks the cancel help; any other rest picks the sell help.
        ShowHelp(message == "cancel" ? _data.cancelHelpTemplate : _data.sellHelpTemplate);
    } else if (message == "hide help") {
        _help = nullptr;
    } else {
        // Any other message goes to the base receiver.
        MessageReceiver::AcceptMessage(message);
    }
}

// The frozen icon flies in from where it was let go. Without one there is nothing to fly: the
// confirmation is reported and the basket goes on as it was.
void BasketControl::StartFlight() {
    if (!CHECK(_frozenTexture != NULL)) return;
    const Rect size = _frozenTexture->GetRectangle();
    const Point at = GetScreenPos();
    // The icon's top-left, relative to the control. Example: a drop at (300, 200), an icon of
    // 40×20 and the control at (250, 150) give (30, 40).
    const FPoint start(_frozenPoint.x - size.width / 2 - at.x, _frozenPoint.y - size.height / 2 - at.y);
    _mover->Start(_frozenTexture, start, "null", "null");
    _frozenTexture = nullptr;
}

void BasketControl::ShowHelp(const std::string& templateName) {
    const ObjectWeakPointer<XmlElement> element = TemplateLib::GetTemplate(templateName);
    // The old help is dropped first, so a failed lookup leaves no help shown.
    _help = nullptr;
    if (element == NULL) return;  // reported by the template library
    TemplateLib::CheckFullyInstantiated(element);
    // The help control is created as a child of the basket.
    _help = ControlFactory::CreateControl(element, ObjectWeakPointer<Control>(this));
}
