#include "gui/text/TextCuter.h"

#include "core/convert/Utils.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"

namespace {

// Set from the settings file at start-up for languages written without blanks.
bool IgnoreSpaces() { return PermanentStorage::GetGlobalBoolOrDef("temp:ignoreSpaces", false); }

int Width(const std::string& fontName, const std::string& text) {
    return Render::device.GetFontStringWidth(text, fontName);
}

std::string WithoutLeadingBlank(const std::string& word) {
    return !word.empty() && word[0] == ' ' ? word.substr(1) : word;
}

}  // namespace

void TextCuter::CutText(int width, const std::string& fontName, const std::string& text,
                        std::vector<std::string>& lines) {
    if (text.find('|') != std::string::npos) {
        size_t first = 0;
        for (;;) {
            const size_t after = text.find('|', first);
            if (after == std::string::npos) {
                lines.push_back(text.substr(first));
                return;
            }
            ASSERT(first <= after);
            lines.push_back(text.substr(first, after - first));
            first = after + 1;
        }
    }
    if (IgnoreSpaces())
        CutByChars(width, fontName, text, lines);
    else
        CutByWords(width, fontName, text, lines);
}

void TextCuter::CutByWords(int width, const std::string& fontName, const std::string& text,
                           std::vector<std::string>& lines) {
    std::string line;
    std::string word;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#') {
            // A reference is never split: the word takes it whole, up to its closing "#" (or, when
            // that is missing, to the end of the text).
            const size_t end = text.find('#', i + 1);
            const size_t last = end == std::string::npos ? text.size() - 1 : end;
            word += text.substr(i, last - i + 1);
            i = last;
        } else if (c != ' ') {
            word += c;
        } else {
            if (Width(fontName, line + word) < width) {
                line += word;
                word = " ";
            } else if (line.empty()) {
                // Nothing stands before the word to break at: a word wider than the width (the
                // text's first, or the first after a break) takes a line of its own, and the
                // blank after it is where the next line begins.
                const std::string alone = WithoutLeadingBlank(word);
                if (!alone.empty()) lines.push_back(alone);
                word.clear();
            } else {
                lines.push_back(line);
                line = word.substr(1);
                word = " ";
            }
        }
    }
    if (Width(fontName, line + word) < width) {
        lines.push_back(line + word);
    } else {
        if (!line.empty()) lines.push_back(line);
        const std::string last = WithoutLeadingBlank(word);
        if (!last.empty() || line.empty()) lines.push_back(last);
    }
}

void TextCuter::CutByChars(int width, const std::string& fontName, const std::string& text,
                           std::vector<std::string>& lines) {
    if (text.find('#') != std::string::npos) REPORT_ERROR("# is not supported here");
    std::string line;
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        utils::DecodeUtf8Char(text, i);
        const std::string character = text.substr(start, i - start);
        if (Width(fontName, line + character) <= width) {
            line += character;
        } else if (line.empty()) {
            lines.push_back(character);
        } else {
            lines.push_back(line);
            line = character;
        }
    }
    if (!line.empty()) lines.push_back(line);
}
