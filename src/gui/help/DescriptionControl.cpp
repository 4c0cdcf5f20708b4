/*
 * Builds a fading description panel from XML and runs its show and hide fades. AcceptMessage moves
 * _state between invisible, showing, visible and hiding and starts a timer of _showTime or
 * _hideTime. Update advances that timer and settles the state once it has run out. GetAlpha maps
 * the timer's position through the AlphaChanger curve. Draw paints the mesh, the information line,
 * five star slots and the children; GetStarRow and GetInfoLine give the same placement as
 * rectangles.
 */
#include "gui/help/DescriptionControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/help/FadeTimer.h"
#include "gui/help/NamedPicture.h"
#include "gui/pictures/PictureLookup.h"

#include <algorithm>

namespace {

// FindChild lets the child be missing, where the GetChild calls used for required parts do not.
ObjectWeakPointer<XmlElement> OptionalChild(const ObjectWeakPointer<XmlElement>& xe, const char* name) {
    return ObjectWeakPointer<XmlElement>(ElementReader(xe).FindChild(name).GetElement());
}

float Clamp01(float value) { return std::min(std::max(value, 0.0f), 1.0f); }

}  // namespace

DescriptionControl::DescriptionControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe), MessageReceiver(xe), _alphaChanger(OptionalChild(xe, "AlphaChanger")) {
    const ElementReader reader(xe);
    const ElementReader resizeable = reader.GetChild("resizeable");
    const ObjectSmartPointer<Texture> background =
        LookUpTexture(resizeable, "texture", resizeable.GetString("texture"));
    _lineY = ReadCoordinate(resizeable, "lineY");
    _height = resizeable.GetSize("height");
    _width = resizeable.GetSize("width");
    // Frame pictures with a band down their left side centre the row right of it; a picture
    // framed alike on both sides says 0.
    _leftBand = resizeable.Has("leftBand") ? resizeable.GetIntInRange("leftBand", 0, _width) : DEFAULT_LEFT_BAND;
    const ElementReader stars = reader.GetChild("stars");
    _starsAmount = stars.GetInt("amount");
    _starsY = ReadCoordinate(stars, "y");
    _starsInterval = ReadCoordinate(stars, "interval");
    if (const ElementReader times = reader.FindChild("actionsTime")) {
        _showTime = times.GetFloat("showTime");
        _hideTime = times.GetFloat("hideTime");
    }
    _infoLine = LookUpNamedPicture(reader, "info_line");
    _star = LookUpNamedPicture(reader, "star");
    _starEmpty = LookUpNamedPicture(reader, "star_empty");

    // Without a background there is no mesh and Draw skips it; the line, the stars and the
    // children still draw.
    if (background == NULL) return;
    // The outer columns and the first four rows and the last keep the picture's size; the middle
    // column and the fifth row stretch.
    _mesh = ObjectSmartPointer<TextureMesh>(new TextureMesh(UsingPointer<Texture>(background), 3, 6, 1.0f, 1.0f));
    // The first inner grid point is taken as one cell's size. For a 20 x 20 cell, width 300 and
    // height 200, the x lines fall at 0, 20, 280, 300 and the y lines at 0, 20, 40, 60, 80, 180,
    // 200.
    const FPoint cell = _mesh->GetGridPoint(1, 1);
    const float cw = cell.GetX(), ch = cell.GetY();
    const float xs[4] = {0.0f, cw, float(_width) - cw, float(_width)};
    const float ys[7] = {0.0f, ch, 2 * ch, 3 * ch, 4 * ch, float(_height) - ch, float(_height)};
    for (int i = 0; i <= 3; ++i)
        for (int j = 0; j <= 6; ++j) _mesh->GetPosition(i, j) = FPoint(xs[i], ys[j]);
}

DescriptionControl::~DescriptionControl() = default;

