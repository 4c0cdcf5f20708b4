#pragma once
// The GUI harness with the progression layer's names registered (once per program: a second
// registration of a real class is reported).
#include "gui/framework/ControlContainer.h"
#include "gui/support/GuiTest.h"
#include "engine/render/RenderDevice.h"
#include "progression/ProgressionRegistration.h"

#include <initializer_list>
#include <string>

class ProgressionGuiTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        static const bool registered = [] {
            RegisterProgressionControls();
            return true;
        }();
        (void)registered;
    }

    // The pictures, samples and fonts a screen of the layer names, where only their sizes matter:
    // opaque white pictures, samples never read, fonts of blocks (the render device keeps a font
    // from one test to the next, so one it has already is kept).
    struct OpaquePicture {
        const char* name;
        int width, height;
    };
    void AddOpaqueTextures(std::initializer_list<OpaquePicture> pictures) {
        for (const OpaquePicture& picture : pictures)
            AddTexture(picture.name, picture.width, picture.height, [](int, int) { return 0xFFFFFFFFu; });
    }
    void AddSamples(std::initializer_list<const char*> samples) {
        for (const char* sample : samples) AddSample(sample);
    }
    void AddMissingFonts(std::initializer_list<const char*> fonts) {
        for (const char* font : fonts)
            if (!Render::device.DoesFontExist(font)) AddFont(font);
    }
};
