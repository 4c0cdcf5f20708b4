/*
 * Table-driven tests of the text conversions: ints to decimal and hex text and back, including
 * octal; floats in exact, plain and general forms; bools; cutting a string's head; reading lines;
 * and decoding one UTF-8 code point. Each case runs inside its own CapturedReports, so a test
 * checks the value and also the reports the conversion raised, and a case that expects no report
 * fails on any.
 */
#include "core/convert/Bool.h"
#include "core/convert/Float.h"
#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "core/convert/Utils.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

// The length is that of the decimal text with its minus sign, so -10 gives 3. The hex text is
// always eight digits of the two's complement.
TEST(IntText, DecimalHexAndLength) {
    struct Case {
        int value;
        const char* decimal;
        const char* hex;
        int length;
    } cases[] = {
        {0, "0", "00000000", 1},
        {7, "7", "00000007", 1},
        {-9, "-9", "FFFFFFF7", 2},
        {-10, "-10", "FFFFFFF6", 3},
        {255, "255", "000000FF", 3},
        {-1, "-1", "FFFFFFFF", 2},
        {INT_MAX, "2147483647", "7FFFFFFF", 10},
        {INT_MIN, "-2147483648", "80000000", 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Int::ToString(c.value), c.decimal);
        EXPECT_EQ(Int::ToHexString(c.value), c.hex);
        EXPECT_EQ(Int::GetTextLength(c.value), c.length) << c.value;
    }
    CapturedReports reports;
    // A digit value out of range is reported once and gives 0.
    EXPECT_EQ(Int::HexDigit(16), 0);
    EXPECT_EQ(reports.Count(), 1u);
}

TEST(IntParse, DecimalHexAndOctalWithTheirReports) {
    struct Case {
        int (*parse)(const std::string&);
        const char* text;
        int expected;
        const char* report;  // nullptr: none
    } cases[] = {
        {Int::Parse, "  -42xyz", -42, nullptr},
        {Int::Parse, "+7", 7, nullptr},
        {Int::Parse, "99999999999", INT_MAX, nullptr},
        {Int::ParseHex, "FFFFFFFF", -1, nullptr},
        {Int::ParseHex, "0ffffffff", -1, nullptr},
        {Int::ParseHex, "3f800000", 0x3F800000, nullptr},
        {Int::ParseHex, "", 0, "i != image.end()"},
        {Int::ParseHex, "1FFFFFFFF", -1, "(value & 0xF0000000) == 0"},
        {Int::ParseHex, "1G", 16, "false"},
        {Int::ParseOctal, "00000001750", 1000, nullptr},
        {Int::ParseOctal, "   17", 15, nullptr},
        {Int::ParseOctal, "", 0, nullptr},
        {Int::ParseOctal, "-17", -15, nullptr},
        {Int::ParseOctal, "17777777777", INT_MAX, nullptr},
        {Int::ParseOctal, "-20000000000", INT_MIN, nullptr},
        {Int::ParseOctal, "-", 0, "i != image.end()"},
        {Int::ParseOctal, "19", 8, "('0' <= *i && *i <= '7') || ' ' == *i"},
        {Int::ParseOctal, "20000000000", 0, "value <= (MAX_VALUE - d) / 8"},
        {Int::ParseOctal, "-20000000001", 0, "value >= (MIN_VALUE + d) / 8"},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        int value = c.parse(c.text);
        if (c.report) {
            EXPECT_TRUE(reports.Contains(c.report)) << c.text;
            // A reported overflow stops before wrapping; the value is whatever was safe.
            if (std::strstr(c.report, "/ 8") == nullptr) {
                EXPECT_EQ(value, c.expected) << c.text;
            }
        } else {
            EXPECT_EQ(reports.Count(), 0u) << c.text;
            EXPECT_EQ(value, c.expected) << c.text;
        }
    }
}

