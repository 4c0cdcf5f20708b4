/*
 * Builds the element tree that a Template definition registers, and ties the registry entry to the
 * definition's life. BuildBody picks the body: a copy of the first child element, or, under a
 * "base", a copy of the named template or of the element the base holds, with the optional
 * "changes" then applied. The constructor notes where the body came from, registers it and keeps a
 * weak link to it. The destructor uses that link to remove only its own registration.
 */
#include "gui/templates/Template.h"

#include "core/report/AssertionFailedException.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/XmlTreeOrigins.h"
#include "gui/templates/TemplateLib.h"

namespace {

// The body to register, or empty (reported) when the element holds none.
ObjectSmartPointer<XmlElement> BuildBody(const ElementReader& reader) {
    XmlElement* element = reader.GetElement();
    // A reader without an element gives an empty body with no report of its own, so nothing is
    // registered.
    if (element == nullptr) return ObjectSmartPointer<XmlElement>();
    const ObjectWeakPointer<XmlElement> first = element->GetFirstChildElement();
    if (first == NULL) {
        REPORT_ERROR(reader.DescribeLocation("the template has no element"));
        return ObjectSmartPointer<XmlElement>();
    }
    // The copy is what gets registered, so the definition's own tree is never changed.
    if (first->GetName() != "base") return ObjectSmartPointer<XmlElement>(new XmlElement(XmlRaw(first)));
    const ElementReader base(XmlRaw(first));
    ObjectSmartPointer<XmlElement> body;
    if (base.Has("templateName")) {
        // With mustExist set, an unknown name is reported and gives the "div" with the empty
        // "line", which is still registered.
        body = TemplateLib::CopyTemplate(base.GetString("templateName"), true);
    } else {
        const ObjectWeakPointer<XmlElement> held = first->GetFirstChildElement();
        if (held == NULL) {
            REPORT_ERROR(base.DescribeLocation("the base names no template and holds none"));
            return ObjectSmartPointer<XmlElement>();
        }
        body = ObjectSmartPointer<XmlElement>(new XmlElement(XmlRaw(held)));
    }
    const ElementReader changes = reader.FindChild("changes");
    // A missing "changes" leaves the copy as it is, since an empty changes does nothing.
    TemplateLib::ApplyChanges(ObjectWeakPointer<XmlElement>(changes.GetElement()), body);
    return body;
}

}  // namespace

Template::Template(const ObjectWeakPointer<XmlElement>& xe) : Definition(xe) {
    const ElementReader reader(xe);
    _templateName = reader.GetString("templateName");
    ObjectSmartPointer<XmlElement> body = BuildBody(reader);
    if (body == NULL) return;
    // Reports about the template and its instances name the file the definition stands in.
    XmlTreeOrigins::Note(XmlRaw(body), reader.GetElement(), "template \"" + _templateName + "\"");
    // This is set only after a body exists, so a definition whose build failed removes nothing
    // when it goes.
    _registered = body;
    TemplateLib::AddTemplate(_templateName, body);
}

Template::~Template() {
    if (_registered == NULL) return;
    // Reports inside a catch scope are logged already; the release goes on.
    try {
        // If another definition's element now holds the name, this leaves it in place.
        TemplateLib::RemoveTemplate(_templateName, _registered);
    } catch (const AssertionFailedException&) {
    }
}
