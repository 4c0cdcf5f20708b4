/*
 * A control that owns one FishBase and passes its own updates and drawing on to it.
 */
#include "hiddenobject/fish/SimpleFishControl.h"

#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

SimpleFishControl::SimpleFishControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), _fish(ElementReader(xe).GetChild("FishBase")) {
    // Runs in the constructor, so the fish has its waypoints before the first Update or Draw.
    _fish.Init();
}

void SimpleFishControl::Draw() {
    const Point at = GetScreenPos();
    MatrixScope matrix(Render::device);
    // The fish's coordinates are relative to the control. The translation under the matrix scope
    // puts them at the control's screen place.
    Render::device.Translate(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f);
    _fish.Draw();
}
