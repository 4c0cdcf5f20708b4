/*
 * Keeps named XML templates in a process-wide map and rewrites bracketed text parameters inside
 * element trees. LoadTemplate reads a file whose children each carry a templateName and a body
 * element; each body becomes a new element, is checked, stored by AddTemplate, and the optional
 * load-screen step runs after each addition. ReplaceInTree substitutes one "[name]" parameter
 * through attributes and text nodes by putting new nodes in place of changed ones. Element
 * parameters are names bounded by single underscores and must be empty.
 */
#include "gui/TemplateLib.h"

#include "core/convert/BracketScan.h"
#include "core/report/ReportError.h"
#include "core/xml/XmlAttribute.h"
#include "core/xml/XmlComment.h"
#include "core/xml/XmlDocumentRead.h"
#include "core/xml/XmlElement.h"
#include "core/xml/XmlPointers.h"
#include "core/xml/XmlText.h"

#include <map>

namespace {

// Function-level static, built on first use; the map holds owning pointers, while GetTemplate
// hands out only weak ones.
std::map<std::string, ObjectSmartPointer<XmlElement>>& AllTemplates() {
    static std::map<std::string, ObjectSmartPointer<XmlElement>> allTemplates;
    return allTemplates;
}

// Null until SetLoadScreenStep; AddTemplate calls it after every template it stores.
void (*loadScreenStep)() = nullptr;

// Walks the tree from element in document order; returns whether something was replaced.
bool ReplaceInTree(XmlElement* element, const std::string& what, const std::string& value) {
    bool isChanged = false;
    // A nested template's own parameter name must survive the outer replacement.
    const bool keepTemplate = element->PeekName() == "defineText";
    // The successor is fetched before ReplaceWith, so the walk continues from the old neighbour
    // whatever happens to the replaced attribute's links.
    for (XmlAttribute* attribute = element->GetFirstAttributeLinked(); !element->IsAttributeTail(attribute);) {
        XmlAttribute* next = attribute->GetNextLinked();
        // Only the "template" attribute of a defineText element is spared; its other attributes
        // and its children are still rewritten.
        if (!(keepTemplate && attribute->PeekName() == "template")) {
            std::string text = attribute->GetValue();
            bool changed = false;
            TemplateLib::ReplaceInString(text, what, value, changed);
            if (changed) {
                // A changed value goes in as a new attribute with the same name, never by editing
                // the old one.
                attribute->ReplaceWith(ObjectSmartPointer<XmlAttribute>(new XmlAttribute(attribute->PeekName(), text)));
                isChanged = true;
            }
        }
        attribute = next;
    }
    for (XmlNode* node = element->GetFirstChildLinked(); !element->IsChildTail(node);) {
        XmlNode* next = node->GetNextLinked();
        // Elements recurse, text nodes are rewritten, comments are left alone; any other node kind
        // fails the assertion and is skipped.
        if (XmlElement* child = dynamic_cast<XmlElement*>(node)) {
            if (ReplaceInTree(child, what, value)) isChanged = true;
        } else if (XmlText* textNode = dynamic_cast<XmlText*>(node)) {
            std::string text = textNode->GetValue();
            bool changed = false;
            TemplateLib::ReplaceInString(text, what, value, changed);
            if (changed) {
                node->ReplaceWith(ObjectSmartPointer<XmlNode>(new XmlText(text)));
                isChanged = true;
            }
        } else if (dynamic_cast<XmlComment*>(node) == nullptr) {
            ASSERT(false);
        }
        node = next;
    }
    return isChanged;
}

// Element placeholders must be empty; elsewhere every attribute value and text node is scanned for
// bracketed parameters, and comments pass unchecked.
void CheckTree(XmlElement* xe) {
    if (IsElementParameter(xe->PeekName())) {
        // A placeholder is replaced whole, so anything inside it would be lost.
        ASSERT(xe->GetFirstAttribute() == NULL);
        ASSERT(xe->GetFirstChildNode() == NULL);
        return;
    }
    for (XmlAttribute* attribute = xe->GetFirstAttributeLinked(); !xe->IsAttributeTail(attribute);
         attribute = attribute->GetNextLinked()) {
        TemplateLib::CheckTextParameters(attribute->GetValue());
    }
    for (XmlNode* node = xe->GetFirstChildLinked(); !xe->IsChildTail(node); node = node->GetNextLinked()) {
        if (XmlElement* child = dynamic_cast<XmlElement*>(node)) {
            CheckTree(child);
        } else if (XmlText* text = dynamic_cast<XmlText*>(node)) {
            TemplateLib::CheckTextParameters(text->GetValue());
        } else if (dynamic_cast<XmlComment*>(node) == nullptr) {
            ASSERT(false);
        }
    }
}

}  // namespace

// A name with no bracket is not a text parameter; any bracket makes it one after asserting the
// "[x]" shape. Because rfind finds the last '[' and find the first ']', only one of each passes:
// "[a]" gives 0 and 2 with length 3; "a[b]" fails the asserts yet still returns true.
bool IsTextParameter(const std::string& name) {
    const size_t openPos = name.rfind('[');
    const size_t closePos = name.find(']');
    if (openPos == std::string::npos && closePos == std::string::npos) return false;
    ASSERT(name.length() >= 3);
    ASSERT(openPos == 0);
    ASSERT(closePos == name.length() - 1);
    return true;
}

