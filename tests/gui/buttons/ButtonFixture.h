#pragma once
// The buttons' shared fixture: a set of images 100 x 40 with transparent 6 x 6 corners (normal,
// active, pressed, disabled, each its own colour), a frame, the two button samples, a receiver
// "log" that hears the state messages and the clicks, and helpers to read what was drawn.
#include "gui/support/GuiTest.h"

#include <algorithm>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

class ButtonFixture : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        AddButtonImage("normal", 0xFF2040A0u);
        AddButtonImage("active", 0xFF3060E0u);
        AddButtonImage("pressed", 0xFF102050u);
        AddButtonImage("disabled", 0xFF808080u);
        AddTexture("frame", 110, 50,
            [](int x, int y) { return x < 3 || x >= 107 || y < 3 || y >= 47 ? 0xFFE0C040u : 0x00000000u; });
        AddSample("button_active");
        AddSample("button_pressed");
        log = &Receiver("log");
    }

    void AddButtonImage(const std::string& name, uint32_t color, int width = 100, int height = 40) {
        AddTexture(name, width, height, [=](int x, int y) {
            const bool corner = (x < 6 || x >= width - 6) && (y < 6 || y >= height - 6);
            return corner ? 0x00000000u : color;
        });
    }

public:
    // The textures element of the fixture's images; with the disabled image when asked.
    static std::string Textures(bool disabled = false, const std::string& more = "") {
        return std::string("<textures normalId=\"normal\" activeId=\"active\" pressedId=\"pressed\"") +
               (disabled ? " disabledId=\"disabled\"" : "") + more + "/>";
    }
    static std::string Events(const std::string& onActive = "active") {
        return "<events receiver=\"log\" onActive=\"" + onActive +
               "\" onPressed=\"pressed\" onNormal=\"normal\" onDisabled=\"disabled\"/>";
    }
    static std::string At(int x, int y) {
        return "<position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
    }
    static std::string Page(const std::string& children) {
        return "<ControlContainer><FixedChildrenListControl><children>" + children +
               "</children></FixedChildrenListControl></ControlContainer>";
    }

protected:
    // The textures drawn in the last frame by name, with their alpha: "normal 255".
    Lines Drawn() {
        Draw();
        Lines drawn;
        for (const DrawnQuad& quad : DrawnQuads()) {
            const std::string name = TextureName(quad.texture);
            if (!name.empty()) drawn.push_back(name + " " + std::to_string(quad.alpha()));
        }
        return drawn;
    }
    // The draws of the named texture in the last frame.
    std::vector<DrawnQuad> QuadsOf(const std::string& name) {
        std::vector<DrawnQuad> quads;
        for (const DrawnQuad& quad : DrawnQuads())
            if (TextureName(quad.texture) == name) quads.push_back(quad);
        return quads;
    }
    Lines Messages() {
        Lines taken;
        taken.swap(log->received);
        return taken;
    }
    Lines Samples() {
        const Lines all = PlayedSamples();
        Lines fresh(all.begin() + std::min(all.size(), _samplesSeen), all.end());
        _samplesSeen = all.size();
        return fresh;
    }
    Lines Journal() {
        Lines taken;
        taken.swap(ProbeControl::journal);
        return taken;
    }

    ProbeReceiver* log = nullptr;

private:
    size_t _samplesSeen = 0;
};
