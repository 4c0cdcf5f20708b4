#pragma once
// The aquarium's tests on the GUI harness: the animation and aquarium layers registered as the
// game registers them, the particles' shared buffer made with the render device, the game's
// random numbers seeded, and a frame run as the game runs one (the effect observer, the screen's
// update, the draw). The effect library is emptied after each test.
//
//   class ThermometerTest : public TankTest {};
//   TEST_F(ThermometerTest, ...) {
//       SetTankInt("showcase.tankId. thermometer", 1);
//       LoadScreen("<ControlContainer><TankShowcaseControl>...</TankShowcaseControl></ControlContainer>");
//       TankFrame(0.1f);
//   }
#include "gui/support/GuiTest.h"

#include "core/object/ObjectSmartPointer.h"
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/render/RenderDevice.h"
#include "animation/support/ParticleDeviceHooks.h"

#include <string>
#include <vector>

class TankShowcaseControl;

class TankTest : public GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A frame as the game's loop runs it: the effect observer, the screen's update, the draw.
    void TankFrame(float dt);
    // Frames of exact dt until the seconds are over (the last one draws).
    void TankPlay(float seconds, float dt = 0.05f);

    // The active player's per-tank values, as the shop and the pages set them.
    void SetCurrentTank(const std::string& tank);
    // The ".tankId." of the name is the current tank.
    void SetTankInt(const std::string& nameTemplate, int value);
    int GetTankInt(const std::string& nameTemplate) const;

    // An element read from the text through a file of the test's folder (reports name it), kept
    // for the rest of the test.
    ElementReader ReadElement(const std::string& xml);

    // Loads the template files of the working folder's tank data (templates/tank/: the pages,
    // the comfort sets, the backgrounds, the fish kinds, the plants, the basket's help) afresh: a template of theirs that is registered (an
    // earlier test loaded or removed some) is removed first, so each loads once and whole.
    static void LoadTankTemplates();

    // Runs the working folder's start.lua as the game runs it, with the script interface (made
    // once per program) and messages to "lua:" functions; its loading calls are stubbed (the test
    // loads what it needs) and a screen it asks for is written to the log. Fails the test on a
    // report.
    void RunStartFile();

    // The screen's showcase (the root control or its first child that is one), or null.
    TankShowcaseControl* Showcase() const;

    // The effect observer's effects of every holder, stepped by TankFrame.
    static size_t RunningEffects();

private:
    ParticleDeviceHooks _particleHooks;  // as the game makes its device
    std::vector<ObjectSmartPointer<XmlDocumentRead>> _documents;
    int _files = 0;
};
