#include "MessageRoutes.h"

#include "AcceptedMessages.h"
#include "GameFolder.h"

#include <tinyxml.h>

#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace gamefolder {

namespace {

using Names = std::set<std::string>;

// Global functions the script bridge gives the scripts, which data may name as "lua:" receivers.
const Names kBridgeFunctions = {"LoadControlTree", "LoadDefinitions", "LoadTemplate", "WriteToLog"};

// The attributes of an element with a "receiver" that hold what is sent there: a key's or a
// construction's "message" (a key's "value" is the key), else "value"; a button's or a sensor's
// event messages; and "active"/"normal" of a mouse sensor's "message" element.
const char* const kEventAttributes[] = {
    "onPressedMsg", "onDownMsg", "onAction", "onIdle", "onActive", "onPressed", "onNormal", "onDisabled"};

struct Declaration {
    std::string name;
    std::string element;  // the element that holds the "messageReceiver", which names its class
    std::string where;
};

struct Route {
    std::string where;
    std::string receiver;
    std::string message;
    bool known = true;  // false: the script computes the message; only the receiver is checked
    bool open = false;  // the script appends to the message at run time
    bool question = false;
    std::string function;  // a script's route: the function it is in
};

// What one file or one template holds.
struct Unit {
    std::vector<Declaration> receivers;
    std::vector<Route> routes;
    Names words;  // attribute values and their words: the templates it may name
    Names files;  // the files it shows ("file" elements)
};

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

class Checker {
public:
    Checker(std::string root, std::string locale) : _root(std::move(root)), _locale(std::move(locale)) {}

    RouteReport Run() {
        for (const std::string& other : Subfolders(_root + "/local"))
            if (other != _locale) _otherLocales.insert(other);
        for (const std::string& file : ListFiles(_root, ".xml"))
            if (ForThisLocale(file)) ReadXml(file);
        for (const std::string& file : ListFiles(_root, ".lua"))
            if (ForThisLocale(file)) ReadScript(file);
        LinkScreens();
        for (const auto& unit : _units)
            for (const Route& route : unit.second.routes) Check(route, unit.first);
        for (const Route& route : _scriptRoutes) Check(route, "");
        return _report;
    }

private:
    static Names Subfolders(const std::string& folder) {
        Names names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.is_directory()) names.insert(entry.path().filename().string());
        return names;
    }

    bool ForThisLocale(const std::string& file) const {
        std::istringstream parts(file);
        for (std::string part; std::getline(parts, part, '/');)
            if (_otherLocales.count(part) != 0) return false;
        return true;
    }

    // ---- Reading

    void ReadXml(const std::string& file) {
        TiXmlDocument document;
        if (!document.LoadFile((_root + "/" + file).c_str()) || document.RootElement() == nullptr) {
            _report.faults.push_back(file + ": not well-formed");
            return;
        }
        Collect(*document.RootElement(), "", file, file);
        Walk(*document.RootElement(), file, file);
    }

    void Walk(const TiXmlElement& parent, const std::string& unit, const std::string& file) {
        for (const TiXmlElement* child = parent.FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            const char* templateName = child->Attribute("templateName");
            if (child->ValueStr() == "Template" && templateName != nullptr) {
                // A template is shown wherever it is named, not where it is written.
                const std::string id = std::string("template ") + templateName;
                _templates.insert(templateName);
                Walk(*child, id, file);
                continue;
            }
            Collect(*child, parent.ValueStr(), unit, file);
            Walk(*child, unit, file);
        }
    }

    void Collect(
        const TiXmlElement& e, const std::string& parentElement, const std::string& unitId, const std::string& file) {
        Unit& unit = _units[unitId];
        const std::string where = file + ", " + (parentElement.empty() ? "" : parentElement + " ") + e.ValueStr();
        if (e.ValueStr() == "messageReceiver" && e.Attribute("name") != nullptr)
            unit.receivers.push_back({e.Attribute("name"), parentElement, where});
        if (e.ValueStr() == "file" && e.Attribute("name") != nullptr)
            unit.files.insert(Replace(Replace(e.Attribute("name"), "[locale]", _locale), "\\", "/"));
        for (const TiXmlAttribute* a = e.FirstAttribute(); a != nullptr; a = a->Next()) {
            unit.words.insert(a->ValueStr());
            std::istringstream words(Replace(a->ValueStr(), ",", " "));
            for (std::string word; words >> word;) unit.words.insert(word);
        }
        const char* receiver = e.Attribute("receiver");
        if (receiver == nullptr) return;
        std::vector<std::pair<std::string, std::string>> sent;  // attribute, message
        const auto take = [&](const char* attribute) {
            if (const char* value = e.Attribute(attribute)) sent.emplace_back(attribute, value);
        };
        if (e.Attribute("message") != nullptr)
            take("message");
        else
            take("value");
        for (const char* attribute : kEventAttributes) take(attribute);
        if (e.ValueStr() == "message" && e.Attribute("value") == nullptr) {
            take("active");
            take("normal");
        }
        for (const auto& s : sent) {
            Route route;
            route.where = where + " " + s.first;
            route.receiver = receiver;
            route.message = s.second;
            unit.routes.push_back(route);
        }
    }

