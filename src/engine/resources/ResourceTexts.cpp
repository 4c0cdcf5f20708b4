#include "core/report/DataFileRead.h"
#include "core/report/ReportError.h"
#include "core/xml/TinyXmlText.h"
#include "core/xml/model/XmlElement.h"
#include "engine/resources/Locale.h"
#include "engine/resources/ResourceManager.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Spreadsheet files write their element names with the "ss:" prefix or without it.
const TiXmlElement* FirstChild(const TiXmlNode* parent, const std::string& name) {
    const TiXmlElement* child = parent->FirstChildElement(("ss:" + name).c_str());
    return child != nullptr ? child : parent->FirstChildElement(name.c_str());
}

bool IsNamed(const TiXmlElement* element, const std::string& name) {
    const std::string value = element->ValueStr();
    return value == name || value == "ss:" + name;
}

// A cell's number as the file gives it: a decimal number from 1 up; anything else is none.
bool ParseCellIndex(const char* text, long long& number) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 1 || value > INT_MAX) return false;
    number = value;
    return true;
}

// The cells of a row by number: numbered from 1, a cell with "ss:Index" takes that number and
// the numbering goes on from it. A cell without Data is left out; Data without text is empty.
// The count is wider than a column number, so counting on past the largest index cannot overflow.
std::vector<std::pair<long long, std::string>> ReadCells(const TiXmlElement* row, const std::string& path) {
    std::vector<std::pair<long long, std::string>> cells;
    long long number = 0;
    for (const TiXmlElement* cell = row->FirstChildElement(); cell != nullptr; cell = cell->NextSiblingElement()) {
        if (!IsNamed(cell, "Cell")) continue;
        const char* index = cell->Attribute("ss:Index");
        if (index == nullptr || !ParseCellIndex(index, number)) {
            if (index != nullptr) REPORT_ERROR(std::string("Bad cell index ") + index + " in " + path);
            ++number;
        }
        const TiXmlElement* data = FirstChild(cell, "Data");
        if (data == nullptr) continue;
        const char* text = data->GetText();
        cells.emplace_back(number, text != nullptr ? text : "");
    }
    return cells;
}

std::string CellText(const std::vector<std::pair<long long, std::string>>& cells, long long number) {
    for (const auto& cell : cells) {
        if (cell.first == number) return cell.second;
    }
    return std::string();
}

// "name=value" pairs separated by line feeds, blanks or ';'. Names get a lower-case first
// letter, except in the piece after the last separator, which is taken as written.
std::vector<std::pair<std::string, std::string>> ParseAttributeList(const std::string& list) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t start = 0;
    for (;;) {
        const size_t end = list.find_first_of("\n ;", start);
        const bool isLast = end == std::string::npos;
        const std::string piece = list.substr(start, isLast ? std::string::npos : end - start);
        const size_t equals = piece.find('=');
        if (!piece.empty() && equals != std::string::npos) {
            std::string name = piece.substr(0, equals);
            if (!isLast && !name.empty() && name[0] >= 'A' && name[0] <= 'Z') name[0] = char(name[0] - 'A' + 'a');
            pairs.emplace_back(name, piece.substr(equals + 1));
        }
        if (isLast) break;
        start = end + 1;
    }
    return pairs;
}

// Whitespace condensing is a global switch of the XML library: the tables keep their blanks
// and line feeds as written, and every other reader gets the switch back as it was.
class KeepWhiteSpace {
public:
    KeepWhiteSpace() : _previous(TiXmlBase::IsWhiteSpaceCondensed()) { TiXmlBase::SetCondenseWhiteSpace(false); }
    ~KeepWhiteSpace() { TiXmlBase::SetCondenseWhiteSpace(_previous); }
    KeepWhiteSpace(const KeepWhiteSpace&) = delete;
    KeepWhiteSpace& operator=(const KeepWhiteSpace&) = delete;

private:
    bool _previous;
};

}  // namespace

