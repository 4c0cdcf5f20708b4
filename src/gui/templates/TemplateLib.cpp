#include "gui/templates/TemplateLib.h"

#include "core/report/ReportError.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/model/XmlText.h"
#include "core/xml/XmlTreeOrigins.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/Text.h"

#include <map>
#include <sstream>

namespace {

std::map<std::string, ObjectSmartPointer<XmlElement>>& AllTemplates() {
    static std::map<std::string, ObjectSmartPointer<XmlElement>> allTemplates;
    return allTemplates;
}

void (*loadScreenStep)() = nullptr;

// The text form of a string: "div" with one "line" holding it.
ObjectSmartPointer<XmlElement> StringToTemplateXml(const std::string& value) {
    ObjectSmartPointer<XmlElement> div(new XmlElement("div"));
    ObjectSmartPointer<XmlElement> line(new XmlElement("line"));
    line->AddChild(ObjectSmartPointer<XmlNode>(new XmlText(value)));
    div->AddChild(line);
    return div;
}

// Made once per name; a text changed later (another language) keeps its first element.
ObjectWeakPointer<XmlElement> CacheTextTemplate(
    const std::string& name, const ObjectSmartPointer<XmlElement>& element) {
    resourceManager.AddTextTemplate(name, element);
    return resourceManager.FindTextTemplate(name);
}

}  // namespace

void TemplateLib::SetLoadScreenStep(void (*step)()) { loadScreenStep = step; }

void TemplateLib::AddTemplate(const std::string& templateName, const ObjectSmartPointer<XmlElement>& xe) {
    std::map<std::string, ObjectSmartPointer<XmlElement>>& _allTemplates = AllTemplates();
    ASSERT(_allTemplates.find(templateName) == _allTemplates.end());
    ASSERT(templateName.find('[') == std::string::npos);
    ASSERT(templateName.find(']') == std::string::npos);
    CheckTemplate(ObjectWeakPointer<XmlElement>(xe));
    _allTemplates[templateName] = xe;
    if (loadScreenStep != nullptr) loadScreenStep();
}

void TemplateLib::RemoveTemplate(const std::string& templateName) {
    std::map<std::string, ObjectSmartPointer<XmlElement>>& _allTemplates = AllTemplates();
    auto i = _allTemplates.find(templateName);
    if (CHECK(i != _allTemplates.end())) _allTemplates.erase(i);
}

void TemplateLib::RemoveTemplate(const std::string& templateName, const ObjectWeakPointer<XmlElement>& element) {
    std::map<std::string, ObjectSmartPointer<XmlElement>>& _allTemplates = AllTemplates();
    auto i = _allTemplates.find(templateName);
    if (!CHECK(i != _allTemplates.end())) return;
    // Taken over by a later registration of the name (whose duplicate was reported then): that
    // one is another definition's to remove. A weak link tells a replaced element (gone, or
    // another one) from the registered one even when a new element reuses the old address.
    const XmlElement* registered = element.GetIfAlive();
    if (registered == nullptr || XmlRaw(i->second) != registered) return;
    _allTemplates.erase(i);
}

bool TemplateLib::HasTemplate(const std::string& templateName) { return AllTemplates().count(templateName) != 0; }

std::vector<std::string> TemplateLib::GetTemplateNames() {
    std::vector<std::string> names;
    for (const auto& entry : AllTemplates()) names.push_back(entry.first);
    return names;
}

ObjectWeakPointer<XmlElement> TemplateLib::GetTemplate(const std::string& templateName) {
    auto i = AllTemplates().find(templateName);
    if (i != AllTemplates().end()) {
        ASSERT(i->second != NULL);
        return ObjectWeakPointer<XmlElement>(i->second);
    }
    ObjectWeakPointer<XmlElement> cached = resourceManager.FindTextTemplate(templateName);
    if (cached != NULL) return cached;
    if (const Text* text = resourceManager.FindText(templateName))
        return CacheTextTemplate(templateName, TextToTemplateXml(*text));
    // A missing string is reported by the lookup and cached as the empty text all the same.
    return CacheTextTemplate(templateName, StringToTemplateXml(resourceManager.GetString(templateName)));
}

ObjectSmartPointer<XmlElement> TemplateLib::CopyTemplate(const std::string& templateName, bool mustExist) {
    auto i = AllTemplates().find(templateName);
    if (i != AllTemplates().end() && CHECK(i->second != NULL)) {
        ObjectSmartPointer<XmlElement> copy(new XmlElement(XmlRaw(i->second)));
        // Reports about the instance name the template's file.
        XmlTreeOrigins::NoteCopy(XmlRaw(copy), XmlRaw(i->second));
        return copy;
    }
    if (const Text* text = resourceManager.GetText(templateName)) return TextToTemplateXml(*text);
    int errorFlag = 0;
    const std::string value = resourceManager.GetString(templateName, &errorFlag);
    if (errorFlag == 0) return StringToTemplateXml(value);
    if (!mustExist) return ObjectSmartPointer<XmlElement>();
    REPORT_ERROR("Template " + templateName + " not found");
    return StringToTemplateXml(std::string());
}

ObjectSmartPointer<XmlElement> TemplateLib::TextToTemplateXml(const Text& text) {
    ObjectSmartPointer<XmlElement> div(new XmlElement("div"));
    if (!text.lines.empty() && !text.lines.front().font.empty()) {
        const Text::Line& first = text.lines.front();
        div->SetAttribute("fontName", first.font);
        const int fontHeight = Render::device.GetFontHeight(first.font);
        // An unknown font has no height to scale by; its text keeps the font's own size.
        if (fontHeight > 0) {
            std::ostringstream scale;
            scale << float(first.height) / float(fontHeight);
            div->SetAttribute("heightScale", scale.str());
        }
    }
    for (const Text::Line& line : text.lines) {
        ObjectSmartPointer<XmlElement> lineXml(new XmlElement("line"));
        lineXml->AddChild(ObjectSmartPointer<XmlNode>(new XmlText(line.text)));
        div->AddChild(lineXml);
    }
    return div;
}

void LoadTemplate(const std::string& fileName) {
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(fileName));
    ObjectWeakPointer<XmlElement> root = document->GetRoot();
    if (root == NULL) return;  // the reader has reported why
    for (ObjectWeakPointer<XmlElement> child = root->GetFirstChildElement(); child != NULL;
         child = child->GetNextElement()) {
        // A wrongly named child is reported and still read as a template.
        ASSERT(child->GetName() == "Template");
        const std::string templateName = ElementReader(child).GetString("templateName");
        // Only the first child element is the template; any further one stays unread, and the
        // check at the end points at it.
        ObjectWeakPointer<XmlElement> body = child->GetFirstChildElement();
        if (body == NULL) {
            REPORT_ERROR("Template '" + templateName + "' has no element");
            continue;
        }
        ObjectSmartPointer<XmlElement> copy(new XmlElement(XmlRaw(body)));
        // The copy outlives the file's document; reports about it still name the file.
        XmlTreeOrigins::Note(XmlRaw(copy), XmlRaw(body), "template \"" + templateName + "\"");
        TemplateLib::AddTemplate(templateName, copy);
    }
    root->CheckAllVisited();
}
