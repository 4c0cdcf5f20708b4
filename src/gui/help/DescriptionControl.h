#pragma once
#include "core/messages/MessageReceiver.h"
#include "core/motion/FlarePosition.h"
#include "core/math/Rect.h"
#include "core/motion/Movers.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureMesh.h"
#include "gui/framework/FixedChildrenListControl.h"
#include "gui/help/FadingState.h"

#include <string>

// A panel that fades in on "show" and out on "hide": a background picture stretched to a size,
// an optional row of five rating stars under an information line, and its children on top.
// "fast" ends a fade at once. Registered under the name of its child "messageReceiver".
//
// XML: optional "AlphaChanger" (children's "value": the alpha over the fade; without it the panel
// is opaque from "show" until its fade-out has run); "resizeable" ("texture", drawn as a mesh of
// 3 x 6 cells whose middle column and fifth row stretch to "width" x "height"; "lineY"; optional
// "leftBand", the width of a band down the picture's left side, 32 without it: the line and the
// stars stand on the middle of what is right of it); "stars" ("amount" lit stars, negative for no
// row; "y"; "interval"); optional "actionsTime"
// ("showTime", "hideTime"; 0.25 each without it). The pictures "info_line", "star" and
// "star_empty" are taken by those names. The children get the mouse in every state, but are
// updated and drawn only while the panel shows.
class DescriptionControl : public FixedChildrenListControl, public MessageReceiver {
public:
    DescriptionControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~DescriptionControl() override;

    void Draw() override;
    void Update(float dt) override;

    // "show", "hide", "fast"; every other is the default's.
    void AcceptMessage(std::string message) override;

    int GetState() const { return _state; }
    // The texts and pictures the panel holds, in their order.
    using FixedChildrenListControl::GetChildren;
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    // Where the row of stars stands on the screen (the lit star's size, five of them); an empty
    // rectangle when the panel shows no row.
    Rect GetStarRow();
    // Where the information line above the stars stands; empty without a row.
    Rect GetInfoLine();
    // The alpha it draws with now (0 while invisible).
    float GetAlpha() const;

private:
    int StarRowCentre(const Point& screenPos) const;

    ScaleChanger _alphaChanger;
    ObjectSmartPointer<TextureMesh> _mesh;
    int _lineY = 0;
    int _height = 0;
    static constexpr int DEFAULT_LEFT_BAND = 32;
    int _width = 0;
    int _leftBand = DEFAULT_LEFT_BAND;
    int _starsAmount = -1;
    int _starsY = 0;
    int _starsInterval = 0;
    float _showTime = 0.25f;
    float _hideTime = 0.25f;
    UsingPointer<Texture> _infoLine;
    UsingPointer<Texture> _star;
    UsingPointer<Texture> _starEmpty;
    int _state = INVISIBLE_STATE;
    ObjectSmartPointer<FlarePosition> _flare;
    float _hideAlpha = 1.0f;
};
