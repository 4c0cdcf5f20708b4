/*
 * Builds an inline picture run from a texture id and its attribute text, and places it for the
 * three pen passes. Draw and AddPoints start at the run's left edge and move the pen right by the
 * picture's width; MouseMove walks the runs right to left, so it first moves the pen left by that
 * width and then tests the box.
 */
#include "gui/text/StaticTextImage.h"

#include "core/convert/Int.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/input/MouseMoveEvent.h"

StaticTextImage::StaticTextImage(
    const std::string& textureId, const std::string& attributes, const ObjectSmartPointer<TextFormat>& format)
    : StaticTextSpanOrLink(textureId), _format(format) {
    // Only "dy" is read; _format is rebound to the result of ChangeDy, and the format passed in is
    // not reassigned.
    const std::map<std::string, std::string> map = ParseAttributes(attributes);
    auto dy = map.find("dy");
    if (dy != map.end()) _format = _format->ChangeDy(Int::Parse(dy->second));
    // An unknown id is reported by the resource manager; the run then stays empty.
    _texture = resourceManager.GetTexture(textureId);
    // Without a texture the width and height stay 0, so the run takes no room and the mouse test x
    // <= mouse.x < x + 0 can never hold.
    if (_texture != NULL) {
        const Rect r = _texture->GetRectangle();
        _width = r.width;
        _height = r.height;
    }
}

void StaticTextImage::Draw(Point& pen) {
    if (_texture != NULL) _texture->Draw(Point(pen.x, pen.y + _format->GetDy()));
    pen.x += _width;
}

void StaticTextImage::MouseMove(Point& pen, ObjectWeakPointer<MouseMoveEvent> event, bool& over) {
    pen.x -= _width;
    // The box starts one pixel above the shifted pen, as a span's does; e.g. pen.y 100, dy 4 and
    // height 20 test rows 103 to 122.
    const int x = pen.x, y = pen.y + _format->GetDy() - 1;
    const Point& mouse = event->GetMousePos();
    over = x <= mouse.x && mouse.x < x + _width && y <= mouse.y && mouse.y < y + _height;
}

void StaticTextImage::AddPoints(std::vector<FPoint>& points, Point& pen) {
    const float x = float(pen.x), y = float(pen.y + _format->GetDy());
    const float w = float(_width), h = float(_height);
    // Corners in the order top left, top right, bottom left, bottom right, with the shifted pen as
    // the top left.
    points.insert(points.end(), {FPoint(x, y), FPoint(x + w, y), FPoint(x, y + h), FPoint(x + w, y + h)});
    pen.x += _width;
}
