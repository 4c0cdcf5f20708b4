#include "gui/text/TextCuter.h"

#include "core/convert/Utils.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"

namespace {

// Set from the settings file at start-up for languages written without blanks.
bool IgnoreSpaces() { return PermanentStorage::GetGlobalBoolOrDef("temp:ignoreSpaces", false); }

// The widths of one font. A font that is missing is reported once, not for every word, and
// measures every text as 0 wide.
class Measure {
public:
    explicit Measure(const std::string& fontName) : _fontName(fontName) {
        _found = Render::device.DoesFontExist(fontName);
        if (!_found) Render::device.GetFontStringWidth(std::string(), fontName);
    }
    long long operator()(const std::string& text) const {
        return _found ? Render::device.GetFontStringWidth(text, _fontName) : 0;
    }

private:
    const std::string& _fontName;
    bool _found = false;
};

std::string WithoutLeadingBlank(const std::string& word) {
    return !word.empty() && word[0] == ' ' ? word.substr(1) : word;
}

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// Appends text as one line, or as several of at most MAX_LINE_BYTES cut between characters when
// it is longer (a word without blanks, or any text when the font is missing and every width is 0).
void PushLine(std::vector<std::string>& lines, const std::string& text) {
    size_t first = 0;
    while (text.size() - first > TextCuter::MAX_LINE_BYTES) {
        size_t cut = first + TextCuter::MAX_LINE_BYTES;
        while (cut > first + 1 && !StartsCharacter(text[cut])) --cut;
        lines.push_back(text.substr(first, cut - first));
        first = cut;
    }
    lines.push_back(text.substr(first));
}

}  // namespace

void TextCuter::CutText(
    int width, const std::string& fontName, const std::string& text, std::vector<std::string>& lines) {
    if (text.find('|') != std::string::npos) {
        size_t first = 0;
        for (;;) {
            const size_t after = text.find('|', first);
            if (after == std::string::npos) {
                PushLine(lines, text.substr(first));
                return;
            }
            ASSERT(first <= after);
            PushLine(lines, text.substr(first, after - first));
            first = after + 1;
        }
    }
    if (IgnoreSpaces())
        CutByChars(width, fontName, text, lines);
    else
        CutByWords(width, fontName, text, lines);
}

// Widths add up (a bitmap font has no kerning), so each word and character is measured once and
// the line's width is carried along: measuring the whole line again for each word made a long
// line quadratic, and a font that is missing (every width 0) made the whole text one such line.
void TextCuter::CutByWords(
    int width, const std::string& fontName, const std::string& text, std::vector<std::string>& lines) {
    const Measure measure(fontName);
    std::string line;
    long long lineWidth = 0;
    std::string word;
    const auto fits = [&](long long wordWidth) {
        return lineWidth + wordWidth < width && line.size() + word.size() <= MAX_LINE_BYTES;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#') {
            // A reference is never split: the word takes it whole, up to its closing "#" (or, when
            // that is missing, to the end of the text).
            const size_t end = text.find('#', i + 1);
            const size_t last = end == std::string::npos ? text.size() - 1 : end;
            word.append(text, i, last - i + 1);
            i = last;
        } else if (c != ' ') {
            word += c;
        } else {
            const long long wordWidth = measure(word);
            if (fits(wordWidth)) {
                line += word;
                lineWidth += wordWidth;
                word = " ";
            } else if (line.empty()) {
                // Nothing stands before the word to break at: a word wider than the width (the
                // text's first, or the first after a break) takes a line of its own, and the
                // blank after it is where the next line begins.
                const std::string alone = WithoutLeadingBlank(word);
                if (!alone.empty()) PushLine(lines, alone);
                word.clear();
            } else {
                PushLine(lines, line);
                line = word.substr(1);
                lineWidth = measure(line);
                word = " ";
            }
        }
    }
    if (fits(measure(word))) {
        PushLine(lines, line + word);
    } else {
        if (!line.empty()) PushLine(lines, line);
        const std::string last = WithoutLeadingBlank(word);
        if (!last.empty() || line.empty()) PushLine(lines, last);
    }
}

void TextCuter::CutByChars(
    int width, const std::string& fontName, const std::string& text, std::vector<std::string>& lines) {
    if (text.find('#') != std::string::npos) REPORT_ERROR("# is not supported here");
    const Measure measure(fontName);
    std::string line;
    long long lineWidth = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        utils::DecodeUtf8Char(text, i);
        const std::string character = text.substr(start, i - start);
        const long long characterWidth = measure(character);
        if (lineWidth + characterWidth <= width && line.size() + character.size() <= MAX_LINE_BYTES) {
            line += character;
            lineWidth += characterWidth;
        } else if (line.empty()) {
            lines.push_back(character);
        } else {
            lines.push_back(line);
            line = character;
            lineWidth = characterWidth;
        }
    }
    if (!line.empty()) lines.push_back(line);
}
