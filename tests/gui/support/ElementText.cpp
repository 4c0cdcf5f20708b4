/*
 * Renders an XML element tree as one line by recursion. It writes the name, then its attributes in
 * linked order inside parentheses, then its element and text children inside brackets, each list
 * joined by commas.
 */
#include "gui/support/ElementText.h"

#include "core/xml/model/XmlAttribute.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlText.h"

std::string ElementText(const XmlElement* element) {
    if (element == nullptr) return "<none>";
    std::string text = element->GetName();
    std::string attributes;
    for (XmlAttribute* attribute = element->GetFirstAttributeLinked(); !element->IsAttributeTail(attribute);
         attribute = attribute->GetNextLinked())
        attributes += (attributes.empty() ? "" : ",") + attribute->GetName() + "=" + attribute->GetValue();
    if (!attributes.empty()) text += "(" + attributes + ")";
    std::string children;
    for (XmlNode* node = element->GetFirstChildLinked(); !element->IsChildTail(node); node = node->GetNextLinked()) {
        std::string child;
        if (const XmlElement* childElement = dynamic_cast<const XmlElement*>(node)) {
            child = ElementText(childElement);
        } else if (const XmlText* childText = dynamic_cast<const XmlText*>(node)) {
            child = "'" + childText->GetValue() + "'";
        } else {
            // Nodes that are neither elements nor text, such as comments, add nothing and no
            // comma.
            continue;
        }
        children += (children.empty() ? "" : ",") + child;
    }
    if (!children.empty()) text += "[" + children + "]";
    return text;
}
