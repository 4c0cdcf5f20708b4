#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"

#include <string>

class XmlElement;

// A text parameter is a bracketed name such as "[name]" that fills in a copied template; an
// element parameter is an element named like "_icon_" that is replaced by a whole element.
bool IsTextParameter(const std::string& name);
bool IsElementParameter(const std::string& name);

// The program's one registry of XML templates: element trees registered under a name and
// instantiated any number of times, with their parameters filled in first.
class TemplateLib {
public:
    // Registers xe under a new name (a duplicate is reported and replaces the old element);
    // during loading each registration is one step of the load screen.
    static void AddTemplate(const std::string& templateName, const ObjectSmartPointer<XmlElement>& xe);
    static void RemoveTemplate(const std::string& templateName);
    // The shared element of a registered template, which callers never change; empty when the
    // name is not registered.
    static ObjectWeakPointer<XmlElement> GetTemplate(const std::string& templateName);

    // Reports element parameters with content and malformed text parameters in a tree about to
    // be registered; the tree is registered as it is all the same.
    static void CheckTemplate(const ObjectWeakPointer<XmlElement>& xe);
    static void CheckTextParameters(const std::string& text);

    // Replaces every run of what in text by value; a replaced value is never searched again.
    static void ReplaceInString(std::string& text, const std::string& what, const std::string& value, bool& changed);
    // Replaces what by value in every attribute value and text of the tree (the "template"
    // attribute of a "defineText" element excepted); what must occur at least once.
    static void ReplaceTextParameter(const ObjectSmartPointer<XmlElement>& where, const std::string& what,
                                     const std::string& value);
    // The same where finding no occurrence is no error, as for "[locale]".
    static void ReplaceTextParameterIfAny(const ObjectWeakPointer<XmlElement>& where, const std::string& what,
                                          const std::string& value);

    // Called once per registration; installed by the application (a load-screen step).
    static void SetLoadScreenStep(void (*step)());
};

// Registers every template of a template file: each child of the root must be a "Template" with
// a "templateName", and its first child element becomes the template.
void LoadTemplate(const std::string& fileName);
