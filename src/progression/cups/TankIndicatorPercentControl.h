#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "gui/pictures/InscribableControl.h"

#include <string>

// The three indicators of a tank as per cent of the stage the tank works on (Silver before its
// first cup, Gold after): comfort, beauty and fish, one line each from the top, right-aligned at
// the control's position; orange at 0, white on the way, green when the stage is complete.
//
//   <TankIndicatorPercentControl vspace="-20" vstart="0" tankId="2">   tankId: the current tank when absent
//     <position x="760" y="520"/>
//     <fonts white="arial"/>
//   </TankIndicatorPercentControl>
class TankIndicatorPercentControl : public InscribableControl {
public:
    TankIndicatorPercentControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent>) override {}
    void Draw() override;
    void Update(float) override {}
    void AddPoints(std::vector<FPoint>& points) override;

    // The number a value shows for the cup, and its colour (ARGB).
    static int ShownPercent(float value, const std::string& cup);
    static unsigned int PercentColor(int percent);

private:
    ObjectSmartPointer<PermanentVariableOrDef<Local, float>> _fish;
    ObjectSmartPointer<PermanentVariableOrDef<Local, float>> _beauty;
    ObjectSmartPointer<PermanentVariableOrDef<Local, float>> _comfort;
    ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>> _cup;
    std::string _font;
    int _vspace = 0;
    int _vstart = 0;
};
