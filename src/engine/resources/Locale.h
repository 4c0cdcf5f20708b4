#pragma once
#include "core/object/ObjectWeakPointer.h"
#include "engine/files/CurrentLocale.h"

#include <string>

class XmlElement;

// Puts the current locale name in place of the text parameter "[locale]" in paths and trees.
class Locale {
public:
    // Replaces, in place, every bracketed piece of text equal to parameter (such as "[locale]")
    // by value and sets changed when anything was replaced; other bracketed pieces stay. Text
    // after an inserted value is searched, the value itself never. Unbalanced brackets are
    // reported; the scan still ends.
    static void ReplaceParameter(
        std::string& text, const std::string& parameter, const std::string& value, bool& changed);

    // Puts the current locale name in place of "[locale]" in every attribute value and text of
    // the element and its descendants; a tree without "[locale]" is no error.
    static void SubstituteLocale(const ObjectWeakPointer<XmlElement>& element);

    // The tree replacement belongs to the template library of the GUI layer, above this one:
    // RegisterGuiControls installs it (TemplateLib::ReplaceTextParameterIfAny). Until then a
    // plain walk of the tree does the same for every attribute value and text.
    using TreeParameterReplacer = void (*)(
        const ObjectWeakPointer<XmlElement>& where, const std::string& what, const std::string& value);
    static void SetTreeParameterReplacer(TreeParameterReplacer replacer);
};
