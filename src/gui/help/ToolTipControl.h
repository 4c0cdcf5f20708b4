#pragma once
#include "core/math/Point.h"
#include "core/math/Rect.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/pictures/InscribableConsumer.h"

#include <set>
#include <string>

// A panel whose background is one picture stretched as a nine-slice frame around its content:
// the texts (InscribableControls) built anywhere inside it. It measures them, grows the frame
// around them and places itself next to the mouse or at a point of its parent, the attribute
// "mode" says which:
//
//   "mouse-moving-down-right"  the frame's top edge 30 below the mouse, its left edge at the mouse;
//                              above the mouse (10 up) when it would reach below y 10
//   "mouse-moving-top-right"   the frame's bottom edge 10 above the mouse; below it (30 down) when
//                              it would reach above y 590
//   "parent-center-middle"     centred on the control's own screen position
//   "parent-center-bottom"     centred above it
//   "parent-right-top"         its top-right corner on it
//
// Both mouse modes keep the frame's right edge at x 790 or left of it. The control's screen
// position is the one the ordinary way (its "position" plus the parent's), so as the root of a
// context-help template it stands relative to the help client; its children are laid out from
// the content's origin instead.
//
// XML: "mode"; "texture" ("textureId"); "indent" and "fixed" (int "left", "right", "top",
// "bottom": the free space around the content, and the picture's borders that are not
// stretched); optional "extra", whose first child element is built with the tooltip as parent and
// drawn at a point of the frame (the two "parent-center" modes set it). The panel is placed when
// it is built and at every mouse move.
//
// Every check is reported (once for each tooltip) and the panel goes on with what it computed.
// Content without a point (no text, or texts that have gone since) is reported once and measured
// as an empty box at the origin.
class ToolTipControl : public InscribableConsumer {
public:
    ToolTipControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~ToolTipControl() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;
    // The origin of the content, not the control's own place.
    Point GetScreenPos() override { return _screenPos; }

    // The content's box in tooltip units (the least and greatest coordinates of its points,
    // truncated toward zero).
    Rect GetContentRect();
    // Computes the grid and the origins for the mouse at (mouseX, mouseY).
    void Place(int mouseX, int mouseY);

    // The frame's columns and rows on the screen, as the last placement set them.
    const int* GetColumns() const { return _x; }
    const int* GetRows() const { return _y; }
    Point GetExtraPos() const { return _extraPos; }

private:
    enum class Mode { MouseDownRight, MouseTopRight, ParentCenterMiddle, ParentCenterBottom, ParentRightTop, Unknown };

    // Reports a failed check once for this tooltip (placements repeat at every move).
    bool CheckOnce(bool condition, const char* text);
    // Runs one call of the extra control with its own origin.
    template <class Call>
    void WithExtra(Call call);
    // The content's origin is every child's screen position: a change drops the kept ones.
    void SetScreenPos(const Point& p) {
        _screenPos = p;
        PositionsChanged();
    }

    Mode _mode = Mode::Unknown;
    UsingPointer<Texture> _texture;
    int _indentLeft = 0, _indentRight = 0, _indentTop = 0, _indentBottom = 0;
    int _fixedLeft = 0, _fixedRight = 0, _fixedTop = 0, _fixedBottom = 0;
    ObjectSmartPointer<Control> _extra;
    float _u[4] = {};
    float _v[4] = {};
    int _x[4] = {};
    int _y[4] = {};
    Point _screenPos;
    Point _extraPos;
    std::set<std::string> _reported;
};
