#pragma once
// The input controls' shared fixture: pictures the test draws, the samples the controls play,
// a page to put the controls on, and readers of what was drawn and played.
#include "gui/support/GuiTest.h"

#include <algorithm>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

class InputFixture : public GuiTest {
protected:
    // An opaque picture of one colour, with transparent corners of the given size.
    void AddPicture(const std::string& name, int width, int height, uint32_t color, int corner = 0) {
        AddTexture(name, width, height, [=](int x, int y) {
            const bool inCorner = (x < corner || x >= width - corner) && (y < corner || y >= height - corner);
            return inCorner ? 0x00000000u : color;
        });
    }
    static std::string At(int x, int y) {
        return "<position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
    }
    static std::string Page(const std::string& children) {
        return "<ControlContainer><FixedChildrenListControl><children>" + children +
               "</children></FixedChildrenListControl></ControlContainer>";
    }
    // The named textures of the last frame with their alpha ("checked_active 255").
    Lines Drawn() {
        Draw();
        Lines drawn;
        for (const DrawnQuad& quad : DrawnQuads()) {
            const std::string name = TextureName(quad.texture);
            if (!name.empty()) drawn.push_back(name + " " + std::to_string(quad.alpha()));
        }
        return drawn;
    }
    // What a settled frame shows: a frame (whose move may ask for another picture), then the
    // cross-fades' time.
    Lines Settled() {
        Draw();
        for (int i = 0; i < 5; ++i) Update(0.1f);
        return Drawn();
    }
    std::vector<DrawnQuad> QuadsOf(const std::string& name) {
        std::vector<DrawnQuad> quads;
        for (const DrawnQuad& quad : DrawnQuads())
            if (TextureName(quad.texture) == name) quads.push_back(quad);
        return quads;
    }
    // The samples started since the last call.
    Lines Samples() {
        const Lines all = PlayedSamples();
        Lines fresh(all.begin() + std::min(all.size(), _samplesSeen), all.end());
        _samplesSeen = all.size();
        return fresh;
    }

private:
    size_t _samplesSeen = 0;
};