void ResourceManager::LoadTexts(const std::string& path) {
    _usedStrings = ObjectSmartPointer<UsedStrings>(new UsedStrings("UsedStrings.xml"));

    TiXmlDocument document;
    {
        KeepWhiteSpace keep;
        // Read here rather than by TinyXML's LoadFile: the parser needs padding behind the text.
        std::string bytes;
        const DataFileRead read = ReadDataFile(path, bytes);
        if (read == DataFileRead::CannotOpen) REPORT_ERROR("Cannot open text table " + path);
        if (read != DataFileRead::Read) return;
        if (!TinyXmlText(bytes.data(), bytes.size()).ParseInto(document)) {
            REPORT_ERROR("Cannot read text table " + path + ": " + document.ErrorDesc());
            return;
        }
    }
    const TiXmlElement* root = document.RootElement();
    if (!CHECK(root != nullptr && root->ValueStr() == "Workbook")) return;
    const TiXmlElement* worksheet = FirstChild(root, "Worksheet");
    if (!CHECK(worksheet != NULL)) return;
    const TiXmlElement* table = FirstChild(worksheet, "Table");
    if (!CHECK(table != NULL)) return;
    const TiXmlElement* head = FirstChild(table, "Row");
    if (!CHECK(head != NULL)) return;

    const std::string locale = GetCurrentLocale();
    long long languageColumn = 0;
    for (const auto& cell : ReadCells(head, path)) {
        if (cell.second == locale) {
            languageColumn = cell.first;
            break;
        }
    }
    if (languageColumn == 0) {
        // Reading another language's column would show the player the wrong words.
        REPORT_ERROR("Unknown language " + locale);
        return;
    }

    for (const TiXmlElement* row = head->NextSiblingElement(); row != nullptr; row = row->NextSiblingElement()) {
        if (!IsNamed(row, "Row")) continue;
        const auto cells = ReadCells(row, path);
        const std::string id = CellText(cells, 1);
        if (id.empty()) continue;
        const auto attributes = ParseAttributeList(CellText(cells, 2));
        const std::string value = CellText(cells, languageColumn);
        const bool exists = _strings.count(id) != 0 || _texts.count(id) != 0;
        if (attributes.empty() && value.find('\n') == std::string::npos) {
            if (exists) REPORT_ERROR("String or Text resource '" + id + "' already loaded");
            _strings[id] = value;
            continue;
        }
        ObjectSmartPointer<XmlElement> textXml(new XmlElement("text"));
        size_t start = 0;
        while (start < value.size()) {
            size_t end = value.find('\n', start);
            if (end == std::string::npos) end = value.size();
            ObjectSmartPointer<XmlElement> line(new XmlElement("string"));
            for (const auto& attribute : attributes) line->SetAttribute(attribute.first, attribute.second);
            line->SetAttribute("text", value.substr(start, end - start));
            textXml->AddChild(line);
            start = end + 1;
        }
        if (exists) REPORT_ERROR("String or Text resource '" + id + "' already loaded");
        _texts.emplace(id, Text(*XmlRaw(textXml)));
    }
}

std::string ResourceManager::GetString(const std::string& id, int* errorFlag) {
    if (_usedStrings != NULL) _usedStrings->Use(id);
    auto found = _strings.find(id);
    if (found != _strings.end()) return found->second;
    if (errorFlag != nullptr) {
        *errorFlag = -1;
    } else {
        REPORT_ERROR("String resource '" + id + "' not found");
    }
    return std::string();
}

const Text* ResourceManager::GetText(const std::string& id) const {
    auto found = _texts.find(id);
    return found == _texts.end() ? nullptr : &found->second;
}

const Text* ResourceManager::FindText(const std::string& id) {
    const Text* text = GetText(id);
    if (text != nullptr && _usedStrings != NULL) _usedStrings->Use(id);
    return text;
}

ObjectWeakPointer<XmlElement> ResourceManager::FindTextTemplate(const std::string& name) const {
    auto found = _textTemplates.find(name);
    return found != _textTemplates.end() ? ObjectWeakPointer<XmlElement>(found->second)
                                         : ObjectWeakPointer<XmlElement>();
}

ObjectWeakPointer<XmlElement> ResourceManager::AddTextTemplate(
    const std::string& name, const ObjectSmartPointer<XmlElement>& element) {
    if (!_textTemplates.emplace(name, element).second) return ObjectWeakPointer<XmlElement>();
    return ObjectWeakPointer<XmlElement>(element);
}

std::string GetResourceString(std::string id) { return resourceManager.GetString(id); }

void LoadText(const std::string& path) {
    std::string file = path;
    bool changed = false;
    Locale::ReplaceParameter(file, "[locale]", GetCurrentLocale(), changed);
    resourceManager.LoadTexts(file);
}
