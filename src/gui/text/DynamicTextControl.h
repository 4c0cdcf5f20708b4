#pragma once
#include "core/motion/FlarePosition.h"
#include "core/motion/Movers.h"
#include "core/object/ObjectSmartPointer.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>
#include <vector>

// A few plain lines, centred under the control's position, that come on once and go: after
// "pause" seconds they fade in over "start" seconds while flying in along "moveIn", growing by
// "showScaleSpline" and turning by "showAngleSpline" about their middle; they stay "idle"
// seconds; they fade out over "finish" seconds, shrinking by "hideScaleSpline" and turning by
// "hideAngleSpline"; then nothing is drawn. With an "alphaSpline" they follow that one curve
// over "time" seconds instead (its alpha and the show scale) and stay as it ends.
//
//   <DynamicTextControl pause="1" start="0.5" idle="2" finish="0.5">
//     <position x="400" y="300"/>
//     <showScaleSpline><key value="3"/><key value="1"/></showScaleSpline>
//     <div fontName="arial"><line>Level one</line><line resourceName="GetReady"/></div>
//   </DynamicTextControl>
//
// A frame counts at most 0.1 s; a phase that ends inside a frame starts the next one on the
// next frame.
class DynamicTextControl : public MouseTransparentControl {
public:
    DynamicTextControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;

private:
    // The lines, one font height apart downwards from the pen, each centred on its point.
    void DrawLines();
    // The lines turned by angle degrees about the middle between the first and the last, at
    // scale s.
    void DrawTurned(float s, float angle);

    ObjectSmartPointer<FlarePosition> _start;
    ObjectSmartPointer<FlarePosition> _idle;
    ObjectSmartPointer<FlarePosition> _finish;
    std::string _fontName;
    std::vector<std::string> _lineTexts;
    ScaleChanger _showScale;
    ScaleChanger _hideScale;
    AngleChanger _showAngle;
    AngleChanger _hideAngle;
    PathMover _moveIn;
    ScaleChanger _alpha;
    float _pause = 0.0f;
    ObjectSmartPointer<FlarePosition> _time;
    int _fontHeight = 0;
};
