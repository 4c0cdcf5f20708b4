#pragma once
// The decorations' tests: TankTest with animations of plain frames the test makes.
#include "aquarium/support/TankTest.h"

#include "engine/resources/ResourceManager.h"
#include "gui/framework/ScreenFrame.h"
#include "gui/support/TestPictures.h"

#include <functional>
#include <string>
#include <vector>

class DecorationTest : public TankTest {
protected:
    // An animation "id" of count frames of w x h pixels, frame k filled with grey k * 40 + 40 (so
    // a read-back tells the frames apart), alpha as given.
    void AddAnimation(const std::string& id, int count, int w = 32, int h = 16, uint32_t alpha = 0xFF) {
        for (int k = 0; k < count; ++k) {
            const std::string path = dir.File(id + std::to_string(k) + ".png");
            dir.Write(id + std::to_string(k) + ".png", "");
            const uint32_t grey = uint32_t(k * 40 + 40) & 0xFF;
            testpictures::WritePng(
                path, w, h, [=](int, int) { return (alpha << 24) | (grey << 16) | (grey << 8) | grey; });
        }
        const std::string file = dir.Write("animation_" + id + ".xml",
            "<Resources><Animations><TextureSetAnimation id='" + id + "' start='0' step='1' count='" +
                std::to_string(count) + "'><texture path='" + dir.File(id + "[frameId].png") +
                "' upload='always' storage='disk-preload'/></TextureSetAnimation></Animations></Resources>");
        resourceManager.LoadResourceFile(file);
    }

    // The location lines of the reports so far, joined.
    std::string LocationLines() const {
        std::string joined;
        for (const std::string& line : lines.Texts()) joined += line + "\n";
        return joined;
    }

    // The draws of a frame in which draw runs over the screen (if any), as a control's draw would.
    std::vector<DrawnQuad> DrawnBy(const std::function<void()>& draw) {
        drawing.gpu->ClearRecord();
        FrameExtras extras;
        extras.drawOver = draw;
        DrawScreenFrame(extras);
        return DrawnQuads();
    }
};
