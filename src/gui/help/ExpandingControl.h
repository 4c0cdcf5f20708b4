#pragma once
#include "core/math/Point.h"
#include "core/messages/MessageReceiver.h"
#include "core/motion/FlarePosition.h"
#include "core/motion/Movers.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureMesh.h"
#include "gui/framework/FixedChildrenListControl.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/framework/input/PressCapture.h"
#include "gui/help/DirectArrow.h"
#include "gui/help/FadingState.h"
#include "gui/layout/TimedMessages.h"
#include "gui/pictures/TextureContainer.h"

#include <string>

// A hint panel that grows in along a path on "show" (its alpha and scale following two curves),
// points at something with a pulsing DirectArrow, can be dragged or picked up with the mouse,
// and hides itself after a time, on a click or on "hide"; "hide" also sends its close message
// to another receiver once the panel's hide time has passed. Registered under the name of its
// child "messageReceiver".
//
// XML, besides "position" and "children": optional "TextureContainer" (pictures at points),
// "PathMover" (points "x", "y"), "AlphaChanger" and "ScaleChanger" (keys "value": without them
// 1); "movable" ("true"), "visibleTime" (0: none), "hideByClick" ("false"); optional
// "resizeable" ("textureTopId", "textureBottomId", "height": a body of the bottom picture with
// the top picture stretched above it to the height); optional "actionsTime" ("showTime",
// "hideTime", "waitTime"; 0.5, 0.5 and 1.333 without it); optional "directArrow" (see
// DirectArrow; without it the panel points at nothing); "onClose" ("receiver", "message"),
// required; optional "pause" ("name"), told "Pause hint" on "show" and "Continue hint" when the
// panel starts to hide.
//
// Mouse input is taken only while the panel is fully shown: a press on the body picks it up
// and a move drags it, a release after a move puts it down, a release without one keeps it
// following the mouse; a press beside a movable panel hides it once it has been on screen for
// "waitTime"; with "hideByClick" the first press anywhere hides it 0.1 s later. A panel that is
// not movable (or has no body) takes neither the hover nor presses.
class ExpandingControl : public FixedChildrenListControl, public MousePosRememberer, public MessageReceiver {
public:
    ExpandingControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~ExpandingControl() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    // "show", "hide"; every other is the default's.
    void AcceptMessage(std::string message) override;

    // Whether the remembered mouse position is over the panel's body or pictures.
    bool HitTest();

    int GetState() const { return _state; }
    bool IsInDragging() const { return _press.IsHeld(); }
    const DirectArrow* GetDirectArrow() const { return _directArrow.operator->(); }

private:
    bool HasBody() const { return _topMesh != NULL && _bottomTexture != NULL; }
    // The curves' alpha, scale and path offset at the fade's progress, as drawn now.
    void GetFade(float& alpha, float& scale, FPoint& offset) const;

    TextureContainer _textures;
    PathMover _path;
    ScaleChanger _alphaChanger;
    ScaleChanger _scaleChanger;
    float _movable = 1.0f;
    float _visibleTime = 0.0f;
    bool _hideByClick = false;
    ObjectSmartPointer<TextureMesh> _topMesh;
    UsingPointer<Texture> _topTexture;
    UsingPointer<Texture> _bottomTexture;
    int _height = 0;
    float _showTime = 0.5f;
    float _hideTime = 0.5f;
    float _waitTime = 1.333f;
    ObjectSmartPointer<DirectArrow> _directArrow;
    std::string _onCloseReceiver;
    std::string _onCloseMessage;
    bool _hasPause = false;
    std::string _pauseReceiver;

    int _state = INVISIBLE_STATE;
    ObjectSmartPointer<FlarePosition> _flare;
    PressCapture _press;
    Point _dragOffset;
    Point _dragStartMousePos;
    bool _dragMoved = false;
    TimedMessages _timedMessages;
};
