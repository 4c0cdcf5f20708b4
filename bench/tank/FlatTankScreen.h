#pragma once
// The floor of what the tank screen draws around the tank's scene, in flat arrays: the same
// pictures of the sample tank's screen (the front plant, the light from above, the crab, the
// bell, the rising bubbles at the side, the indicator bars, the cup row, the buttons with their
// shadows, the basket out of sight, the shop panel, the money panel) and the same texts in the
// same fonts, drawn through the game's render device at the places the screen file gives them.
// No control, no layout, no lookup by name in the frame: each picture is a texture pointer and
// a place, each text a font name, a string and a place, found once when it is built.
#include "core/object/UsingPointer.h"
#include "core/math/Point.h"
#include "engine/textures/Texture.h"

#include <string>
#include <vector>

namespace tankbench {

class FlatTankScreen {
public:
    // Looks the pictures up in the game's resources, which the open tank screen has loaded.
    FlatTankScreen();

    void Update(float dt);
    // Draws inside the caller's scene, on alpha blending.
    void Draw();

private:
    struct Picture {
        UsingPointer<Texture> texture;
        Point at;
        bool shadowed;  // a button: its shape in half-transparent black first
    };
    struct Label {
        std::string font;
        std::string text;
        float x, y;
        int align;
    };
    struct Bubble {
        float x, y, speed;
    };

    void Add(const std::string& id, int x, int y, bool shadowed = false);

    float _time = 0;
    std::vector<Picture> _pictures;  // in the order the screen draws them, the shop's last
    size_t _firstAfterBubbles = 0;   // the pictures before the bubbles are the plant's and the bell's
    std::vector<Label> _labels;
    std::vector<Bubble> _bubbles;
    UsingPointer<Texture> _leaf, _bubble, _panel;
    std::vector<UsingPointer<Texture>> _sunhole, _crab;
};

}  // namespace tankbench