// The exact form is the %e text with a three-digit exponent, then "/0x" and the float's eight hex
// bits.
TEST(FloatText, ExactFormHasAThreeDigitExponentAndTheBits) {
    struct Case {
        float value;
        const char* exact;
    } cases[] = {
        {1.0f, "1.000000e+000/0x3F800000"},
        {0.1f, "1.000000e-001/0x3DCCCCCD"},
        {0.5f, "5.000000e-001/0x3F000000"},
        {-2.25f, "-2.250000e+000/0xC0100000"},
        {0.0f, "0.000000e+000/0x00000000"},
        {3.4028235e38f, "3.402823e+038/0x7F7FFFFF"},
        {1e-45f, "1.401298e-045/0x00000001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Float::ToStringExact(c.value), c.exact);
        // Reading the exact form back must give the very same bits, not merely an equal float.
        EXPECT_EQ(Float::Bits(Float::ParseExact(c.exact)), Float::Bits(c.value)) << c.exact;
        // Readers of XML take the decimal part only.
        EXPECT_FLOAT_EQ(Float::Parse(c.exact), c.value) << c.exact;
    }
}

TEST(FloatText, ParseExactKeepsEveryBitPatternAndTheBitsDecide) {
    CapturedReports reports;
    uint32_t bits = 12345;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, giving 20000 pseudo-random bit patterns that are
        // the same on every run from the fixed start.
        bits = bits * 1664525u + 1013904223u;
        float value = Float::FromBits(static_cast<int>(bits));
        if (!std::isfinite(value)) continue;  // refused: tested below
        std::string text = Float::ToStringExact(value);
        ASSERT_EQ(Float::Bits(Float::ParseExact(text)), Float::Bits(value)) << text;
    }
    EXPECT_EQ(reports.Count(), 0u);

    // The decimal part is not what ToStringE writes for these bits, so it is reported, but the
    // bits decide and the value is 1.0.
    EXPECT_EQ(Float::ParseExact("1.0e+000/0x3F800000"), 1.0f);
    EXPECT_TRUE(reports.Contains("floatImage == ToStringE(value)"));
    reports.Clear();
    // A well-formed decimal part that disagrees with the bits raises one report, and the bits
    // still give 1.0.
    EXPECT_EQ(Float::ParseExact("9.000000e+000/0x3F800000"), 1.0f);
    EXPECT_EQ(reports.Count(), 1u);
    reports.Clear();
    // Text with no "/0x" part is reported.
    Float::ParseExact("2.5");
    EXPECT_TRUE(reports.Contains("bitsPos != std::string::npos"));
    reports.Clear();
    // An empty hex part is reported by the hex reader.
    Float::ParseExact("1/0x");
    EXPECT_TRUE(reports.Contains("i != image.end()"));
}

// What is not finite is no number: every spelling strtof takes for nan or an infinity, and a
// number beyond a float's range, is reported with its text and read as 0; so are the bits of one
// in the exact form. Numbers at the edges of a float's range stay what they are.
TEST(FloatText, NanAndInfinitiesAreNoNumbers) {
    CapturedReports reports;
    for (const char* text : {"nan", "NaN", "-nan", "nan(0x1)", " inf", "-Infinity", "INF", "1e999", "-1e39"}) {
        SCOPED_TRACE(text);
        reports.Clear();
        // Each spelling, including numbers out of a float's range, reads as +0 with exactly one
        // report, whose first paragraph, before the blank line, names the text.
        EXPECT_EQ(Float::Bits(Float::Parse(text)), Float::Bits(0.0f));
        ASSERT_EQ(reports.Count(), 1u);
        EXPECT_EQ(reports.Texts()[0].substr(0, reports.Texts()[0].find("\n\n")),
            "Error: '" + std::string(text) + "' is not a number");
        reports.Clear();
        // ParseQuietly gives the same 0 but raises no report.
        EXPECT_EQ(Float::Bits(Float::ParseQuietly(text)), Float::Bits(0.0f));
        EXPECT_EQ(reports.Count(), 0u);
    }
    // Exact forms whose bits are not finite are refused and read as 0; the last one has a finite
    // decimal part, but the bits decide.
    for (const char* text : {"nan/0x7FC00000", "inf/0x7F800000", "-inf/0xFF800000", "1.000000e+000/0xFFC00001"}) {
        SCOPED_TRACE(text);
        reports.Clear();
        EXPECT_EQ(Float::Bits(Float::ParseExact(text)), Float::Bits(0.0f));
        EXPECT_TRUE(reports.Contains("std::isfinite(value)"));
    }
    reports.Clear();
    EXPECT_EQ(Float::Parse("3.4e38"), 3.4e38f);
    EXPECT_EQ(Float::Parse("-3.4e38"), -3.4e38f);
    EXPECT_EQ(Float::Parse("1e-999"), 0.0f);  // too small to tell from 0: still a number
    // strtof's hexadecimal form is accepted: "0x10" is 16.
    EXPECT_EQ(Float::Parse("0x10"), 16.0f);
    EXPECT_EQ(Float::ParseExact(Float::ToStringExact(-3.4e38f)), -3.4e38f);
    EXPECT_EQ(reports.Count(), 0u) << reports.Texts()[0];
}

TEST(FloatText, GeneralFormAsATextStreamWritesIt) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{1.5f, "1.5"}, {0.1f, "0.1"}, {1e-5f, "1e-05"}, {123456789.0f, "1.23457e+08"}, {-2.0f, "-2"}};
    // As an output stream writes a float by default: six significant digits, so 123456789 becomes
    // 1.23457e+08 and -2.0 becomes "-2".
    for (const Case& c : cases) EXPECT_EQ(Float::ToString(c.value), c.text);
}

