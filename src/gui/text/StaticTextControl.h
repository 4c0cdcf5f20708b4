#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "gui/pictures/InscribableControl.h"
#include "gui/text/StaticTextDiv.h"

#include <vector>

// Rich text on a screen: one or more "div" blocks drawn one after the other from the control's
// position (each block starts where the previous one left the pen), with "valign" = "true"
// centring the whole text vertically on the position. Links in the text take the mouse; the
// boxes of the runs are the points an enclosing consumer (a tooltip) fits itself around.
//
//   <StaticTextControl valign="true">
//     <position x="400" y="300"/>
//     <div fontName="arial" align="left"><line>Coins: #local-int:Money/0#</line></div>
//   </StaticTextControl>
class StaticTextControl : public InscribableControl {
public:
    StaticTextControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float) override {}
    void AddPoints(std::vector<FPoint>& points) override;

    const std::vector<ObjectSmartPointer<StaticTextDiv>>& GetDivs() const { return _divs; }
    int GetHeight() const { return _height; }

private:
    // The pen the first block is given: the position, raised by half the text's height when
    // the text is centred on it.
    Point GetPen();

    std::vector<ObjectSmartPointer<StaticTextDiv>> _divs;
    bool _valign = false;
    int _height = 0;
};
