#pragma once
#include "gui/framework/MouseTransparentControl.h"

// The two places in the statistics panel's template where the statistics control's row layers
// are drawn: the inner marker also fixes the panel's coordinates (it stores its screen position
// in "temp:StatisticsInnerPosX" and "temp:StatisticsInnerPosY" when it is built).
class StatisticsInnerControl : public MouseTransparentControl {
public:
    StatisticsInnerControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float) override {}
};

class StatisticsOuterControl : public MouseTransparentControl {
public:
    using MouseTransparentControl::MouseTransparentControl;

    void Draw() override;
    void Update(float) override {}
};
