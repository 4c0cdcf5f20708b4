#pragma once

// The template definitions ("Template", "AbstractTemplateCollection", "FinalTemplateCollection")
// and the template-built children ("MutableChildrenListControl", "TemplateInstanceControl",
// "XmlFileControl"), registered with the control factory.
void RegisterTemplateControls();
