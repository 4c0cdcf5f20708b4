/*
 * Reads a placement mode, a nine-piece picture with fixed borders, content indents and an optional
 * extra control. On every mouse move it builds a frame around the content's bounding box and
 * places it at the mouse or at the control's position. The frame's four x and four y edges in _x
 * and _y pair with the texture coordinates in _u and _v, so Draw stretches only the middle row and
 * column of the picture. The extra control is fed input and drawn with the tooltip's screen
 * position swapped to _extraPos. Faults found while placing are reported once per text through
 * CheckOnce.
 */
#include "gui/help/ToolTipControl.h"

#include "core/math/FPoint.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/FloatRect.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/pictures/PictureLookup.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct ModeName {
    const char* name;
    int mode;
};
// Each number is cast straight to Mode, so the numbers must follow the enum's order.
const ModeName kModes[] = {
    {"mouse-moving-down-right", 0},
    {"mouse-moving-top-right", 1},
    {"parent-center-middle", 2},
    {"parent-center-bottom", 3},
    {"parent-right-top", 4},
};

// The screen's margins the mouse modes keep the frame inside.
constexpr int LEFT_EDGE = 10, RIGHT_EDGE = 790, BOTTOM_EDGE = 10, TOP_EDGE = 590;

}  // namespace

ToolTipControl::ToolTipControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : InscribableConsumer(parent, xe) {
    const ElementReader reader(xe);
    const std::string mode = reader.GetString("mode");
    // A missing or unmatched name leaves Unknown; only a given but unknown name is reported, and
    // Place then returns early.
    _mode = Mode::Unknown;
    for (const ModeName& name : kModes)
        if (mode == name.name) _mode = static_cast<Mode>(name.mode);
    if (reader.Has("mode") && _mode == Mode::Unknown) reader.ReportFault("mode", "false");

    const ElementReader texture = reader.GetChild("texture");
    _texture = LookUpTexture(texture, "textureId", texture.GetString("textureId"));
    const ElementReader indent = reader.GetChild("indent");
    _indentLeft = ReadCoordinate(indent, "left");
    _indentRight = ReadCoordinate(indent, "right");
    _indentTop = ReadCoordinate(indent, "top");
    _indentBottom = ReadCoordinate(indent, "bottom");
    const ElementReader fixed = reader.GetChild("fixed");
    _fixedLeft = ReadCoordinate(fixed, "left");
    _fixedRight = ReadCoordinate(fixed, "right");
    _fixedTop = ReadCoordinate(fixed, "top");
    _fixedBottom = ReadCoordinate(fixed, "bottom");
    // The optional "extra" element's first child element is built as a control with the tooltip as
    // its parent and kept in _extra.
    if (const ElementReader extra = reader.FindChild("extra")) {
        const ObjectWeakPointer<XmlElement> first = extra.GetElement()->GetFirstChildElement();
        if (CHECK_AS(first != NULL, "extra->GetFirstChildElement() != NULL"))
            _extra = ControlFactory::CreateControl(first, ObjectWeakPointer<Control>(this));
    }

    // An unknown picture was reported where it is named; its borders cannot be checked.
    if (_texture != NULL && fixed) {
        const Rect rect = _texture->GetRectangle();
        const int width = rect.width, height = rect.height;
        if (!(0 < _fixedLeft && _fixedLeft < width))
            fixed.ReportFault("left", "0 < _fixedLeft && _fixedLeft < textureWidth");
        if (!(0 < _fixedRight && _fixedRight < width))
            fixed.ReportFault("right", "0 < _fixedRight && _fixedRight < textureWidth");
        if (!(0 < _fixedTop && _fixedTop < height))
            fixed.ReportFault("top", "0 < _fixedTop && _fixedTop < textureHeight");
        if (!(0 < _fixedBottom && _fixedBottom < height))
            fixed.ReportFault("bottom", "0 < _fixedBottom && _fixedBottom < textureHeight");
        if (!(_fixedLeft + _fixedRight < width)) fixed.ReportFault("right", "_fixedLeft + _fixedRight < textureWidth");
        if (!(_fixedTop + _fixedBottom < height))
            fixed.ReportFault("bottom", "_fixedTop + _fixedBottom < textureHeight");
        // Skips the division for a zero-sized picture.
        if (width > 0 && height > 0) {
            // Example: a 100 by 40 picture with fixed left 10, right 20, bottom 5 and top 15 gives
            // u = 0, 0.1, 0.8, 1 and v = 0, 0.125, 0.625, 1.
            _u[0] = 0.0f;
            _u[1] = float(_fixedLeft) / float(width);
            _u[2] = 1.0f - float(_fixedRight) / float(width);
            _u[3] = 1.0f;
            _v[0] = 0.0f;
            _v[1] = float(_fixedBottom) / float(height);
            _v[2] = 1.0f - float(_fixedTop) / float(height);
            _v[3] = 1.0f;
            ASSERT(_u[0] < _u[1] && _u[1] < _u[2] && _u[2] < _u[3]);
            ASSERT(_v[0] < _v[1] && _v[1] < _v[2] && _v[2] < _v[3]);
        }
    }
    // Placed once at construction, using the in-parent position as the mouse point, so the frame
    // has edges before the first move.
    Place(GetInParentPos().x, GetInParentPos().y);
}

