/*
 * Replaces "[locale]" with the current locale name. SubstituteLocale hands the tree to an
 * installed replacer when there is one. Otherwise it walks the tree itself, rewriting each
 * attribute and text node whose value changed as a new node.
 */
#include "engine/resources/Locale.h"

#include "core/convert/BracketScan.h"
#include "core/report/ReportError.h"
#include "core/xml/model/XmlAttribute.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/model/XmlText.h"

namespace {
// Null until SetTreeParameterReplacer is called; shared by every later SubstituteLocale call.
Locale::TreeParameterReplacer treeParameterReplacer = nullptr;
}  // namespace

void Locale::ReplaceParameter(
    std::string& text, const std::string& parameter, const std::string& value, bool& changed) {
    // A malformed path is reported and left as written (see ReplaceBracketed).
    ReplaceBracketed(text, parameter, value, changed);
}

void Locale::SetTreeParameterReplacer(TreeParameterReplacer replacer) { treeParameterReplacer = replacer; }

namespace {

// Every attribute value and text of the tree; a value is replaced only when it changed.
void ReplaceInTree(XmlElement* element, const std::string& what, const std::string& value) {
    for (XmlAttribute* attribute = element->GetFirstAttributeLinked(); !element->IsAttributeTail(attribute);) {
        // The next sibling is read first, so the walk goes on from it even after ReplaceWith swaps
        // the current node out.
        XmlAttribute* next = attribute->GetNextLinked();
        std::string text = attribute->GetValue();
        bool changed = false;
        Locale::ReplaceParameter(text, what, value, changed);
        if (changed)
            attribute->ReplaceWith(ObjectSmartPointer<XmlAttribute>(new XmlAttribute(attribute->PeekName(), text)));
        attribute = next;
    }
    for (XmlNode* node = element->GetFirstChildLinked(); !element->IsChildTail(node);) {
        XmlNode* next = node->GetNextLinked();
        // Child elements are walked recursively; nodes that are neither elements nor text are left
        // as they are.
        if (XmlElement* child = dynamic_cast<XmlElement*>(node)) {
            ReplaceInTree(child, what, value);
        } else if (XmlText* textNode = dynamic_cast<XmlText*>(node)) {
            std::string text = textNode->GetValue();
            bool changed = false;
            Locale::ReplaceParameter(text, what, value, changed);
            if (changed) node->ReplaceWith(ObjectSmartPointer<XmlNode>(new XmlText(text)));
        }
        node = next;
    }
}

}  // namespace

void Locale::SubstituteLocale(const ObjectWeakPointer<XmlElement>& element) {
    // An installed replacer does the whole job, and the built-in walk is skipped.
    if (treeParameterReplacer) {
        treeParameterReplacer(element, "[locale]", GetCurrentLocale());
        return;
    }
    XmlElement* root = XmlRaw(element);
    // An empty element pointer is reported by CHECK, and nothing is replaced.
    if (CHECK(root != NULL)) ReplaceInTree(root, "[locale]", GetCurrentLocale());
}