void DescriptionControl::AcceptMessage(std::string message) {
    if (message == "show") {
        ASSERT(_state == INVISIBLE_STATE);
        _state = SHOWING_STATE;
        _flare = NewFadeTimer(_showTime);
    } else if (message == "fast") {
        // Ends a running fade without touching _flare; in a settled state it does nothing.
        if (_state == SHOWING_STATE) _state = VISIBLE_STATE;
        if (_state == HIDING_STATE) _state = INVISIBLE_STATE;
    } else if (message == "hide") {
        if (_state == HIDING_STATE) return;
        // The fade-out starts from the alpha reached, not from full opacity.
        if (_state == SHOWING_STATE) {
            // If the curve gives 0.4 at the timer's current position, the fade-out runs from 0.4
            // down to 0.
            _hideAlpha = Clamp01(_alphaChanger.GetValue(_flare != NULL ? _flare->GetPosition() : 1.0f));
        } else {
            // An invisible panel still goes through a hide at alpha 0 and ends invisible after
            // _hideTime.
            _hideAlpha = _state == INVISIBLE_STATE ? 0.0f : 1.0f;
        }
        _state = HIDING_STATE;
        _flare = NewFadeTimer(_hideTime);
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

void DescriptionControl::Update(float dt) {
    if (_state == INVISIBLE_STATE) return;
    if (_flare != NULL) {
        _flare->Update(dt);
        if (_flare->HasFlared()) {
            // A finished timer settles only the two fading states; in the visible state it changes
            // nothing.
            if (_state == SHOWING_STATE) _state = VISIBLE_STATE;
            if (_state == HIDING_STATE) _state = INVISIBLE_STATE;
        }
    }
    FixedChildrenListControl::Update(dt);
}

// Integer halves: screen x 100, width 300 and band 32 give 100 + 32 + 134 = 266; with band 0 the
// centre would be 250.
int DescriptionControl::StarRowCentre(const Point& screenPos) const {
    // The row and its line keep clear of the card's left band.
    return screenPos.x + _leftBand + (_width - _leftBand) / 2;
}

Rect DescriptionControl::GetStarRow() {
    if (_starsAmount < 0 || _star == NULL) return Rect();
    const Point p = GetScreenPos();
    const int w = _star->GetRectangle().width;
    // Five slots one interval apart span four intervals plus one star: centre 266, interval 40 and
    // star width 24 give left 174 and width 184.
    const int left = StarRowCentre(p) - 2 * _starsInterval - w / 2;
    return Rect(left, p.y + _starsY, 4 * _starsInterval + w, _star->GetRectangle().height);
}

Rect DescriptionControl::GetInfoLine() {
    if (_starsAmount < 0 || _infoLine == NULL) return Rect();
    const Point p = GetScreenPos();
    const Rect line = _infoLine->GetRectangle();
    return Rect(StarRowCentre(p) - line.width / 2, p.y + _lineY, line.width, line.height);
}

float DescriptionControl::GetAlpha() const {
    const float t = _flare != NULL ? _flare->GetPosition() : 1.0f;
    switch (_state) {
        case SHOWING_STATE:
            return Clamp01(_alphaChanger.GetValue(t));
        case VISIBLE_STATE:
            return 1.0f;
        // The show curve runs backwards, scaled by the alpha the hide started from: with
        // _hideAlpha 0.4 and the curve at 0.5, the panel draws at 0.2.
        case HIDING_STATE:
            return Clamp01(_alphaChanger.GetValue(1.0f - t)) * _hideAlpha;
        default:
            return 0.0f;
    }
}

void DescriptionControl::Draw() {
    if (_state == INVISIBLE_STATE) return;
    if (!CHECK_AS(
            _state == SHOWING_STATE || _state == VISIBLE_STATE || _state == HIDING_STATE, "_state == INVISIBLE_STATE"))
        return;
    RenderDevice& device = Render::device;
    // One alpha scope covers the mesh, the line, the stars and the children.
    AlphaScope alpha(device, GetAlpha());
    const Point p = GetScreenPos();
    if (_mesh != NULL) {
        MatrixScope matrix(device);
        device.Translate(float(p.x), float(p.y), 0.0f);
        _mesh->Draw();
    }
    if (_starsAmount >= 0) {
        const int cx = StarRowCentre(p);
        if (_infoLine != NULL) _infoLine->Draw(Point(cx - _infoLine->GetRectangle().width / 2, p.y + _lineY));
        // Both kinds stand where a lit star would: the unlit picture is centred by the lit one's width.
        const int w = _star != NULL ? _star->GetRectangle().width : 0;
        // There are always five slots: an amount of 7 lights all five and 0 leaves five unlit.
        // Slot k stands (k - 3) intervals from the centre, so slot 3 is centred on it.
        for (int k = 1; k <= 5; ++k) {
            const UsingPointer<Texture>& picture = k <= _starsAmount ? _star : _starEmpty;
            if (picture != NULL) picture->Draw(Point(cx + (k - 3) * _starsInterval - w / 2, p.y + _starsY));
        }
    }
    FixedChildrenListControl::Draw();
}
