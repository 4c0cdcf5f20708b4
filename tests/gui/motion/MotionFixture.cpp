/*
 * Adds the textures, sample and "Ease" path template (one key at time 0.5, value 0.6) that motion
 * tests share, and removes the template again in TearDown. The helpers build path templates from
 * (time, value) pairs and turn the textured quads of a frame into lines "name left,bottom alpha".
 */
#include "gui/motion/MotionFixture.h"

#include "core/xml/model/XmlElement.h"
#include "gui/templates/TemplateLib.h"

#include <cmath>
#include <cstdio>

void MotionFixture::SetUp() {
    GuiTest::SetUp();
    AddTexture("block", 40, 20, [](int, int) { return 0xFF3080C0u; });
    // 100 x 100, opaque but for a transparent square from (30, 30) to (69, 69).
    AddTexture("holed", 100, 100,
        [](int x, int y) { return x >= 30 && x < 70 && y >= 30 && y < 70 ? 0x00000000u : 0xFFC08030u; });
    AddSample("button_up_moving");
    ObjectSmartPointer<XmlElement> key = Element("key");
    key->SetAttribute("time", "0.5");
    key->SetAttribute("value", "0.6");
    TemplateLib::AddTemplate("Ease", Element("path", {key}));
}

void MotionFixture::TearDown() {
    GuiTest::TearDown();
    // Removing the template keeps the next test's AddTemplate from meeting a leftover "Ease".
    TemplateLib::RemoveTemplate("Ease");
}

std::string MotionFixture::PathTemplate(const std::string& name, const std::vector<std::pair<float, float>>& keys) {
    std::string xml = "<Template templateName=\"" + name + "\"><path>";
    for (const auto& key : keys) {
        char line[96];
        // %g keeps the numbers short, and snprintf cuts off a line that would overflow the 96
        // bytes.
        std::snprintf(line, sizeof line, "<key time=\"%g\" value=\"%g\"/>", key.first, key.second);
        xml += line;
    }
    return xml + "</path></Template>";
}

std::vector<DrawnQuad> MotionFixture::Pictures() {
    Draw();
    std::vector<DrawnQuad> pictures;
    for (const DrawnQuad& quad : DrawnQuads())
        if (quad.texture != 0) pictures.push_back(quad);
    return pictures;
}

Lines MotionFixture::Drawn() {
    Lines drawn;
    for (const DrawnQuad& quad : Pictures()) {
        const std::string name = TextureName(quad.texture);
        // An unknown texture shows as "?", and positions are rounded to whole units.
        drawn.push_back((name.empty() ? "?" : name) + " " + std::to_string(std::lround(quad.left)) + "," +
                        std::to_string(std::lround(quad.bottom)) + " " + std::to_string(quad.alpha()));
    }
    return drawn;
}

Lines MotionFixture::Journal() {
    Lines taken;
    // The swap empties the journal, so each call returns only the entries made since the last one.
    taken.swap(ProbeControl::journal);
    return taken;
}