// An empty name is reported and false; a '_' at either end makes it true. "_x_" passes every
// assert, while "x_" fails the length check and still counts.
bool IsElementParameter(const std::string& name) {
    if (!CHECK(name.length() > 0)) return false;
    if (name[0] != '_' && name[name.length() - 1] != '_') return false;
    // Names such as "a_" or "__x_" are reported and still count as element parameters.
    if (CHECK(name.length() >= 3)) {
        ASSERT(name[0] == '_');
        ASSERT(name[1] != '_');
        ASSERT(name[name.length() - 2] != '_');
        ASSERT(name[name.length() - 1] == '_');
    }
    return true;
}

void TemplateLib::SetLoadScreenStep(void (*step)()) { loadScreenStep = step; }

void TemplateLib::AddTemplate(const std::string& templateName, const ObjectSmartPointer<XmlElement>& xe) {
    std::map<std::string, ObjectSmartPointer<XmlElement>>& _allTemplates = AllTemplates();
    // A duplicate name is reported, and the assignment below then replaces the stored template.
    ASSERT(_allTemplates.find(templateName) == _allTemplates.end());
    ASSERT(templateName.find('[') == std::string::npos);
    ASSERT(templateName.find(']') == std::string::npos);
    // The template is checked before it is stored, so reports name it before any screen uses it.
    CheckTemplate(ObjectWeakPointer<XmlElement>(xe));
    _allTemplates[templateName] = xe;
    if (loadScreenStep != nullptr) loadScreenStep();
}

void TemplateLib::RemoveTemplate(const std::string& templateName) {
    std::map<std::string, ObjectSmartPointer<XmlElement>>& _allTemplates = AllTemplates();
    auto i = _allTemplates.find(templateName);
    // An unknown name is reported and nothing is erased.
    if (CHECK(i != _allTemplates.end())) _allTemplates.erase(i);
}

ObjectWeakPointer<XmlElement> TemplateLib::GetTemplate(const std::string& templateName) {
    auto i = AllTemplates().find(templateName);
    // An unknown name gives an empty weak pointer; the map keeps ownership, so RemoveTemplate ends
    // the element's life.
    if (i == AllTemplates().end()) return ObjectWeakPointer<XmlElement>();
    ASSERT(i->second != NULL);
    return ObjectWeakPointer<XmlElement>(i->second);
}

void TemplateLib::CheckTemplate(const ObjectWeakPointer<XmlElement>& xe) {
    ASSERT(xe != NULL);
    if (XmlElement* element = XmlRaw(xe)) CheckTree(element);
}

void TemplateLib::CheckTextParameters(const std::string& text) {
    // Stray brackets end the scan. Each bracketed span must be at least three characters, so
    // "x[]y" gives open 1, close 2 and a reported two-character "[]"; the scan resumes right after
    // ']'.
    ScanBrackets(text, StrayBracket::EndsTheScan, [&text](size_t openPos, size_t closePos) {
        const std::string param = text.substr(openPos, closePos - openPos + 1);
        ASSERT(param.length() >= 3);
        return closePos + 1;
    });
}

void TemplateLib::ReplaceInString(std::string& text, const std::string& what, const std::string& value,
                                  bool& changed) {
    ReplaceBracketed(text, what, value, changed, StrayBracket::EndsTheScan);
}

// Unlike the IfAny form, this one asserts that at least one replacement happened.
void TemplateLib::ReplaceTextParameter(const ObjectSmartPointer<XmlElement>& where, const std::string& what,
                                       const std::string& value) {
    ASSERT(where != NULL);
    ASSERT(IsTextParameter(what));
    XmlElement* root = XmlRaw(where);
    const bool isChanged = root != nullptr && ReplaceInTree(root, what, value);
    ASSERT(isChanged);
}

void TemplateLib::ReplaceTextParameterIfAny(const ObjectWeakPointer<XmlElement>& where, const std::string& what,
                                            const std::string& value) {
    XmlElement* root = XmlRaw(where);
    // A null root is reported in the wording of a failed assertion and then skipped.
    if (root == nullptr) ReportError("Assertion failed", "where.CanDereference()", __FILE__, __LINE__);
    ASSERT(IsTextParameter(what));
    if (root != nullptr) ReplaceInTree(root, what, value);
}

void LoadTemplate(const std::string& fileName) {
    // The document is held only for this call; each stored template is a new element built from a
    // body.
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(fileName));
    ObjectWeakPointer<XmlElement> root = document->GetRoot();
    if (root == NULL) return;  // the reader has reported why
    // Every child element of the root is read; a missing root ends the load before any template is
    // added.
    for (ObjectWeakPointer<XmlElement> child = root->GetFirstChildElement(); child != NULL;
         child = child->GetNextElement()) {
        // A wrongly named child is reported and still read as a template.
        ASSERT(child->GetName() == "Template");
        const std::string templateName = child->GetStringAttribute("templateName");
        ObjectWeakPointer<XmlElement> body = child->GetFirstChildElement();
        // A template without a body element is reported and skipped; the loop goes on with the
        // next child.
        if (body == NULL) {
            REPORT_ERROR("Template '" + templateName + "' has no element");
            continue;
        }
        TemplateLib::AddTemplate(templateName, ObjectSmartPointer<XmlElement>(new XmlElement(XmlRaw(body))));
    }
    // Runs once, after every template child has been read.
    root->CheckAllVisited();
}
