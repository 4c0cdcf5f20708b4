/*
 * Shows one tooltip control at a time for the tank choice screen, building it from a named shared
 * template whenever SetHelp changes the name. Update counts how long the mouse has been still and
 * how long it has been since a shown tooltip was replaced. The tooltip starts once the stillness
 * reaches the initial time, or at once within the reshow time, and then keeps running. Draw fades
 * it in at _speed times its running time.
 */
#include "progression/choose/ChooseControlContextHelp.h"

#include "core/report/ReportError.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/window/ComingChanges.h"
#include "gui/framework/Control.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/help/HelpTimes.h"
#include "gui/templates/TemplateLib.h"

ChooseControlContextHelp::ChooseControlContextHelp(const ObjectWeakPointer<Control>& owner, const ElementReader& times)
    : _owner(owner), _times(new HelpTimes(times)) {}

ChooseControlContextHelp::~ChooseControlContextHelp() = default;

void ChooseControlContextHelp::SetHelp(const Point& position, const std::string& templateName) {
    _mousePos = position;
    _previousTemplateName = _templateName;
    _templateName = templateName;
    // Leaving a tooltip that had already shown opens the reshow window for the next one.
    if (!_previousTemplateName.empty() && _time > 0.0f) _timeSinceReplace = 0.0f;
    // The same name keeps the built tooltip, but _time is reset below, so its fade starts again;
    // an unknown template leaves no tooltip.
    if (!_templateName.empty() && _templateName != _previousTemplateName) {
        const ObjectWeakPointer<XmlElement> shared = TemplateLib::GetTemplate(_templateName);
        TemplateLib::CheckFullyInstantiated(shared);
        _toolTip = nullptr;
        if (XmlRaw(shared) != nullptr) _toolTip = ControlFactory::CreateControl(shared, _owner);
    } else if (_templateName.empty()) {
        _toolTip = nullptr;
    }
    _time = 0.0f;
}

void ChooseControlContextHelp::OnMouseMove(const ObjectWeakPointer<MouseMoveEvent>& event) {
    // Only a real change of position restarts the still time, so repeated events at one point keep
    // counting.
    if (event->GetMousePos() != _mousePos) {
        _stillTime = 0.0f;
        _mousePos = event->GetMousePos();
    }
    if (_toolTip != nullptr) {
        const ObjectSmartPointer<Control> toolTip = _toolTip;
        toolTip->MouseMove(event);
    }
}

void ChooseControlContextHelp::Update(float dt) {
    CHECK_AS(dt > 0.0f, "dt > 0.0f");
    _timeSinceReplace += dt;
    _stillTime += dt;
    if (_toolTip == nullptr) return;
    // Before the tooltip shows, the remaining wait is announced.
    if (!(_time > 0.0f)) ComingChanges::Announce(_times->initialTime - _stillTime);
    // Once _time is positive, the tooltip keeps updating whatever the mouse does, until SetHelp
    // resets _time.
    if (_stillTime >= _times->initialTime || _timeSinceReplace <= _times->reshowTime || _time > 0.0f) {
        const ObjectSmartPointer<Control> toolTip = _toolTip;
        toolTip->Update(dt);
        _time += dt;
        CHECK_AS(_time > 0.0f, "_time > 0.0f");
    }
}

void ChooseControlContextHelp::Draw() {
    if (_toolTip == nullptr || !(_time > 0.0f)) return;
    CHECK_AS(_speed > 0, "_speed > 0");
    const ObjectSmartPointer<Control> toolTip = _toolTip;
    // With _speed at 6, the tooltip is fully opaque after a sixth of a second; at a _time of 0.05
    // the alpha is 0.3.
    const float alpha = _speed * _time;
    if (alpha >= 1.0f) {
        toolTip->Draw();
        return;
    }
    AlphaScope fade(Render::device, alpha);
    toolTip->Draw();
}
