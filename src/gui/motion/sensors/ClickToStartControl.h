#pragma once
#include "gui/framework/MouseTransparentControl.h"

#include <string>

class ElementReader;

// What a ClickToStartControl element says: "resourceName" (the id of the string resource to
// show) and "fontName".
struct ClickToStartControlData {
    std::string resourceName;
    std::string fontName;

    static ClickToStartControlData Read(const ElementReader& reader);
};

// A line of text, typically an invitation to click, centred on the control's screen position: it
// fades in within half a second and pulses (its scale between 1.01 and 1.05, a glow added over
// it) every pi/4 seconds. It takes no mouse input. An unknown font is reported once and nothing
// is drawn.
class ClickToStartControl : public MouseTransparentControl {
public:
    ClickToStartControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;

    float GetAlpha() const { return _alpha; }
    const std::string& GetText() const { return _text; }

private:
    float _time = 0.0f;
    float _alpha = 0.0f;
    std::string _text;
    std::string _fontName;
    bool _hasFont = false;
};
