#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

// The frame rate for developers: the number of frames drawn in the last whole second, printed
// right-aligned at the control's position while a global bool variable is true. Empty during the
// first second; the update that closes a second counts for the next one.
class FpsControl : public MouseTransparentControl {
public:
    FpsControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;

    const std::string& GetText() const { return _text; }

private:
    ObjectSmartPointer<PermanentVariableOrDef<Global, bool>> _isVisible;
    std::string _fontName;
    std::string _text;
    int _frameCount = 0;
    float _thisSecondTime = 0.0f;
};
