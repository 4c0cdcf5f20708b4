/*
 * Builds the welcome panel's text from its XML element and the current mode, then draws it. The
 * constructor reads the two font names, the title position and the description rectangle. It
 * fetches the title text named by the mode's look and the description the mode gives for the
 * current location. It wraps that description, centred, inside the rectangle. Draw shifts the
 * render matrix to the control's screen position, so both pieces are placed relative to the panel.
 */
#include "hiddenobject/welcome/InfoPanelControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/modes/ModeRules.h"

InfoPanelControl::InfoPanelControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
    const ElementReader reader(xe);
    _titleFont = reader.GetString("titleFont");
    _descFont = reader.GetString("descFont");
    const ElementReader rect = reader.GetChild("descRect");
    const int x = ReadCoordinate(rect, "x");
    const int y = ReadCoordinate(rect, "y");
    const int width = rect.GetSize("width");
    const int height = rect.GetSize("height");
    if (const ElementReader title = reader.GetChild("titlePos")) _titlePos = title.GetPoint();

    const ModeRules* rules = ModeRules::OfCurrentMode();
    // With no mode rules the title stays empty, and the description below also falls back to an
    // empty string.
    if (CHECK_AS(rules != nullptr, "false")) _title = resourceManager.GetString(rules->GetLook().titleText);
    Locations* locations = Locations::GetInstance();
    const std::string description = rules != nullptr && CHECK_AS(locations != nullptr, "Locations::GetInstance()")
                                        ? rules->GetDescription(locations->GetCurrentLocation())
                                        : std::string();
    // _descFont must already be read here, since the wrapped text is built with it.
    _description = WrappedText(description, x, y, width, height, _descFont);
    _description.SetAlignment(WrappedText::ALIGN_CENTRE);
}

void InfoPanelControl::Draw() {
    RenderDevice& device = Render::device;
    const Point at = GetScreenPos();
    MatrixScope matrix(device);
    // Shifting by the control's screen position is what makes _titlePos and the description
    // rectangle panel coordinates rather than screen ones.
    device.Translate(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f);
    device.SetCurrentFont(_titleFont);
    device.PrintString(_titlePos, _title, 1.0f, 2, true);
    _description.Draw(1.0f, 0.0f, 0.0f);
}
