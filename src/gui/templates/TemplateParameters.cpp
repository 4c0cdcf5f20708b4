// Filling a template copy: text parameters ("[name]" in attribute values and texts), element
// parameters ("_name_" elements), the "changes" element and the "defineText" message.
#include "gui/templates/TemplateLib.h"

#include "core/convert/BracketScan.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlAttribute.h"
#include "core/xml/model/XmlComment.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/model/XmlText.h"
#include "engine/resources/ResourceManager.h"

namespace {

// Walks the tree from element in document order; returns whether something was replaced.
bool ReplaceInTree(XmlElement* element, const std::string& what, const std::string& value) {
    bool isChanged = false;
    // A nested template's own parameter name must survive the outer replacement.
    const bool keepTemplate = element->GetName() == "defineText";
    for (XmlAttribute* attribute = element->GetFirstAttributeLinked(); !element->IsAttributeTail(attribute);) {
        XmlAttribute* next = attribute->GetNextLinked();
        const std::string name = attribute->GetName();
        if (!(keepTemplate && name == "template")) {
            std::string text = attribute->GetValue();
            bool changed = false;
            TemplateLib::ReplaceInString(text, what, value, changed);
            if (changed) {
                attribute->ReplaceWith(ObjectSmartPointer<XmlAttribute>(new XmlAttribute(name, text)));
                isChanged = true;
            }
        }
        attribute = next;
    }
    for (XmlNode* node = element->GetFirstChildLinked(); !element->IsChildTail(node);) {
        XmlNode* next = node->GetNextLinked();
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

// Each next sibling is taken before the current element is replaced or removed, so neither
// breaks the walk; an inserted copy is not searched.
bool ReplaceElements(XmlElement* parent, const std::string& what, const XmlElement* content) {
    bool isChanged = false;
    for (XmlNode* node = parent->GetFirstChildLinked(); !parent->IsChildTail(node);) {
        XmlNode* next = node->GetNextLinked();
        if (XmlElement* child = dynamic_cast<XmlElement*>(node)) {
            if (child->GetName() == what) {
                node->ReplaceWith(ObjectSmartPointer<XmlNode>(new XmlElement(content)));
                isChanged = true;
            } else if (ReplaceElements(child, what, content)) {
                isChanged = true;
            }
        }
        node = next;
    }
    return isChanged;
}

bool RemoveElements(XmlElement* parent, const std::string& what) {
    bool isChanged = false;
    for (XmlNode* node = parent->GetFirstChildLinked(); !parent->IsChildTail(node);) {
        XmlNode* next = node->GetNextLinked();
        if (XmlElement* child = dynamic_cast<XmlElement*>(node)) {
            if (child->GetName() == what) {
                node->Remove();
                isChanged = true;
            } else if (RemoveElements(child, what)) {
                isChanged = true;
            }
        }
        node = next;
    }
    return isChanged;
}

// The placeholders of a tree are its descendants: the root has no parent to take a copy in its
// place, and no template is written so.
bool IsRootParameter(const XmlElement* root, const std::string& what) {
    return !CHECK_AS(root->GetName() != what, "where->GetName() != what");
}

void ApplyDefineText(const ElementReader& define, const ObjectSmartPointer<XmlElement>& target) {
    const std::string parameter = define.GetString("template");
    std::string value;
    if (define.Has("instance")) {
        value = define.GetString("instance");
    } else if (define.Has("instanceResourceName")) {
        value = resourceManager.GetString(define.GetString("instanceResourceName"));
    } else {
        // Neither value: the parameter becomes the empty text.
        define.ReportFault("instance", "false");
    }
    TemplateLib::ReplaceTextParameter(target, parameter, value);
}

void ApplyDefineElement(const ElementReader& define, const ObjectSmartPointer<XmlElement>& target) {
    const std::string parameter = define.GetString("template");
    if (define.GetBoolOrDef("remove", false)) {
        TemplateLib::RemoveElementParameter(target, parameter);
        return;
    }
    ObjectWeakPointer<XmlElement> content;
    if (define.Has("instanceTemplateName")) {
        content = TemplateLib::GetTemplate(define.GetString("instanceTemplateName"));
    } else if (XmlElement* element = define.GetElement()) {
        content = element->GetFirstChildElement();
    }
    TemplateLib::ReplaceElementParameter(target, parameter, content);
}

}  // namespace

bool IsTextParameter(const std::string& name) {
    const size_t openPos = name.rfind('[');
    const size_t closePos = name.find(']');
    if (openPos == std::string::npos && closePos == std::string::npos) return false;
    ASSERT(name.length() >= 3);
    ASSERT(openPos == 0);
    ASSERT(closePos == name.length() - 1);
    return true;
}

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

void TemplateLib::ReplaceInString(std::string& text, const std::string& what, const std::string& value, bool& changed) {
    ReplaceBracketed(text, what, value, changed);
}

void TemplateLib::ReplaceTextParameter(
    const ObjectSmartPointer<XmlElement>& where, const std::string& what, const std::string& value) {
    ASSERT(where != NULL);
    ASSERT(IsTextParameter(what));
    XmlElement* root = XmlRaw(where);
    const bool isChanged = root != nullptr && ReplaceInTree(root, what, value);
    ASSERT(isChanged);
}

void TemplateLib::ReplaceTextParameterIfAny(
    const ObjectWeakPointer<XmlElement>& where, const std::string& what, const std::string& value) {
    XmlElement* root = XmlRaw(where);
    CHECK_AS(root != nullptr, "where.CanDereference()");
    ASSERT(IsTextParameter(what));
    if (root != nullptr) ReplaceInTree(root, what, value);
}

void TemplateLib::ReplaceElementParameter(const ObjectSmartPointer<XmlElement>& where, const std::string& what,
    const ObjectWeakPointer<XmlElement>& content) {
    ASSERT(where != NULL);
    ASSERT(IsElementParameter(what));
    CheckTemplate(content);
    XmlElement* root = XmlRaw(where);
    const XmlElement* contentXml = XmlRaw(content);
    // Without content the placeholders stay as they are: replacing them by nothing would be a
    // removal nobody asked for.
    if (root == nullptr || contentXml == nullptr || IsRootParameter(root, what)) return;
    const bool isChanged = ReplaceElements(root, what, contentXml);
    ASSERT(isChanged);
}

void TemplateLib::RemoveElementParameter(const ObjectSmartPointer<XmlElement>& where, const std::string& what) {
    ASSERT(where != NULL);
    ASSERT(IsElementParameter(what));
    XmlElement* root = XmlRaw(where);
    if (root == nullptr || IsRootParameter(root, what)) return;
    const bool isChanged = RemoveElements(root, what);
    ASSERT(isChanged);
}

void TemplateLib::ApplyChanges(
    const ObjectWeakPointer<XmlElement>& changes, const ObjectSmartPointer<XmlElement>& target) {
    XmlElement* changesXml = XmlRaw(changes);
    if (changesXml == nullptr) return;
    // The attributes first: a parameter that a later defineElement brings in is filled only by a
    // changes element after it.
    for (ObjectWeakPointer<XmlAttribute> attribute = changesXml->GetFirstAttribute(); attribute != NULL;
         attribute = attribute->GetNextAttribute()) {
        ReplaceTextParameter(target, "[" + attribute->GetName() + "]", attribute->GetValue());
    }
    for (const ElementReader& child : ElementReader(changes).GetChildren()) {
        const std::string name = child.GetName();
        if (name == "defineText") {
            ApplyDefineText(child, target);
        } else if (name == "defineElement") {
            ApplyDefineElement(child, target);
        } else if (name == "changes") {
            ApplyChanges(ObjectWeakPointer<XmlElement>(child.GetElement()), target);
        } else {
            ReportAssertionFailed("false", __FILE__, __LINE__);
        }
    }
}

bool TemplateLib::ApplyDefineTextMessage(const ObjectSmartPointer<XmlElement>& target, const std::string& rest) {
    // "[parameter] value": the parameter at the start, one blank, then the value to the end. A
    // message of another shape names no parameter to fill: it is reported once and left alone.
    const size_t openPos = rest.find('[');
    const size_t closePos = rest.find(']');
    if (!CHECK(openPos == 0) || !CHECK(closePos != std::string::npos) || !CHECK(openPos + 1 < closePos)) return false;
    const size_t spacePos = rest.find(' ', closePos + 1);
    if (!CHECK(spacePos == closePos + 1)) return false;
    ReplaceTextParameter(target, rest.substr(0, closePos + 1), rest.substr(spacePos + 1));
    return true;
}
