/*
 * Tests colour parsing from hex text, the colour's packed and in-memory byte order, byte and
 * colour interpolation, and reading colours, rectangles and floats from XML element attributes.
 * Each check runs under a CapturedReports so that the number of reports a case raises can be
 * compared exactly.
 */
#include "core/math/Color.h"
#include "core/math/LerpByte.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/XmlGeometry.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

TEST(Color, ParseByLength) {
    struct Case {
        const char* text;
        Color expected;
        size_t reports;
    };
    const Case cases[] = {
        {"#FF8000", Color(255, 128, 0, 255), 0}, {"#ff8000", Color(255, 128, 0, 255), 0},
        {"#FF800080", Color(255, 128, 0, 128), 0}, {"#00000000", Color(0, 0, 0, 0), 0}, {"#abc", Color(), 1},
        {"", Color(), 1}, {"#FF00000", Color(), 1},
        {"xFF0000", Color(255, 0, 0, 255), 1},  // missing '#' is reported, the digits still count
    };
    for (const Case& c : cases) {
        // A fresh capture per case, so the count belongs to this text alone.
        CapturedReports reports;
        EXPECT_EQ(Color::Parse(c.text), c.expected) << c.text;
        EXPECT_EQ(reports.Count(), c.reports) << c.text;
    }
}

TEST(Color, ByteLayoutIsOneDeviceWord) {
    const Color c(0x11, 0x22, 0x33, 0x44);
    // ToArgb puts alpha in the top byte, then red, green and blue: 0x44, 0x11, 0x22, 0x33.
    EXPECT_EQ(c.ToArgb(), 0x44112233u);
    // Reading the raw object bytes pins the layout: blue at offset 0 and alpha at offset 3,
    // matching ToArgb's word stored little-endian.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&c);
    EXPECT_EQ(bytes[0], 0x33);  // blue first
    EXPECT_EQ(bytes[3], 0x44);  // alpha last
    EXPECT_EQ(Color(), Color(255, 255, 255, 255));
}

TEST(LerpColor, EndsAndSymmetricTruncation) {
    const Color a(10, 200, 0, 255);
    const Color b(250, 20, 255, 0);
    EXPECT_EQ(LerpColor(a, b, 0.0f), a);
    EXPECT_EQ(LerpColor(a, b, 1.0f), b);
    // Both directions give 127.5 at the midpoint, and both truncate to 127, so the result does not
    // depend on which end comes first.
    EXPECT_EQ(LerpByte(255, 0, 0.5f), 127);
    EXPECT_EQ(LerpByte(0, 255, 0.5f), 127);
    for (float t : {0.1f, 0.3f, 0.77f}) {
        EXPECT_EQ(LerpColor(a, b, t), LerpColor(b, a, 1.0f - t)) << t;
    }
    // 100 + (0 - 100) * 0.25 = 75.
    EXPECT_EQ(LerpByte(100, 0, 0.25f), 75);
}

TEST(XmlGeometry, ColoursRectanglesAndFloatsFromAttributes) {
    CapturedReports reports;
    ObjectSmartPointer<XmlElement> xe(new XmlElement("frame"));
    xe->SetAttribute("color", "#10203040");
    xe->SetAttribute("x", "1");
    xe->SetAttribute("y", "2");
    xe->SetAttribute("width", "30");
    xe->SetAttribute("height", "40");
    xe->SetAttribute("scale", "1.5");
    // The readers take a non-owning pointer; xe keeps the element alive for the whole test.
    const ObjectWeakPointer<XmlElement> e(xe);
    EXPECT_EQ(utils::ReadColor(e, "color"), Color(0x10, 0x20, 0x30, 0x40));
    const Rect r = utils::ReadRect(e);
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.height, 40);
    EXPECT_FLOAT_EQ(utils::ReadFloatOrDefault(e, "scale", 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(utils::ReadFloatOrDefault(e, "missing", 2.0f), 2.0f);
    EXPECT_EQ(reports.Count(), 0u);

    ObjectSmartPointer<XmlElement> partial(new XmlElement("frame"));
    partial->SetAttribute("x", "1");
    // Only x is set, so the missing y, width and height are reported while reading goes on.
    utils::ReadRect(ObjectWeakPointer<XmlElement>(partial));  // the missing ones are reported
    EXPECT_GE(reports.Count(), 1u);
}
