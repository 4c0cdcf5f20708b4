#pragma once
// The dialog controls' harness: the pictures, fonts and samples their elements name, the two
// characters' elements, and message files written into the test's folder.
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "engine/render/RenderDevice.h"
#include "engine/sound/SoundSystemImpl.h"
#include "progression/support/ProgressionGuiTest.h"

#include <string>
#include <vector>

class CharactersFixture : public ProgressionGuiTest {
protected:
    using Lines = std::vector<std::string>;

    void SetUp() override {
        ProgressionGuiTest::SetUp();
        Math::seedRandom(7);
        const auto opaque = [](int, int) { return 0xFFFFFFFFu; };
        AddTexture("panel", 200, 120, opaque);
        AddTexture("own_panel", 160, 90, opaque);
        AddTexture("avatar_back", 30, 30, opaque);
        AddTexture("face_usual", 32, 40, opaque);
        AddTexture("face_wink", 32, 41, opaque);
        for (int i = 0; i < 3; ++i) AddTexture("mouth" + std::to_string(i), 10 + i, 6, opaque);
        AddTexture("eyes", 20, 8, opaque);
        AddTexture("brow", 20, 4, opaque);
        AddTexture("btn", 40, 20, opaque);
        AddTexture("arrow_right", 24, 12, opaque);
        for (const char* font : {"tutorial", "tutorial_italic", "white_text_14"})
            if (!Render::device.DoesFontExist(font)) AddFont(font);
        AddSample("hint_show");
        AddSample("tip_show");
    }

    static std::string Character(const std::string& name, int x) {
        return "<" + name + " x=\"" + std::to_string(x) +
               "\" y=\"0\" avatarBackX=\"-5\" avatarBackY=\"-5\">"
               "<emotions x=\"0\" y=\"0\"><usual texture=\"face_usual\"/><wink texture=\"face_wink\"/></emotions>"
               "<mouths x=\"10\" y=\"8\"><a texture=\"mouth0\"/><b texture=\"mouth1\"/><c texture=\"mouth2\"/></mouths>"
               "<closed_eyes x=\"6\" y=\"26\" texture=\"eyes\"/><brov texture=\"brow\" x=\"6\" y=\"34\"/></" +
               name + ">";
    }
    static std::string Characters() { return Character("custo", -60) + Character("jenni", 260); }
    static std::string Button(
        const std::string& element, int x, const std::string& receiver, const std::string& message) {
        return "<" + element + " x=\"" + std::to_string(x) +
               "\" y=\"10\" normal=\"btn\" active=\"btn\" pressed=\"btn\" receiver=\"" + receiver +
               "\" onPressedMsg=\"" + message + "\"/>";
    }
    // A file of messages in the test's folder; its path.
    std::string MessageFile(const std::string& name, const std::string& messages) {
        return dir.Write(name, "<messages>" + messages + "</messages>");
    }
    int TextHeight() { return Render::device.GetFontHeight("tutorial"); }
    int DescHeight() { return Render::device.GetFontHeight("tutorial_italic"); }

    // Frames of an exact step.
    void Step(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - dt / 2; t += dt) Frame(dt);
    }
    // Whether the last drawn frame holds a quad of the named picture.
    bool Drew(const std::string& texture) {
        for (const DrawnQuad& quad : DrawnQuads())
            if (TextureName(quad.texture) == texture) return true;
        return false;
    }
    // The first quad of the named picture in the last drawn frame; alpha -1 when none.
    DrawnQuad Quad(const std::string& texture) {
        for (const DrawnQuad& quad : DrawnQuads())
            if (TextureName(quad.texture) == texture) return quad;
        DrawnQuad none;
        none.color = 0;
        none.left = -1;
        return none;
    }
};
