#pragma once
#include <string>

class XmlElement;

// The path of an element below a root, as the reports write it: "ControlContainer/Button[2]/position".
// Each step is a name, and "[2]" counts among siblings of one name, written only when there are
// several.
namespace XmlElementPath {

// The path of target from root (root's own name first), or empty when target is not in root's tree.
std::string From(const XmlElement* root, const XmlElement* target);

}  // namespace XmlElementPath
