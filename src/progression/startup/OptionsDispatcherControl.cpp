#include "progression/startup/OptionsDispatcherControl.h"

#include "core/report/ReportError.h"
#include "engine/window/Window.h"

OptionsDispatcherControl::OptionsDispatcherControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), _isFullScreen(new PermanentGlobalLocalVariable<bool>("isFullScreen")) {}

void OptionsDispatcherControl::Update(float) {
    Window* window = Window::Current();
    if (!window) return;
    const bool wanted = _isFullScreen->GetValue();
    if (wanted == window->IsFullscreen()) return;
    if (wanted) {
        window->SwitchToFullscreen();
        ASSERT(window->IsFullscreen());
    } else {
        window->SwitchToWindowed();
        ASSERT(!window->IsFullscreen());
    }
}