TEST(BoolText, OnlyTheExactWordsAndDigits) {
    struct Case {
        bool (*parse)(const std::string&);
        const char* text;
        bool expected;
        bool reported;
    } cases[] = {
        {Bool::Parse, "true", true, false},
        {Bool::Parse, "false", false, false},
        {Bool::Parse, "True", false, true},
        {Bool::Parse, "1", false, true},
        {Bool::Parse, "", false, true},
        {Bool::ParseDigit, "1", true, false},
        {Bool::ParseDigit, "0", false, false},
        {Bool::ParseDigit, "true", false, true},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        EXPECT_EQ(c.parse(c.text), c.expected) << c.text;
        EXPECT_EQ(reports.Count(), c.reported ? 1u : 0u) << c.text;
    }
}

TEST(StringHelpers, IsHeadCutRemovesOnlyAMatchingHead) {
    struct Case {
        const char* text;
        const char* head;
        bool cut;
        const char* after;
    } cases[] = {
        {"global:Money", "global:", true, "Money"},
        {"global:Money", "local:", false, "global:Money"},
        {"abc", "", true, "abc"},
        {"ab", "abc", false, "ab"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(String::IsHeadCut(text, c.head), c.cut) << c.text << " / " << c.head;
        EXPECT_EQ(text, c.after);
    }
    CapturedReports reports;
    std::string text = "x";
    // A null head is reported and gives false, leaving the text as it was.
    EXPECT_FALSE(String::IsHeadCut(text, nullptr));
    EXPECT_TRUE(reports.Contains("head != NULL"));
}

TEST(StringHelpers, ReadLineReadsTextLinesWhateverTheirEnds) {
    TempDir dir;
    std::string longLine(200, 'x');
    std::string path = dir.Write("settings.ini", "first\r\nsecond\n\r\n" + longLine + "\nlast");
    // The file is opened in binary mode so the "\r\n" endings reach ReadLine unchanged; it drops
    // "\r\n" and "\n" alike, so "\n\r\n" yields one empty line.
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CapturedReports reports;
    EXPECT_EQ(String::ReadLine(file), "first");
    EXPECT_EQ(String::ReadLine(file), "second");
    EXPECT_EQ(String::ReadLine(file), "");
    // A line of 200 characters comes back whole.
    EXPECT_EQ(String::ReadLine(file), longLine);
    EXPECT_EQ(String::ReadLine(file), "last");
    // The last line has no ending and is still returned; past the end, ReadLine gives an empty
    // string.
    EXPECT_EQ(String::ReadLine(file), "");
    std::fclose(file);
    EXPECT_EQ(reports.Count(), 0u);

    // A carriage return that ends no line is not expected in a text file.
    path = dir.Write("odd.txt", "a\rb\n");
    file = std::fopen(path.c_str(), "rb");
    // A lone carriage return stays inside the line and is reported.
    EXPECT_EQ(String::ReadLine(file), "a\rb");
    std::fclose(file);
    EXPECT_TRUE(reports.Contains("c != 13"));
}

TEST(Utf8, DecodesOneCodePointAndAdvances) {
    struct Case {
        const char* bytes;
        int value;
        size_t next;
        const char* report;
    } cases[] = {
        {"A", 'A', 1, nullptr},
        {"\xD0\x9F", 0x41F, 2, nullptr},
        {"\xE2\x82\xAC", 0x20AC, 3, nullptr},
        {"\xF0\x9F\x98\x80", 0x1F600, 4, nullptr},
        {"\xC0\x80", 0, 2, nullptr},  // overlong forms pass
        {"\xFF"
         "A",
            0, 1, "Error: unknown UTF8 prefix"},
        {"\x80", 0, 1, "Error: unknown UTF8 prefix"},
        {"\xD0"
         "A",
            0x401, 2, "(ch & _1100_0000) == _1000_0000"},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        std::string text = c.bytes;
        size_t i = 0;
        // The decoder reads the sequence starting at i and moves i past it. A bad lead byte is
        // reported, gives 0 and moves one byte. A bad continuation byte is reported, yet both
        // bytes are consumed, giving 0x401 for "\xD0A".
        EXPECT_EQ(utils::DecodeUtf8Char(text, i), c.value) << c.bytes;
        EXPECT_EQ(i, c.next) << c.bytes;
        if (c.report)
            EXPECT_TRUE(reports.Contains(c.report)) << c.bytes;
        else
            EXPECT_EQ(reports.Count(), 0u) << c.bytes;
    }
}

TEST(Utf8, ATruncatedSequenceStopsAtTheEndOfTheText) {
    // Each text ends inside a sequence; the decoder must report and stop there instead of
    // reading the bytes that follow in memory.
    for (const char* bytes : {"\xD0", "\xE2\x82", "\xF0\x9F\x98", "ab\xF0"}) {
        CapturedReports reports;
        std::string text = bytes;
        size_t i = 0;
        int value = -1;
        while (i < text.size()) value = utils::DecodeUtf8Char(text, i);
        EXPECT_EQ(i, text.size()) << "read past the end of " << text.size() << " bytes";
        EXPECT_EQ(value, 0);
        EXPECT_TRUE(reports.Contains("i < s.length()"));
    }
}
