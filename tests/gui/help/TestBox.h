#pragma once
// A text stand-in for the help tests: an inscribable control whose content covers the box from
// ("x1", "y1") to ("x2", "y2") (floats) relative to its screen position. Registered as "TestBox"
// by RegisterTestBox.
#include "core/math/FPoint.h"
#include "core/xml/ElementReader.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/pictures/InscribableControl.h"

#include <vector>

class TestBox : public InscribableControl {
public:
    TestBox(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : InscribableControl(parent, xe) {
        const ElementReader reader(xe);
        _x1 = reader.GetFloat("x1");
        _y1 = reader.GetFloat("y1");
        _x2 = reader.GetFloat("x2");
        _y2 = reader.GetFloat("y2");
    }
    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent>) override {}
    void Draw() override {}
    void Update(float) override {}
    void AddPoints(std::vector<FPoint>& points) override {
        const Point p = GetScreenPos();
        points.push_back(FPoint(float(p.x) + _x1, float(p.y) + _y1));
        points.push_back(FPoint(float(p.x) + _x2, float(p.y) + _y2));
    }

private:
    float _x1 = 0, _y1 = 0, _x2 = 0, _y2 = 0;
};

inline void RegisterTestBox() {
    if (!ControlFactory::IsRegistered("TestBox"))
        ControlFactory::RegisterControl("TestBox", ControlFactory::Create<TestBox>);
}
