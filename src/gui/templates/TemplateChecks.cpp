// The template library's checks: of a tree about to be registered, and of a tree about to be
// built, which must hold no parameter any more.
#include "gui/templates/TemplateLib.h"

#include "core/convert/BracketScan.h"
#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/report/ReportError.h"
#include "core/xml/model/XmlAttribute.h"
#include "core/xml/model/XmlComment.h"
#include "core/xml/model/XmlDocument.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/model/XmlText.h"

namespace {

// "шаблон не полностью инстанциирован - см. [ и ] в not-fully-instantiated.xml" (code page 1251)
const char* const kNotFullyInstantiated =
    "\xF8\xE0\xE1\xEB\xEE\xED \xED\xE5 \xEF\xEE\xEB\xED\xEE\xF1\xF2\xFC\xFE "
    "\xE8\xED\xF1\xF2\xE0\xED\xF6\xE8\xE8\xF0\xEE\xE2\xE0\xED - \xF1\xEC. [ \xE8 ] \xE2 "
    "not-fully-instantiated.xml";

// The walks below only look: they neither mark what they pass as read nor copy it, so the
// unread-content check that follows a build still sees what the build left unread.

void CheckTree(XmlElement* xe) {
    if (IsElementParameter(xe->GetName())) {
        // A placeholder is replaced whole, so anything inside it would be lost.
        XmlAttribute* firstAttribute = xe->GetFirstAttributeLinked();
        CHECK_AS(firstAttribute == nullptr || xe->IsAttributeTail(firstAttribute), "xe->GetFirstAttribute() == NULL");
        CHECK_AS(!xe->HasChildren(), "xe->GetFirstChildNode() == NULL");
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

// Inside the catch scope of CheckFullyInstantiated: the first failed check ends the walk.
void CheckNoParameters(XmlElement* xe) {
    const std::string elementName = xe->GetName();
    ASSERT(!IsElementParameter(elementName));
    const bool isDefineText = elementName == "defineText";
    for (XmlAttribute* attribute = xe->GetFirstAttributeLinked(); !xe->IsAttributeTail(attribute);
         attribute = attribute->GetNextLinked()) {
        const std::string attrValue = attribute->GetValue();
        if (isDefineText && attribute->GetName() == "template") {
            // It names the parameter of a nested template, which that template's own changes fill.
            ASSERT(attrValue.find(']') == attrValue.length() - 1);
            ASSERT(attrValue.rfind('[') == 0);
            continue;
        }
        const size_t startPos = attrValue.rfind('[');
        const size_t endPos = attrValue.find(']');
        if (startPos == std::string::npos && endPos == std::string::npos) continue;
        ASSERT(startPos != std::string::npos && endPos != std::string::npos);
        ASSERT(startPos < endPos);
        // The one parameter that stays: texture-set animations fill it frame by frame.
        ASSERT(attrValue.substr(startPos, endPos - startPos + 1) == "[frameId]");
    }
    for (XmlNode* node = xe->GetFirstChildLinked(); !xe->IsChildTail(node); node = node->GetNextLinked()) {
        if (XmlElement* child = dynamic_cast<XmlElement*>(node)) {
            CheckNoParameters(child);
        } else if (XmlText* text = dynamic_cast<XmlText*>(node)) {
            const std::string textValue = text->GetValue();
            ASSERT(textValue.find('[') == std::string::npos);
            ASSERT(textValue.find(']') == std::string::npos);
        } else if (dynamic_cast<XmlComment*>(node) == nullptr) {
            ASSERT(false);
        }
    }
}

}  // namespace

void TemplateLib::CheckTemplate(const ObjectWeakPointer<XmlElement>& xe) {
    ASSERT(xe != NULL);
    if (XmlElement* element = XmlRaw(xe)) CheckTree(element);
}

void TemplateLib::CheckTextParameters(const std::string& text) {
    ScanBrackets(text, [&text](size_t openPos, size_t closePos) {
        const std::string param = text.substr(openPos, closePos - openPos + 1);
        ASSERT(param.length() >= 3);
        return closePos + 1;
    });
}

void TemplateLib::CheckFullyInstantiated(const ObjectWeakPointer<XmlElement>& xe) {
    XmlElement* root = XmlRaw(xe);
    if (!CHECK(root != nullptr)) return;
    try {
        AssertionCatchScope scope;
        CheckNoParameters(root);
        return;
    } catch (const AssertionFailedException&) {
        // Reported where it failed; the tree goes to the dump below.
    }
    // Written fresh on every failure, so the file always shows the last tree that failed.
    ObjectSmartPointer<XmlElement> copy(new XmlElement(root));
    ObjectSmartPointer<XmlDocument> document(new XmlDocument(copy));
    document->Save("not-fully-instantiated.xml");
    REPORT_ERROR(kNotFullyInstantiated);
}
