// UTF-8 texts edited by characters, and typed bytes of a code page turned into UTF-8 and back.
#include "core/convert/CodePage.h"
#include "core/convert/Utf8String.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

namespace {

// "Жук", three Cyrillic letters of two bytes each.
const std::string kBeetle = "\xD0\x96\xD1\x83\xD0\xBA";  // Жук

}  // namespace

TEST(Utf8Editing, OffsetsAndCountsAreCharacters) {
    EXPECT_EQ(utils::Utf8_StringLength(""), 0);
    EXPECT_EQ(utils::Utf8_StringLength(kBeetle), 3);
    EXPECT_EQ(utils::Utf8_StringLength("a\xE2\x82\xAC"
                                       "b"),
        3);  // a, euro, b
    EXPECT_EQ(utils::Utf8_Substr(kBeetle, 1, 1), "\xD1\x83");
    EXPECT_EQ(utils::Utf8_Substr(kBeetle, 0, 2), "\xD0\x96\xD1\x83");
    EXPECT_EQ(utils::Utf8_Substr(kBeetle, 7, 0), "");  // a count of 0 is always empty
    EXPECT_EQ(utils::Utf8_Erase(kBeetle, 0, 1), "\xD1\x83\xD0\xBA");
    EXPECT_EQ(utils::Utf8_Erase(kBeetle, 2, 1), "\xD0\x96\xD1\x83");
    EXPECT_EQ(utils::Utf8_Erase(kBeetle, 9, 0), kBeetle);
    EXPECT_EQ(utils::Utf8_Insert(kBeetle, 3, "!"), kBeetle + "!");
    EXPECT_EQ(utils::Utf8_Insert(kBeetle, 1, "-"), "\xD0\x96-\xD1\x83\xD0\xBA");
    EXPECT_EQ(utils::Utf8_Insert("", 0, kBeetle), kBeetle);
}

TEST(Utf8Editing, AnOffsetPastTheTextIsReportedAndCutsNothing) {
    CapturedReports reports;
    EXPECT_EQ(utils::Utf8_Substr(kBeetle, 3, 1), "");
    EXPECT_EQ(utils::Utf8_Erase(kBeetle, 3, 1), kBeetle);
    EXPECT_EQ(utils::Utf8_Insert(kBeetle, 4, "x"), kBeetle);
    EXPECT_EQ(utils::Utf8_Erase(kBeetle, -1, 1), kBeetle);
    EXPECT_EQ(reports.Count(), 4u);
}

TEST(CodePages, TypedBytesBecomeUtf8AndCodePointsBytes) {
    struct Case {
        int codePage;
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {1251, "\xC6\xF3\xEA", kBeetle},
        {1251, "abc", "abc"},
        {1252, "\x80", "\xE2\x82\xAC"},  // the euro sign
        {1252, "\xE9", "\xC3\xA9"},
        {1251, "\x98", ""},  // a byte the code page leaves undefined
        {65001, kBeetle, kBeetle},
    };
    for (const Case& c : cases) EXPECT_EQ(utils::ToUtf8(c.bytes, c.codePage), c.utf8) << c.codePage << " " << c.bytes;
    EXPECT_EQ(utils::CodePointToCodePage(0x416, 1251), 0xC6);
    EXPECT_EQ(utils::CodePointToCodePage(0x20AC, 1252), 0x80);
    EXPECT_EQ(utils::CodePointToCodePage('z', 1252), 'z');
    EXPECT_EQ(utils::CodePointToCodePage(0x416, 1252), -1);
    EXPECT_EQ(utils::CodePointToCodePage(0x416, 65001), -1);  // two bytes in UTF-8
    EXPECT_EQ(utils::CodePointToCodePage(-5, 1252), -1);
}

// Report texts mix the program's own code-page words with UTF-8 names: each part is read in its
// own encoding, and only whole, well-formed UTF-8 sequences count as UTF-8.
TEST(CodePages, MixedTextKeepsItsUtf8AndConvertsTheRest) {
    struct Case {
        const char* what;
        std::string text;
        std::string utf8;
    };
    const Case cases[] = {
        {"code page and UTF-8", "\xC6\xF3\xEA " + kBeetle, kBeetle + " " + kBeetle},
        {"an undefined byte", "a\x98z", "a\xEF\xBF\xBDz"},
        {"an overlong form", "\xC0\x80", "\xD0\x90\xD0\x82"},                   // "АЂ", not NUL
        {"a sequence cut off at the end", "\xE2\x82", "\xD0\xB2\xE2\x80\x9A"},  // "в‚"
        {"a surrogate", "\xED\xA0\x80", "\xD0\xBD\xC2\xA0\xD0\x82"},            // "н Ђ" (with a no-break space)
    };
    for (const Case& c : cases) EXPECT_EQ(utils::MixedToUtf8(c.text, 1251), c.utf8) << c.what;
}

TEST(CodePages, AnUnknownCodePageIsReportedOnceAndConvertsNothing) {
    CapturedReports reports;
    EXPECT_EQ(utils::ToUtf8("a", 98765), "");
    EXPECT_EQ(utils::CodePointToCodePage('a', 98765), -1);
    EXPECT_EQ(reports.Count(), 1u);
}
