/*
 * Reads the credits column from its element, or from a template it names, into entries with
 * heights, and draws them as a scrolling column. Update advances the offset by speed times dt;
 * Draw lays the entries out from the control's position, shifted by that offset, and resets the
 * offset when the column has fully passed.
 */
#include "progression/credits/CreditsControl.h"

#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/textures/Texture.h"
#include "gui/templates/TemplateLib.h"

#include <cctype>
#include <cstdlib>

namespace {

// "blank40" is a gap of 40; a name without a number after "blank" is a gap of nothing.
float GapHeight(const std::string& name) {
    // Five is the length of "blank"; atoi stops at the first non-digit, so "blank40x" is also a
    // gap of 40.
    const std::string digits = name.substr(5);
    if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits[0]))) return 0.0f;
    return static_cast<float>(std::atoi(digits.c_str()));
}

}  // namespace

CreditsControlData CreditsControlData::Read(const ElementReader& reader) {
    CreditsControlData data;
    const ElementReader text = reader.GetChild("text");
    // Without a "text" child the column is empty and moves at the default speed of 1.
    if (!text) return data;
    const float heightFactor = text.GetFloatOrDef("height", 1.0f);
    data.speed = text.GetFloatOrDef("speed", 1.0f);
    // The entries may come from a template; the factor and speed stay those of the element.
    ElementReader source = text;
    if (text.Has("resourceName")) {
        const ObjectWeakPointer<XmlElement> replacement = TemplateLib::GetTemplate(text.GetString("resourceName"));
        // The template must have all its parameters filled before its children are read as
        // entries.
        TemplateLib::CheckFullyInstantiated(replacement);
        source = ElementReader(replacement);
    }
    for (const ElementReader& child : source.GetChildren()) {
        const std::string name = child.GetName();
        CreditsEntry entry;
        // Any name starting with "blank" is a gap, whatever follows it.
        if (name.compare(0, 5, "blank") == 0) {
            entry.height = GapHeight(name);
        } else if (name == "image") {
            entry.picture = UsingPointer<Texture>(resourceManager.GetTexture(child.GetString("texture")));
            // A picture that fails to load stays in the list with height 0 and draws nothing.
            if (entry.picture != nullptr) entry.height = static_cast<float>(entry.picture->GetRectangle().height);
        } else if (name == "line") {
            entry.font = child.GetString("font");
            if (child.Has("resourceName"))
                entry.text = resourceManager.GetString(child.GetString("resourceName"));
            else if (child.GetElement()->GetFirstChildNode() != NULL)  // an empty line has no text node
                entry.text = child.GetElement()->GetText();
            // A line without a font keeps height 0, so it takes no room in the column.
            if (!entry.font.empty())
                entry.height = static_cast<float>(Render::device.GetFontHeight(entry.font)) * heightFactor;
        } else {
            // An entry of no kind takes no room and draws nothing.
            ReportContext where([&child] { return child.DescribeLocation("which is no credits entry"); });
            ReportError("Assertion failed", "false", __FILE__, __LINE__);
        }
        data.entries.push_back(entry);
    }
    return data;
}

CreditsControl::CreditsControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), _data(CreditsControlData::Read(ElementReader(xe))) {}

// Each entry's band lies above the previous one: y first drops by the entry's height, then the
// entry is drawn at that band's top edge, so the first entry sits just above the anchor. Pictures
// are centred on x = 0.
void CreditsControl::Draw() {
    float y = 0.0f;
    {
        MatrixScope matrix(Render::device);
        const Point position = GetScreenPos();
        // The offset grows with time and carries the whole column toward increasing y.
        Render::device.Translate(static_cast<float>(position.x), static_cast<float>(position.y) + _offset, 0.0f);
        for (const CreditsEntry& entry : _data.entries) {
            y -= entry.height;
            if (entry.picture != nullptr) {
                const float width = static_cast<float>(entry.picture->GetRectangle().width);
                entry.picture->DrawAt(FPoint(-width * 0.5f, y));
            } else if (!entry.text.empty()) {
                Render::device.SetCurrentFont(entry.font);
                Render::device.PrintString(0, static_cast<int>(y), entry.text, 1.0f, 2, false);
            }
        }
    }
    // The whole column has passed the anchor: start over.
    if (y + _offset > 0.0f) _offset = 0.0f;
}
