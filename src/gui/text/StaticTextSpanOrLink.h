#pragma once
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/object/Interface.h"
#include "core/object/ObjectWeakPointer.h"

#include <map>
#include <string>
#include <vector>

class MouseDownEvent;
class MouseMoveEvent;
class MouseUpEvent;

// One run of a rich-text line: plain or styled text, a link, or an inline picture. A line lays
// its runs out with a pen (logical screen units, y up) that each run moves by its width.
//
// Every pass over a line first measures all its runs and then uses each exactly once: Draw and
// AddPoints move the pen right after their work, MouseMove moves it left before its work (the
// mouse visits the runs from the last to the first).
class StaticTextSpanOrLink : public Interface {
public:
    virtual void MouseDown(ObjectWeakPointer<MouseDownEvent> event) = 0;
    virtual void MouseUp(ObjectWeakPointer<MouseUpEvent> event) = 0;
    // over: whether the mouse is over this run.
    virtual void MouseMove(Point& pen, ObjectWeakPointer<MouseMoveEvent> event, bool& over) = 0;
    // Adds the run's width.
    virtual void Measure(int& width) = 0;
    virtual void Draw(Point& pen) = 0;
    // Appends the four corners of the run's box.
    virtual void AddPoints(std::vector<FPoint>& points, Point& pen) = 0;

    // The attributes of a tag: each one blank, a name, "=", a value in apostrophes or double
    // quotes (no escapes). A malformed text is reported and read up to the fault; a repeated
    // name is reported and its last value kept.
    static std::map<std::string, std::string> ParseAttributes(const std::string& attributes);

protected:
    // A run's text must not be empty and must hold no control characters (bytes 128 to 255 are
    // UTF-8 and pass).
    explicit StaticTextSpanOrLink(const std::string& text);
};
