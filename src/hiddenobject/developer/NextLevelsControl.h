#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/MouseTransparentControl.h"

#include <cstdint>
#include <string>
#include <vector>

class ElementReader;

// What the developer's levels page reads of its element: how many levels to look ahead, the seed
// of the look ahead's own draws, the font (child "font", `name`) and the columns of the pixel
// counts (`columns`, `columnWidth`).
struct NextLevelsData {
    int count = 12;
    uint32_t seed = 1;
    std::string font;
    int columns = 4;
    int columnWidth = 195;

    static constexpr int MAX_COUNT = 1000;
    static constexpr int MAX_COLUMNS = 100;

    static NextLevelsData Read(const ElementReader& reader);
};

// A developer's read-out of the hidden-object progression, in lines of text from its position
// down: the active player's current level, the levels the next "Next" messages would give
// (Locations::PreviewNextLevels, which stores nothing and leaves the game's draws alone), and, in
// columns below, each picture of the current level with its visible and its opaque pixels. The
// text is made when the control is built. It takes no message; its receiver (child
// "messageReceiver") names it on the page.
class NextLevelsControl : public MouseTransparentControl, public MessageReceiver {
public:
    NextLevelsControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float) override {}
    // Makes the text again, once the scripts have moved the player on.
    void Refresh();

    // The lines above the columns: a heading, the current level, then one per level to come.
    const std::vector<std::string>& GetLevelLines() const { return _levelLines; }
    // The pixel counts' entries, "<object id>: <visible> / <opaque>", in the key order of the
    // pictures.
    const std::vector<std::string>& GetPixelEntries() const { return _pixelEntries; }

    // How a level shows: "Stage 3: wreck, diver (levels/wreck.xml)".
    static std::string DescribeLevel(
        int stage, const std::string& location, const std::string& mode, const std::string& levelFile);

private:
    NextLevelsData _data;
    std::vector<std::string> _levelLines;
    std::vector<std::string> _pixelEntries;
};
