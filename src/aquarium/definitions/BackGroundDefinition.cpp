#include "aquarium/definitions/BackGroundDefinition.h"

#include "aquarium/clients/TankClientKinds.h"
#include "core/convert/Int.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "gui/templates/TemplateLib.h"

#include <algorithm>
#include <cctype>

namespace {

// Takes an entry chosen at random out of the list; the last entry takes its place.
void RemoveRandomEntry(std::vector<std::string>& kinds) {
    const size_t at = size_t(Math::randomInt(int(kinds.size())));
    kinds[at] = kinds.back();
    kinds.pop_back();
}

bool Contains(const std::vector<std::string>& kinds, const std::string& kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// A whole number of decimal digits that fits an int: what a background number must be.
bool ParseNumber(const std::string& text, int& number) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    number = Int::Parse(text);
    return true;
}

void RemoveChildElements(XmlElement& element) {
    ObjectWeakPointer<XmlElement> child = element.GetFirstChildElement();
    while (child != NULL) {
        const ObjectWeakPointer<XmlElement> next = child->GetNextElement();
        child->Remove();
        child = next;
    }
}

}  // namespace

BackGroundDefinition::BackGroundDefinition(const ObjectWeakPointer<XmlElement>& xe) : Definition(xe) {
    const ElementReader reader(xe);
    const ElementReader variables = reader.GetChild("variables");
    const std::string zOrder = variables.GetString("zOrder");
    const std::string order = variables.GetStringOrDef("order", "null");
    const int amount = order != "null" ? variables.GetInt("amount") : 0;
    for (int n = 0; n < 3; ++n) {
        const ObjectWeakPointer<MessageReceiver> receiver =
            MessageServer::GetReceiver(std::to_string(n + 1) + " Fish Database");
        if (receiver == NULL) continue;  // reported by the message server
        const ShopContentDefinition* database = dynamic_cast<const ShopContentDefinition*>(receiver.GetIfAlive());
        if (CHECK_AS(database != nullptr, "a fish database is a ShopContentDefinition"))
            _databases[n] = database->GetFishCounts();
    }
    const std::vector<std::string> population = ChoosePopulation(reader);
    // A population of one kind is one fish of it.
    const bool only = reader.FindChild("options").Has("only");
    if (zOrder.empty()) return;  // reported by the reader
    const ObjectWeakPointer<XmlElement> state = PermanentStorage::GetLocalXmlOrDef(
        zOrder, ObjectSmartPointer<XmlElement>(new XmlElement(TankClientKinds::kStateElementName)));
    if (state == NULL) return;
    RemoveChildElements(*state.GetIfAlive());
    for (const std::string& kind : population) {
        ShopContentDefinition::Counts counts;
        if (!FindCounts(kind, counts)) continue;
        if (only) counts = ShopContentDefinition::Counts(1, 1);
        const int count = Math::randomIntRange(counts.first, counts.second + 1);
        for (int k = 0; k < count; ++k) {
            ObjectSmartPointer<XmlElement> fish(new XmlElement("FishControl"));
            fish->SetAttribute("name", kind);
            state->AddChild(fish);
        }
    }
    if (order != "null") AddBackground(*state.GetIfAlive(), order, amount);
}

std::vector<std::string> BackGroundDefinition::ChoosePopulation(const ElementReader& reader) const {
    const ElementReader options = reader.GetChild("options");
    const int fishKindMin = options.GetInt("fishKindMin");
    const int fishKindMax = options.GetInt("fishKindMax");
    std::vector<std::string> kinds;
    if (options.Has("only")) {
        kinds.push_back(options.GetString("only"));
        return kinds;
    }
    for (int n = 0; n < 3; ++n)
        for (const auto& entry : _databases[n])
            if (PermanentStorage::GetLocalIntOrDef(std::to_string(n + 1) + " " + entry.first + " amount", 0) > 0)
                kinds.push_back(entry.first);
    const ElementReader minimum = reader.GetChild("minimum");
    for (int k = 1; minimum && minimum.Has("fish" + std::to_string(k)); ++k) {
        if (int(kinds.size()) >= fishKindMin) break;
        const std::string kind = minimum.GetString("fish" + std::to_string(k));
        if (!Contains(kinds, kind)) kinds.push_back(kind);
    }
    while (!kinds.empty() && int(kinds.size()) > fishKindMax) RemoveRandomEntry(kinds);
    // Never all the kinds there may be: from half of them (at least two) to one less than all.
    const int n = int(kinds.size());
    if (n >= 2) {
        const int low = std::max(n / 2, 2);
        const int target = Math::randomIntRange(low, n);
        while (int(kinds.size()) > target) RemoveRandomEntry(kinds);
    }
    return kinds;
}

// A kind no database lists has no counts to choose from: it is reported and left out.
bool BackGroundDefinition::FindCounts(const std::string& kind, ShopContentDefinition::Counts& counts) const {
    for (const ShopContentDefinition::FishCounts& database : _databases) {
        const auto found = database.find(kind);
        if (found == database.end()) continue;
        counts = found->second;
        // A database's reader has mended a greatest below the least; one made otherwise has not.
        counts.second = std::max(counts.first, counts.second);
        return true;
    }
    REPORT_ERROR("No fish database lists the kind '" + kind + "'");
    return false;
}

void BackGroundDefinition::AddBackground(XmlElement& state, const std::string& order, int amount) const {
    const std::string value = PermanentStorage::GetLocalString(order);
    int number = 1;
    // A value that is no number (or a missing variable, reported by the store) starts the
    // backgrounds again from the first.
    if (!ParseNumber(value, number)) {
        if (PermanentStorage::IsLocalNameDefined(order))
            REPORT_ERROR("The background number '" + value + "' of '" + order + "' is not a number");
        number = 1;
    }
    const std::string templateName = "BackGround" + std::to_string(number) + "Template";
    if (TemplateLib::HasTemplate(templateName)) {
        const ObjectWeakPointer<XmlElement> background = TemplateLib::GetTemplate(templateName);
        for (ObjectWeakPointer<XmlElement> child = background->GetFirstChildElement(); child != NULL;
             child = child->GetNextElement())
            state.AddChild(ObjectSmartPointer<XmlNode>(new XmlElement(child.GetIfAlive())));
    } else {
        REPORT_ERROR("Template '" + templateName + "' not found");
    }
    const int next = number + 1 > amount ? 1 : number + 1;
    PermanentStorage::SetLocalString(order, std::to_string(next));
}