// Clears the extra control in the destructor body, before the base classes are destroyed.
ToolTipControl::~ToolTipControl() { _extra = nullptr; }

// Reports a failed condition only the first time its text is seen, so per-frame checks do not
// repeat the report.
bool ToolTipControl::CheckOnce(bool condition, const char* text) {
    if (condition) return true;
    if (_reported.insert(text).second) CHECK_AS(false, text);
    return false;
}

template <class Call>
void ToolTipControl::WithExtra(Call call) {
    if (_extra == NULL) return;
    // The local copy holds a reference to the extra for the whole call.
    const ObjectSmartPointer<Control> extra = _extra;
    const Point saved = _screenPos;
    // Only for the call, the tooltip's screen position becomes _extraPos; the previous one is
    // restored afterwards.
    SetScreenPos(_extraPos);
    call(*extra.operator->());
    SetScreenPos(saved);
}

// The content's points are collected with the screen position at the origin, so the bounds come
// out in content units; no points yields an empty Rect.
Rect ToolTipControl::GetContentRect() {
    std::vector<FPoint> points;
    const Point saved = _screenPos;
    SetScreenPos(Point(0, 0));
    CollectPoints(points);
    SetScreenPos(saved);
    if (!CheckOnce(points.size() != 0, "points.size() != 0")) return Rect();
    float minX = points[0].GetX(), maxX = minX, minY = points[0].GetY(), maxY = minY;
    for (const FPoint& p : points) {
        minX = std::min(minX, p.GetX());
        maxX = std::max(maxX, p.GetX());
        minY = std::min(minY, p.GetY());
        maxY = std::max(maxY, p.GetY());
    }
    // Truncates to int; content with zero width or height is reported and its size clamped to 0.
    const int left = int(minX), right = int(maxX), bottom = int(minY), top = int(maxY);
    CheckOnce(left < right, "minX < maxX");
    CheckOnce(bottom < top, "minY < maxY");
    return Rect(left, bottom, std::max(right - left, 0), std::max(top - bottom, 0));
}

