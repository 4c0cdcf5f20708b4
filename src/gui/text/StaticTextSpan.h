#pragma once
#include "core/math/Color.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/ReadVariable.h"
#include "gui/text/StaticTextSpanOrLink.h"
#include "gui/text/TextFormat.h"

#include <string>
#include <vector>

// A run of text in one format and colour. The tag "{span ...}" may change the font
// ("fontName"), its scale ("fontScale"), the vertical shift ("dy") and the colour ("color",
// "#RRGGBB" or "#RRGGBBAA"); plain text is a span without attributes.
//
// References between hash signs are replaced by the current value of a variable:
// "#active-player-name#", "#local-int:key#", "#local-int:key/default#", and the same with
// "local-string". The text and its width are composed again only in a frame in which one of the
// variables changed, so a change shows in the next frame.
class StaticTextSpan : public StaticTextSpanOrLink {
public:
    StaticTextSpan(
        const std::string& text, const std::string& attributes, const ObjectSmartPointer<TextFormat>& format);

    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(Point& pen, ObjectWeakPointer<MouseMoveEvent> event, bool& over) override;
    void Measure(int& width) override;
    void Draw(Point& pen) override;
    void AddPoints(std::vector<FPoint>& points, Point& pen) override;

    // The text and width of the last measure.
    const std::string& GetText() const { return _text; }
    int GetWidth() const { return _width; }
    const ObjectSmartPointer<TextFormat>& GetFormat() const { return _format; }
    const Color& GetColor() const { return _color; }

private:
    // Cuts the text into literal pieces and references, each one variable, in order. A "#"
    // without its closing "#" is reported and the rest of the text is taken literally.
    void ExpandVariables(const std::string& text);
    // One variable for the reference between two hash signs; an unknown kind is reported and
    // adds nothing.
    void CreateVariable(const std::string& reference);

    bool _isDrawReady = false;
    std::string _text;
    int _width = 0;
    ObjectSmartPointer<TextFormat> _format;
    std::vector<ObjectSmartPointer<ReadVariable<std::string>>> _variables;
    Color _color;
};