    void ReadScript(const std::string& file) {
        static const std::regex function(R"(^\s*(?:local\s+)?function\s+([A-Za-z_][\w.]*)\s*\(([^)]*)\))");
        static const std::regex assigned(R"(^\s*([A-Za-z_]\w*)\s*=\s*function\s*\(([^)]*)\))");
        static const std::regex send(
            R"re(SendMessage(Reply)?\(\s*(?:"([^"]*)"|([A-Za-z_]\w*))\s*,\s*(?:"([^"]*)"\s*(\.\.)?)?)re");
        std::istringstream lines(ReadAll(_root + "/" + file));
        std::string current;
        Names parameters;
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            std::smatch m;
            if (std::regex_search(line, m, function) || std::regex_search(line, m, assigned)) {
                _functions.insert(m[1].str());
                if (line.find_first_not_of(" \t") == 0) {
                    current = m[1].str();
                    parameters.clear();
                    std::istringstream names(Replace(m[2].str(), ",", " "));
                    for (std::string name; names >> name;) parameters.insert(name);
                }
            } else if (line.compare(0, 3, "end") == 0) {
                current.clear();
                parameters.clear();
            }
            for (std::sregex_iterator s(line.begin(), line.end(), send), end; s != end; ++s) {
                Route route;
                route.where = file + ":" + std::to_string(number);
                route.question = (*s)[1].matched;
                route.known = (*s)[4].matched;
                route.message = (*s)[4].str();
                route.open = (*s)[5].matched;
                if ((*s)[2].matched) {
                    route.receiver = (*s)[2].str();
                } else if (parameters.count((*s)[3].str()) != 0) {
                    // A receiver handed in by whoever calls the function: resolved once every
                    // route to the function is known.
                    route.function = current;
                } else {
                    continue;  // a local the script computes
                }
                _scriptRoutes.push_back(route);
            }
        }
    }

    // ---- The screens each route can run on

    void LinkScreens() {
        for (auto& unit : _units) {
            Names refs;
            for (const std::string& word : unit.second.words)
                if (_templates.count(word) != 0) refs.insert("template " + word);
            for (const std::string& file : unit.second.files)
                if (_units.count(file) != 0) refs.insert(file);
            _refs[unit.first] = refs;
        }
        Names reached;
        for (const auto& unit : _units) {
            const std::string& id = unit.first;
            if (id == "definitions.xml" || id.compare(0, 9, "template ") == 0) continue;
            if (id.find('/') != std::string::npos && id.compare(0, 8, "screens/") != 0) continue;
            Names closure;
            std::vector<std::string> todo = {id};
            while (!todo.empty()) {
                const std::string next = todo.back();
                todo.pop_back();
                if (!closure.insert(next).second) continue;
                for (const std::string& ref : _refs[next]) todo.push_back(ref);
            }
            for (const std::string& member : closure) _screensOf[member].insert(id);
            reached.insert(closure.begin(), closure.end());
            _closures[id] = closure;
        }
        // What lives for the whole game, and the templates only the code shows (on a screen of
        // its choosing): on every screen.
        for (const auto& unit : _units)
            if (unit.first == "definitions.xml" || reached.count(unit.first) == 0)
                for (const Declaration& d : unit.second.receivers) _global.push_back(d);
    }

    // The receivers a route of the unit can reach: those of the screens that show the unit, or,
    // for a script or a unit no screen names, those of every screen.
    std::vector<Declaration> Scope(const std::string& unitId) {
        std::vector<Declaration> scope = _global;
        const auto screens = _screensOf.find(unitId);
        Names units;
        if (screens != _screensOf.end()) {
            for (const std::string& screen : screens->second)
                units.insert(_closures[screen].begin(), _closures[screen].end());
        } else {
            for (const auto& unit : _units) units.insert(unit.first);
        }
        for (const std::string& id : units) {
            const Unit& unit = _units[id];
            scope.insert(scope.end(), unit.receivers.begin(), unit.receivers.end());
        }
        return scope;
    }

    // ---- Checking

    void Check(const Route& route, const std::string& unitId) {
        if (!route.function.empty()) {
            // Each route the data sends to the function names a receiver.
            for (const auto& unit : _units)
                for (const Route& call : unit.second.routes) CheckCallOf(route, call, unit.first);
            for (const Route& call : _scriptRoutes) CheckCallOf(route, call, "");
            return;
        }
        std::string receiver = route.receiver;
        if (receiver.compare(0, 5, "post:") == 0) receiver.erase(0, 5);
        if (receiver.find('[') != std::string::npos) return;  // a template's parameter
        if (receiver == "null") {
            // "null" is nobody; the sender states that with the message "null".
            if (route.known && route.message != "null") Fault(route, "the receiver null takes only the message null");
            return;
        }
        if (receiver.compare(0, 4, "lua:") == 0) {
            ++_report.toScripts;
            const std::string name = receiver.substr(4);
            if (_functions.count(name) == 0 && kBridgeFunctions.count(name) == 0)
                Fault(route, "no script defines the function " + name);
            return;
        }
        std::vector<Declaration> found;
        for (const Declaration& d : Scope(unitId))
            if (d.name == receiver) found.push_back(d);
        if (found.empty()) {
            Fault(route, "no receiver of that name on the screens it is sent on");
            return;
        }
        if (!route.known) return;
        ++_report.toControls;
        std::string message = route.message;
        bool open = route.open;
        const size_t parameter = message.find('[');  // a template's parameter: filled in later
        if (parameter != std::string::npos) {
            message.erase(parameter);
            open = true;
        }
        Names checked;
        for (const Declaration& d : found) {
            if (!checked.insert(d.element).second) continue;
            const auto accepts = AcceptedMessages().find(d.element);
            if (accepts == AcceptedMessages().end()) {
                Fault(route, d.element + " (" + d.where + ") is not in the table of accepted messages");
                continue;
            }
            const std::vector<std::string>& patterns =
                route.question ? accepts->second.questions : accepts->second.messages;
            bool taken = false;
            for (const std::string& pattern : patterns) taken = taken || PatternTakes(pattern, message, open);
            if (!taken)
                Fault(route,
                    d.element + " (" + d.where + ") does not accept this " + (route.question ? "question" : "message"));
            if (d.element == "TimedMessageControl") CheckDelayed(route, unitId);
        }
        if (!route.question && route.message.compare(0, 7, "report ") == 0) CheckReportTo(route, unitId);
    }

    // A route the function's caller completes: the caller's message is the receiver.
    void CheckCallOf(const Route& inFunction, const Route& call, const std::string& callerUnit) {
        std::string target = call.receiver;
        if (target.compare(0, 5, "post:") == 0) target.erase(0, 5);
        if (target != "lua:" + inFunction.function || !call.known || call.open) return;
        Route resolved = inFunction;
        resolved.function.clear();
        resolved.receiver = call.message;
        resolved.where = inFunction.where + " (called from " + call.where + ")";
        Check(resolved, callerUnit);
    }

    // "receiver, message, delay" to a timer: the route it sends later.
    void CheckDelayed(const Route& route, const std::string& unitId) {
        const size_t first = route.message.find(", ");
        const size_t last = route.message.rfind(", ");
        if (first == std::string::npos || last == first) return;
        Route delayed = route;
        delayed.receiver = route.message.substr(0, first);
        delayed.message = route.message.substr(first + 2, last - first - 2);
        delayed.open = false;
        delayed.where = route.where + " (delayed)";
        Check(delayed, unitId);
    }

    // "report ... to <receiver>": the control reports there later with a message of its own.
    void CheckReportTo(const Route& route, const std::string& unitId) {
        const size_t to = route.message.find(" to ");
        if (to == std::string::npos || route.open) return;
        Route report = route;
        report.receiver = route.message.substr(to + 4);
        report.known = false;
        report.where = route.where + " (report)";
        Check(report, unitId);
    }

    void Fault(const Route& route, const std::string& what) {
        _report.faults.push_back(route.where + ": \"" + route.receiver + "\" <- \"" + route.message +
                                 (route.open ? "..." : "") + "\": " + what);
    }

    std::string _root;
    std::string _locale;
    Names _otherLocales;
    std::map<std::string, Unit> _units;
    Names _templates;
    std::vector<Route> _scriptRoutes;
    Names _functions;
    std::map<std::string, Names> _refs;
    std::map<std::string, Names> _closures;   // screen -> the units it shows
    std::map<std::string, Names> _screensOf;  // unit -> the screens that show it
    std::vector<Declaration> _global;
    RouteReport _report;
};

}  // namespace

RouteReport CheckMessageRoutes(const std::string& root, const std::string& locale) {
    return Checker(root, locale).Run();
}

}  // namespace gamefolder
