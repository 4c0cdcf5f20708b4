#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/PermanentGlobalLocalVariable.h"
#include "gui/framework/MouseTransparentControl.h"

// The invisible controller of the options screen. Of its duties only the window mode is here:
// while the screen is shown, the game window follows the stored "isFullScreen", which the
// panel's check box (and Alt+Enter, and maximising) change.
class OptionsDispatcherControl : public MouseTransparentControl {
public:
    OptionsDispatcherControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override;
    void Draw() override {}

private:
    ObjectSmartPointer<PermanentGlobalLocalVariable<bool>> _isFullScreen;
};