void ToolTipControl::Place(int mouseX, int mouseY) {
    // The frame is the content's bounds plus the four indents, with its origin chosen below by the
    // mode.
    const Rect content = GetContentRect();
    const int drawingWidth = _indentLeft + _indentRight + content.width;
    const int drawingHeight = _indentTop + _indentBottom + content.height;
    // The parent modes stand on the position the ordinary way, not on the content's origin.
    const Point p = Control::GetScreenPos();
    int x0 = 0, y0 = 0;
    switch (_mode) {
        case Mode::MouseDownRight:
        case Mode::MouseTopRight:
            x0 = mouseX;
            // Example: a frame 200 wide at mouse x 700 would end at 900, so x0 = 790 - 200 = 590.
            if (x0 + drawingWidth > RIGHT_EDGE) {
                x0 = RIGHT_EDGE - drawingWidth;
                CheckOnce(x0 >= LEFT_EDGE, "x0 >= 10");
            }
            if (_mode == Mode::MouseDownRight) {
                // Y grows upward here, so down-right sits 30 below the mouse and flips above it
                // when it would cross the bottom margin: a height of 80 at mouseY 50 gives -60,
                // which becomes 60.
                y0 = mouseY - drawingHeight - 30;
                if (y0 < BOTTOM_EDGE) {
                    y0 = mouseY + 10;
                    CheckOnce(y0 + drawingHeight < TOP_EDGE, "y0 + drawingHeight < 590");
                }
            } else {
                // Top-right does the reverse: above the mouse first, then below it with the 30 gap
                // when it would cross the top margin.
                y0 = mouseY + 10;
                if (y0 + drawingHeight > TOP_EDGE) {
                    y0 = mouseY - drawingHeight - 30;
                    CheckOnce(y0 > BOTTOM_EDGE, "y0 > 10");
                }
            }
            break;
        case Mode::ParentCenterMiddle:
            // Centres the frame on p: a frame 200 by 80 at p = (400, 300) gives x0 = 300 and y0 =
            // 260.
            x0 = p.x - drawingWidth / 2;
            y0 = p.y - drawingHeight / 2;
            _extraPos = Point(x0 + drawingWidth / 2, y0 + _indentBottom);
            break;
        case Mode::ParentCenterBottom:
            x0 = p.x - drawingWidth / 2;
            y0 = p.y;
            // Shifted by the content's centre and origin, so the extra lines up with the content
            // rather than with the frame.
            _extraPos = Point(x0 + drawingWidth / 2 - content.width / 2 - content.x, y0 + _indentBottom);
            break;
        case Mode::ParentRightTop:
            // The frame's top-right corner sits on p.
            x0 = p.x - drawingWidth;
            y0 = p.y - drawingHeight;
            break;
        case Mode::Unknown:
            return;  // reported when it was read
    }
    CheckOnce(_fixedLeft + _fixedRight < drawingWidth, "_fixedLeft + _fixedRight < drawingWidth");
    // The x edges are the outer left, the end of the left border, the start of the right border
    // and the outer right; only the middle column grows with the content.
    _x[0] = x0;
    _x[1] = x0 + _fixedLeft;
    _x[2] = x0 + drawingWidth - _fixedRight;
    _x[3] = x0 + drawingWidth;
    CheckOnce(_x[0] < _x[1] && _x[1] < _x[2] && _x[2] < _x[3], "_x[0] < _x[1] && _x[1] < _x[2] && _x[2] < _x[3]");
    CheckOnce(_fixedBottom + _fixedTop < drawingHeight, "_fixedBottom + _fixedTop < drawingHeight");
    _y[0] = y0;
    _y[1] = y0 + _fixedBottom;
    _y[2] = y0 + drawingHeight - _fixedTop;
    _y[3] = y0 + drawingHeight;
    CheckOnce(_y[0] < _y[1] && _y[1] < _y[2] && _y[2] < _y[3], "_y[0] < _y[1] && _y[1] < _y[2] && _y[2] < _y[3]");
    // Moves the control so the content's origin lands inside the indents: bounds starting at
    // content.x = -5 still begin at x0 + indentLeft.
    SetScreenPos(Point(x0 + _indentLeft - content.x, y0 + _indentBottom - content.y));
}

void ToolTipControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    InscribableConsumer::MouseDown(event);
    WithExtra([&](Control& extra) { extra.MouseDown(event); });
}

void ToolTipControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    InscribableConsumer::MouseUp(event);
    WithExtra([&](Control& extra) { extra.MouseUp(event); });
}

void ToolTipControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    // Placement runs before the base handles the move, so the content and the extra are already at
    // the new spot when the event reaches them.
    if (const MouseMoveEvent* move = event.GetIfAlive()) Place(move->GetMousePos().x, move->GetMousePos().y);
    InscribableConsumer::MouseMove(event);
    WithExtra([&](Control& extra) { extra.MouseMove(event); });
}

void ToolTipControl::Update(float dt) {
    InscribableConsumer::Update(dt);
    WithExtra([&](Control& extra) { extra.Update(dt); });
}

void ToolTipControl::Draw() {
    if (_texture != NULL) {
        // Nine pieces, column i and row j, are drawn before the content so the content lies on top
        // of the frame.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                _texture->DrawFloatRect(FloatRect(float(_x[i]), float(_x[i + 1]), float(_y[j]), float(_y[j + 1])),
                    FloatRect(_u[i], _u[i + 1], _v[j], _v[j + 1]));
    }
    InscribableConsumer::Draw();
    // The extra is drawn last, above the frame and the content.
    WithExtra([](Control& extra) { extra.Draw(); });
}
