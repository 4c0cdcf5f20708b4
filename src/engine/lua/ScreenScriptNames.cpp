#include "engine/lua/ScreenScriptNames.h"

#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlReadArena.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace {

// A hostile screen could name a new function in every attribute; the notes stay bounded.
const size_t MAX_NOTES = 4096;

std::unordered_map<std::string, std::string>& Places() {
    static std::unordered_map<std::string, std::string> places;
    return places;
}

// The function a message receiver calls: the value less any "post:" prefixes and the "lua:" one,
// or "" when it calls none.
std::string CalledFunction(std::string value) {
    while (value.compare(0, 5, "post:") == 0) value.erase(0, 5);
    if (value.compare(0, 4, "lua:") != 0) return std::string();
    return value.substr(4);
}

std::string Join(const std::vector<std::string>& steps) {
    std::string path;
    for (const std::string& step : steps) path += (path.empty() ? "" : "/") + step;
    return path;
}

// Looks at the attributes of element and below; steps holds element's path (written like the
// element reader writes it: "[2]" only among several siblings of one name). The walk only peeks:
// it marks nothing read, so the screen's unread-content check sees what the build left.
void Walk(const XmlElement& element, const std::string& file, std::vector<std::string>& steps) {
    for (XmlAttribute* attribute = element.GetFirstAttributeLinked();
         attribute != nullptr && !element.IsAttributeTail(attribute); attribute = attribute->GetNextLinked()) {
        const std::string value = attribute->PeekValue().str();
        const std::string function = CalledFunction(value);
        if (function.empty()) continue;
        std::unordered_map<std::string, std::string>& places = Places();
        if (places.size() >= MAX_NOTES && places.count(function) == 0) places.clear();
        places[function] = "In " + file + ", element " + Join(steps) + ", attribute \"" + attribute->PeekName().str() +
                           "\" = \"" + value + "\"";
    }
    std::map<std::string, int> counts;
    for (XmlNode* node = element.GetFirstChildLinked(); node != nullptr && !element.IsChildTail(node);
         node = node->GetNextLinked()) {
        if (const XmlElement* child = dynamic_cast<const XmlElement*>(node)) ++counts[child->PeekName().str()];
    }
    std::map<std::string, int> seen;
    for (XmlNode* node = element.GetFirstChildLinked(); node != nullptr && !element.IsChildTail(node);
         node = node->GetNextLinked()) {
        const XmlElement* child = dynamic_cast<const XmlElement*>(node);
        if (child == nullptr) continue;
        const std::string name = child->PeekName().str();
        const int place = ++seen[name];
        steps.push_back(counts[name] > 1 ? name + "[" + std::to_string(place) + "]" : name);
        Walk(*child, file, steps);
        steps.pop_back();
    }
}

}  // namespace

void ScreenScriptNames::NoteScreen(const XmlElement* root) {
    if (root == nullptr) return;
    const XmlReadArena* arena = root->GetReadArena();
    const std::string file =
        arena != nullptr && !arena->GetFileName().empty() ? arena->GetFileName() : "a text read from memory (no file)";
    std::vector<std::string> steps{root->PeekName().str()};
    Walk(*root, file, steps);
}

std::string ScreenScriptNames::FindPlace(const std::string& functionName) {
    auto found = Places().find(functionName);
    return found != Places().end() ? found->second : std::string();
}
