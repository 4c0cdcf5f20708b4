#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/text/StaticTextSpanOrLink.h"
#include "gui/text/TextFormat.h"

#include <string>

// An inline picture: "{image dy='..'}texture id{/image}". It stands on the line's bottom
// (shifted by dy), its width adds to the line's; its box is the picture's own height. Other
// attributes are ignored without a word. The picture stays in use, and so uploaded, while the
// run lives.
class StaticTextImage : public StaticTextSpanOrLink {
public:
    StaticTextImage(
        const std::string& textureId, const std::string& attributes, const ObjectSmartPointer<TextFormat>& format);

    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(Point& pen, ObjectWeakPointer<MouseMoveEvent> event, bool& over) override;
    void Measure(int& width) override { width += _width; }
    void Draw(Point& pen) override;
    void AddPoints(std::vector<FPoint>& points, Point& pen) override;

private:
    ObjectSmartPointer<TextFormat> _format;
    UsingPointer<Texture> _texture;
    int _width = 0;
    int _height = 0;
};
