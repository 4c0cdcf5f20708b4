/*
 * Shared base for spans, links and images: the constructor checks the run's text, and
 * ParseAttributes turns the attribute text of a tag into a map from names to values. The runs call
 * ParseAttributes in their constructors and take the names they know out of the map.
 */
#include "gui/text/StaticTextSpanOrLink.h"

#include "core/report/ReportError.h"
#include "core/xml/XmlUtil.h"

StaticTextSpanOrLink::StaticTextSpanOrLink(const std::string& text) {
    ASSERT(!text.empty());
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Each character is read as unsigned, so bytes of 128 and above pass; the first control
        // character is reported and the check stops there.
        if (!CHECK(c >= 32)) break;
    }
}

std::map<std::string, std::string> StaticTextSpanOrLink::ParseAttributes(const std::string& attributes) {
    std::map<std::string, std::string> map;
    const size_t end = attributes.size();
    size_t i = 0;
    // A fault ends the reading: what follows it cannot be told apart reliably.
    while (i != end) {
        // Every attribute must follow exactly one blank: " a='1' b='2'" gives both, while two
        // blanks or none before a name end the reading.
        if (!CHECK_AS(attributes[i] == ' ', "*i == ' '")) break;
        ++i;
        if (!CHECK_AS(i != end, "i != attributes.end()")) break;
        if (!CHECK_AS(XmlUtil::IsFirstNameLetter(static_cast<unsigned char>(attributes[i])),
                "XmlUtil::IsFirstNameLetter(*i)"))
            break;
        const size_t nameStart = i;
        while (i != end && XmlUtil::IsSecondNameLetter(static_cast<unsigned char>(attributes[i]))) ++i;
        const std::string attributeName = attributes.substr(nameStart, i - nameStart);
        if (!CHECK_AS(i != end, "i != attributes.end()")) break;
        if (!CHECK_AS(attributes[i] == '=', "*i == '='")) break;
        ++i;
        if (!CHECK_AS(i != end, "i != attributes.end()")) break;
        const char quote = attributes[i];
        if (!CHECK_AS(quote == '\'' || quote == '"', "*i == '\\'' || *i == '\"'")) break;
        ++i;
        // The value runs to the next quote of the same kind, so it may hold the other kind of
        // quote but never its own.
        const size_t valueEnd = attributes.find(quote, i);
        if (!CHECK_AS(valueEnd != std::string::npos, "i != attributes.end()")) break;
        // A repeated name is reported, and the later value replaces the earlier one.
        CHECK_AS(map.find(attributeName) == map.end(), "map.find(attributeName) == map.end()");
        map[attributeName] = attributes.substr(i, valueEnd - i);
        i = valueEnd + 1;
    }
    return map;
}
