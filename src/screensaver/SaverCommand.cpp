/*
 * Reads the launcher's arguments in two steps. The host switches come first, with one or two
 * dashes. Everything after them is joined with single spaces and read as the screensaver switch.
 */
#include "screensaver/SaverCommand.h"

#include "platform/window/HostWindow.h"

#include <cctype>

namespace {

bool IsSwitchStart(char c) { return c == '-' || c == '/'; }

// The two-character switch with this letter, in either case.
bool IsSwitch(const std::string& text, char letter) {
    // Only the first two characters are tested. Casting to unsigned char keeps tolower defined for
    // bytes above 127.
    return text.size() >= 2 && IsSwitchStart(text[0]) && std::tolower(static_cast<unsigned char>(text[1])) == letter;
}

// ' ' or ':' after the switch, then a window number up to the end.
bool ReadWindow(const std::string& text, unsigned long* window) {
    // The shortest match is the switch, a separator and one digit.
    if (text.size() < 4 || (text[2] != ' ' && text[2] != ':')) return false;
    const std::string digits = text.substr(3);
    // At most 9 digits keeps the value below 10^9, so stoul cannot overflow. The size test above
    // already rules out empty digits.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    // "0" alone passes; "007" is refused.
    if (digits.size() > 1 && digits[0] == '0') return false;
    *window = std::stoul(digits);
    return true;
}

// The host's switch without its leading dashes ("-root" and "--root" alike); "" for anything else.
std::string HostSwitchName(const std::string& argument) {
    // "--" is tested first; otherwise "--root" would come out as "-root".
    if (argument.rfind("--", 0) == 0) return argument.substr(2);
    if (argument.rfind("-", 0) == 0) return argument.substr(1);
    return "";
}

}  // namespace

SaverSwitch ParseSaverSwitch(const std::string& commandLine) {
    SaverSwitch result;
    const std::string& text = commandLine;
    if (text.empty() || (text.size() == 2 && IsSwitch(text, 'c'))) {
        result.action = SaverSwitch::Action::Settings;
        return result;
    }
    // A "c" switch with a bad window matches no later test and ends as Nothing.
    if (IsSwitch(text, 'c') && ReadWindow(text, &result.window)) {
        result.action = SaverSwitch::Action::Settings;
        result.hasWindow = true;
        return result;
    }
    if (text.size() == 2 && IsSwitch(text, 's')) {
        result.action = SaverSwitch::Action::Run;
        return result;
    }
    if ((IsSwitch(text, 'p') || IsSwitch(text, 'l')) && ReadWindow(text, &result.window)) {
        result.action = SaverSwitch::Action::Preview;
        result.hasWindow = true;
        return result;
    }
    if (IsSwitch(text, 'a') && ReadWindow(text, &result.window)) {
        result.action = SaverSwitch::Action::Password;
        result.hasWindow = true;
        return result;
    }
    result.window = 0;
    return result;
}

LauncherCommand ParseLauncherCommand(const std::vector<std::string>& arguments) {
    LauncherCommand command;
    size_t next = 0;
    for (; next < arguments.size(); ++next) {
        const std::string name = HostSwitchName(arguments[next]);
        // Covers the attached spelling, e.g. "--window-id=0x400007".
        const bool idAttached = name.rfind("window-id=", 0) == 0;
        if (name == "root") {
            command.root = true;
        } else if (name == "window-id" || idAttached) {
            std::string id;
            if (idAttached) {
                id = name.substr(std::string("window-id=").size());
            } else if (next + 1 < arguments.size()) {
                // Consumes the next argument as the id. When it is the last argument, the empty id
                // is refused.
                id = arguments[++next];
            }
            command.hasHostWindow = windowing::ParseHostWindowId(id, &command.hostWindow);
            command.hostWindowRefused = !command.hasHostWindow;
            // A later window-id replaces the result of an earlier one.
            command.badHostWindow = command.hostWindowRefused ? id : std::string();
        } else {
            // The first argument that is no host switch ends the host part.
            break;
        }
    }
    std::string rest;
    for (size_t i = next; i < arguments.size(); ++i) rest += (i > next ? " " : "") + arguments[i];
    // True whenever anything follows the host switches, even text that reads as Nothing.
    command.saverGiven = next < arguments.size();
    command.saver = ParseSaverSwitch(rest);
    return command;
}
