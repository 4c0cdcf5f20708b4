#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"

#include <string>
#include <vector>

class Text;
class XmlElement;

// A text parameter is a bracketed name such as "[name]" that fills in a copied template; an
// element parameter is an element named like "_icon_" that is replaced by a whole element.
bool IsTextParameter(const std::string& name);
bool IsElementParameter(const std::string& name);

// The program's one registry of XML templates: element trees registered under a name and
// instantiated any number of times, with their parameters filled in first. A name that is no
// template is looked up among the texts and then the strings of the resource manager, turned
// into a "div" text element, so every place that takes a template name takes a text name too.
class TemplateLib {
public:
    // --- the registry ---
    // Registers xe under a new name (a duplicate is reported and replaces the old element);
    // during loading each registration is one step of the load screen.
    static void AddTemplate(const std::string& templateName, const ObjectSmartPointer<XmlElement>& xe);
    // A name that is not registered is reported and changes nothing.
    static void RemoveTemplate(const std::string& templateName);
    // What a definition that registered element removes when it goes: the name only while it
    // still holds that element. A screen that follows one with a template of the same name has
    // registered its own meanwhile, and the old screen must not take it away.
    static void RemoveTemplate(const std::string& templateName, const ObjectWeakPointer<XmlElement>& element);
    // Whether the name is registered (texts and strings do not count).
    static bool HasTemplate(const std::string& templateName);
    // Every registered name, in order.
    static std::vector<std::string> GetTemplateNames();

    // --- lookups ---
    // The SHARED element of a name, which callers build from or copy but never change: the
    // registered template, else the element made from the text or string of that name (made
    // once and kept by the resource manager). A name that is nothing reports the missing
    // string and gives a "div" whose one "line" holds the empty text.
    static ObjectWeakPointer<XmlElement> GetTemplate(const std::string& templateName);
    // A fresh deep copy the caller owns and may fill in; texts are converted anew. A name that is
    // nothing gives an empty pointer when mustExist is false; when it is true it is reported
    // ("Template X not found") and gives the "div" with the empty "line".
    static ObjectSmartPointer<XmlElement> CopyTemplate(const std::string& templateName, bool mustExist);
    // The "div" form of a text: "fontName" and "heightScale" from its first line (when that
    // line names a font), and a "line" holding the text of each line.
    static ObjectSmartPointer<XmlElement> TextToTemplateXml(const Text& text);

    // --- checks ---
    // Reports element parameters with content and malformed text parameters in a tree about to
    // be registered; the tree is registered as it is all the same.
    static void CheckTemplate(const ObjectWeakPointer<XmlElement>& xe);
    static void CheckTextParameters(const std::string& text);
    // Run on every tree just before controls or definitions are built from it: a parameter left
    // over (any but "[frameId]", which texture-set animations fill per frame; and the "template"
    // of a "defineText", which names a nested template's own parameter) writes the tree to
    // "not-fully-instantiated.xml" in the working folder and reports. The caller builds anyway.
    static void CheckFullyInstantiated(const ObjectWeakPointer<XmlElement>& xe);

    // --- parameters ---
    // Replaces every run of what in text by value; a replaced value is never searched again.
    static void ReplaceInString(std::string& text, const std::string& what, const std::string& value, bool& changed);
    // Replaces what by value in every attribute value and text of the tree (the "template"
    // attribute of a "defineText" element excepted); what must occur at least once.
    static void ReplaceTextParameter(
        const ObjectSmartPointer<XmlElement>& where, const std::string& what, const std::string& value);
    // The same where finding no occurrence is no error, as for "[locale]".
    static void ReplaceTextParameterIfAny(
        const ObjectWeakPointer<XmlElement>& where, const std::string& what, const std::string& value);
    // Each element named what (an element parameter) becomes its own deep copy of content; the
    // copies are not searched. A missing content is reported and leaves the placeholders.
    static void ReplaceElementParameter(const ObjectSmartPointer<XmlElement>& where, const std::string& what,
        const ObjectWeakPointer<XmlElement>& content);
    // Each element named what goes, with its content.
    static void RemoveElementParameter(const ObjectSmartPointer<XmlElement>& where, const std::string& what);
    // Applies a "changes" element to target: its attributes n = v fill "[n]", then its children
    // "defineText", "defineElement" and nested "changes" in order. An empty changes does nothing.
    static void ApplyChanges(
        const ObjectWeakPointer<XmlElement>& changes, const ObjectSmartPointer<XmlElement>& target);
    // The message "defineText [parameter] value" with the prefix cut off: fills the parameter
    // of target with the value (which may be empty or hold blanks). A malformed message is
    // reported and changes nothing; the answer says whether it was well formed.
    static bool ApplyDefineTextMessage(const ObjectSmartPointer<XmlElement>& target, const std::string& rest);

    // Called once per registration; installed by the application (a load-screen step).
    static void SetLoadScreenStep(void (*step)());
};

// Registers every template of a template file: each child of the root must be a "Template" with
// a "templateName", and its first child element becomes the template.
void LoadTemplate(const std::string& fileName);
