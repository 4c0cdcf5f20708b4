#pragma once
#include "core/math/Point.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"

#include <memory>
#include <string>

class Control;
class ElementReader;
class HelpTimes;
class MouseMoveEvent;

// The tooltips of the tank choice screen's items. A tooltip shows once the mouse has rested
// `initial` seconds on items and fades in over a sixth of a second; when the mouse moves on to
// another item within `reshow` seconds of a shown tooltip, the next one shows at once.
class ChooseControlContextHelp {
public:
    // owner: the parent of the tooltips; times: the element "times" ("initial", "reshow").
    ChooseControlContextHelp(const ObjectWeakPointer<Control>& owner, const ElementReader& times);
    virtual ~ChooseControlContextHelp();
    ChooseControlContextHelp(const ChooseControlContextHelp&) = delete;
    ChooseControlContextHelp& operator=(const ChooseControlContextHelp&) = delete;

    // Builds the shared template of that name as the tooltip; an empty name takes it away.
    void SetHelp(const Point& position, const std::string& templateName);
    void OnMouseMove(const ObjectWeakPointer<MouseMoveEvent>& event);
    void Update(float dt);
    void Draw();

    // What tests read.
    bool HasToolTip() const { return _toolTip != nullptr; }
    float GetToolTipTime() const { return _time; }

private:
    ObjectSmartPointer<Control> _toolTip;
    ObjectWeakPointer<Control> _owner;
    ObjectSmartPointer<HelpTimes> _times;
    std::string _templateName;
    std::string _previousTemplateName;
    Point _mousePos;
    float _time = 0.0f;
    float _speed = 6.0f;
    float _timeSinceReplace = 1000.0f;
    float _stillTime = 0.0f;
};
