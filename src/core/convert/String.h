#pragma once
#include "core/report/ReportError.h"

#include <cstdio>
#include <cstring>
#include <string>

// Helpers on byte strings (code page 1251 or UTF-8 alike).
class String {
public:
    // Whether text begins with prefix (an empty prefix always matches).
    static bool StartsWith(const std::string& text, const std::string& prefix) {
        return text.compare(0, prefix.size(), prefix) == 0;
    }

    // As above; when it does, rest is what follows the prefix (otherwise rest is left as it was).
    static bool StartsWith(const std::string& text, const std::string& prefix, std::string* rest) {
        if (text.compare(0, prefix.size(), prefix) != 0) return false;
        *rest = text.substr(prefix.size());
        return true;
    }

    // When text begins with head, cuts head off text and answers true; an empty head always matches.
    static bool IsHeadCut(std::string& text, const char* head) {
        if (!CHECK(head != NULL)) return false;
        size_t length = std::strlen(head);
        if (text.compare(0, length, head) != 0) return false;
        text.erase(0, length);
        return true;
    }

    // One line of a text file without its line end; at the end of the file whatever was left
    // (empty when nothing was). Files are read as text: a CR LF pair ends a line like a lone LF,
    // while a carriage return anywhere else is reported (and kept).
    static std::string ReadLine(FILE* f) {
        if (!CHECK(f != NULL)) return std::string();
        std::string ans;
        ans.resize(64);
        size_t pos = 0;
        for (;;) {
            int c = std::fgetc(f);
            if (c == EOF || c == '\n') break;
            ASSERT(0 <= c && c <= 255);
            if (c == 13) {
                int next = std::fgetc(f);
                if (next == '\n') break;
                if (next != EOF) std::ungetc(next, f);
                ASSERT(c != 13);
            }
            if (pos == ans.size()) ans.resize(ans.size() * 2);
            ASSERT(pos < ans.size());
            ans[pos++] = static_cast<char>(c);
        }
        ans.resize(pos);
        return ans;
    }
};
