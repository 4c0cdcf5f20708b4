#include "engine/files/RepeatedReports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct Step {
    bool isLine;  // a location line, else a report
    std::string text;
};

}  // namespace

// The place of a report is its text with the location line that follows it: the same fault at
// another place in the data is written again, a repeat is only counted.
TEST(RepeatedReports, EachPlaceIsWrittenOnceAndItsRepeatsCounted) {
    const Step a{false, "Error: bad\n\nx.cpp, line 1"}, b{false, "Error: other\n\nx.cpp, line 2"};
    const Step at1{true, "In f.xml, element a, attribute \"x\" = \"q\""},
        at2{true, "In f.xml, element b, attribute \"x\" = \"q\""};
    struct Case {
        const char* what;
        std::vector<Step> steps;
        Lines written;
    } cases[] = {
        {"a per-frame report without a location", {a, a, a, b, a},
            {"Error: bad\n\nx.cpp, line 1", "Error: other\n\nx.cpp, line 2", "count 4 times in all: Error: bad"}},
        {"one fault at two places, then again at the first", {a, at1, a, at2, a, at1},
            {"Error: bad\n\nx.cpp, line 1", at1.text, "Error: bad\n\nx.cpp, line 1", at2.text,
                "count 2 times in all: Error: bad"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines written;
        RepeatedReports repeats([&written](const std::string& text) { written.push_back(text); },
            [&written](const std::string& line) { written.push_back(line); },
            [&written](const std::string& count) { written.push_back("count " + count); });
        for (const Step& step : c.steps) step.isLine ? repeats.Line(step.text) : repeats.Report(step.text);
        repeats.WriteCounts();
        EXPECT_EQ(written, c.written);
    }
}

// A flood writes its count at 10, 100, 1000 ... repeats, not a line per repeat.
TEST(RepeatedReports, AFloodWritesItsCountAtEachPowerOfTen) {
    Lines counts;
    int reports = 0;
    RepeatedReports repeats([&reports](const std::string&) { ++reports; }, [](const std::string&) {},
        [&counts](const std::string& count) { counts.push_back(count); });
    for (int i = 0; i < 25000; ++i) repeats.Report("Assertion failed: vi + 5 < 2000\n\nRenderDeviceText.cpp, line 127");
    repeats.WriteCounts();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(counts,
        (Lines{"10 times so far: Assertion failed: vi + 5 < 2000", "100 times so far: Assertion failed: vi + 5 < 2000",
            "1000 times so far: Assertion failed: vi + 5 < 2000", "10000 times so far: Assertion failed: vi + 5 < 2000",
            "25000 times in all: Assertion failed: vi + 5 < 2000"}));
}
