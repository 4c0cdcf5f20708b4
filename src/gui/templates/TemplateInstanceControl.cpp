/*
 * Builds the control's one child from a named template when the control is constructed. Without
 * "changes" the child is built from the shared element; with them, from a copy with the changes
 * applied. Either way the tree is checked for leftover parameters first.
 */
#include "gui/templates/TemplateInstanceControl.h"

#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "gui/templates/TemplateLib.h"
#include "gui/templates/BuildNesting.h"

TemplateInstanceControl::TemplateInstanceControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SingleChildControl(parent, xe) {
    const ElementReader reader(xe);
    const ElementReader base = reader.GetChild("base");
    // Without a name there is nothing to build; the reader has said where it is missing.
    if (!base.Has("templateName")) {
        // Asking for the missing attribute makes the reader report it. This is skipped when there
        // is no base element at all.
        if (base) base.GetString("templateName");
        return;
    }
    const std::string templateName = base.GetString("templateName");
    const BuildNesting nesting("template " + templateName, base);
    // When the nesting guard fails, the control is left without a child.
    if (!nesting) return;
    const ElementReader changes = reader.FindChild("changes");
    if (!changes) {
        // The shared element is built from unchanged and never copied. GetTemplate also falls back
        // to texts and strings of that name.
        const ObjectWeakPointer<XmlElement> shared = TemplateLib::GetTemplate(templateName);
        TemplateLib::CheckFullyInstantiated(shared);
        SetChild(shared);
        return;
    }
    // Changes are applied to a private copy, so the registered template keeps its parameters for
    // other instances.
    const ObjectSmartPointer<XmlElement> copy = TemplateLib::CopyTemplate(templateName, true);
    TemplateLib::ApplyChanges(ObjectWeakPointer<XmlElement>(changes.GetElement()), copy);
    TemplateLib::CheckFullyInstantiated(ObjectWeakPointer<XmlElement>(copy));
    SetChild(ObjectWeakPointer<XmlElement>(copy));
}
