/*
 * Builds a key-name-to-code table once for all instances. Each control also builds its own map
 * from key code to a receiver and message, taken from its "key" elements. Key-down events reach
 * the control through MouseMove, and a bound key that no earlier control handled is taken and its
 * message sent.
 */
#include "gui/inputs/KeyListeningControl.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/inputs/InputData.h"

namespace {

// The named keys have fixed codes, and the rest are computed. "VK_7" gives 0x30 + 7 = 0x37, "VK_Q"
// gives the character 'Q', "VK_NUMPAD3" gives 0x63, and F1 to F12 give 0x70 to 0x7B.
std::map<std::string, int> MakeKeyNames() {
    std::map<std::string, int> map;
    const std::pair<const char*, int> named[] = {
        {"VK_BACK", 0x08},
        {"VK_TAB", 0x09},
        {"VK_RETURN", 0x0D},
        {"VK_SHIFT", 0x10},
        {"VK_CONTROL", 0x11},
        {"VK_MENU", 0x12},
        {"VK_PAUSE", 0x13},
        {"VK_CAPITAL", 0x14},
        {"VK_ESCAPE", 0x1B},
        {"VK_SPACE", 0x20},
        {"VK_PRIOR", 0x21},
        {"VK_NEXT", 0x22},
        {"VK_END", 0x23},
        {"VK_HOME", 0x24},
        {"VK_LEFT", 0x25},
        {"VK_UP", 0x26},
        {"VK_RIGHT", 0x27},
        {"VK_DOWN", 0x28},
        {"VK_INSERT", 0x2D},
        {"VK_DELETE", 0x2E},
        {"VK_LWIN", 0x5B},
        {"VK_RWIN", 0x5C},
        {"VK_APPS", 0x5D},
    };
    for (const auto& pair : named) map[pair.first] = pair.second;
    for (int digit = 0; digit <= 9; ++digit) map["VK_" + std::to_string(digit)] = 0x30 + digit;
    for (char letter = 'A'; letter <= 'Z'; ++letter) map[std::string("VK_") + letter] = letter;
    for (int digit = 0; digit <= 9; ++digit) map["VK_NUMPAD" + std::to_string(digit)] = 0x60 + digit;
    const std::pair<const char*, int> numpad[] = {{"VK_MULTIPLY", 0x6A}, {"VK_ADD", 0x6B}, {"VK_SEPARATOR", 0x6C},
        {"VK_SUBTRACT", 0x6D}, {"VK_DECIMAL", 0x6E}, {"VK_DIVIDE", 0x6F}};
    for (const auto& pair : numpad) map[pair.first] = pair.second;
    for (int f = 1; f <= 12; ++f) map["VK_F" + std::to_string(f)] = 0x6F + f;
    map["VK_NUMLOCK"] = 0x90;
    map["VK_SCROLL"] = 0x91;
    return map;
}

}  // namespace

int KeyListeningControl::VirtualKeyCode(const std::string& name) {
    // The table is built on the first call and shared afterwards. Lookup is exact and
    // case-sensitive, so "vk_f5" is unknown.
    static const std::map<std::string, int> map = MakeKeyNames();
    auto found = map.find(name);
    // The failed CHECK_AS reports the name. The caller then stores the binding under code 0, so a
    // second unknown name also hits the duplicate report.
    if (!CHECK_AS(found != map.end(), "map.find(image) != map.end()")) return 0;
    return found->second;
}

KeyListeningControl::KeyListeningControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    // The "key" elements are fetched again only as places to report faults. keyElements[i] and
    // data.keys[i] are the same element because Read skips exactly the non-"key" children.
    const ElementReader reader(xe);
    const ElementReader keys = reader.FindChild("keys");
    const KeyListeningControlData data = KeyListeningControlData::Read(reader);
    const std::vector<ElementReader> keyElements = keys.GetChildren("key");
    for (size_t i = 0; i < data.keys.size(); ++i) {
        const KeyBindingData& key = data.keys[i];
        const ElementReader& where = keyElements[i];
        int code = 0;
        // A value that starts with "VK_" is looked up by name, with the element's location
        // attached to any report. Any other value is read as an integer, for example "27".
        if (key.value.compare(0, 3, "VK_") == 0) {
            ReportContext context([&where] { return where.DescribeLocation("attribute \"value\""); });
            code = VirtualKeyCode(key.value);
        } else {
            code = where.GetInt("value");
        }
        // Each key once; the first binding stays.
        if (_map.find(code) != _map.end()) {
            where.ReportFault("value", "_map.find(iValue) == _map.end()");
            continue;
        }
        _map[code] = Binding{key.receiver, key.message};
    }
}

void KeyListeningControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    // Only key-down events pass this cast; every other event is ignored.
    KeyDownEvent* key = dynamic_cast<KeyDownEvent*>(event.GetIfAlive());
    if (key == nullptr || key->IsKeyHandled()) return;
    auto found = _map.find(key->GetKeyCode());
    if (found == _map.end()) return;
    // The key is marked handled before the send, so controls later in the input order never act on
    // the same press.
    key->SetKeyHandled();
    // Last: the receiver may replace the screen this control stands on.
    const Binding binding = found->second;
    SendMessage(binding.receiver, binding.message);
}
