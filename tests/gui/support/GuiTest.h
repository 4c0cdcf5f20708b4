#pragma once
// The GUI test harness: a fixture every GUI test derives from.
//
//   class ButtonTest : public GuiTest {};
//   TEST_F(ButtonTest, AClickSendsTheMessage) {
//       ProbeReceiver& shop = Receiver("Shop");
//       LoadScreen("<ControlContainer><MessageButtonControl>...</MessageButtonControl></ControlContainer>");
//       Click(120, 40);
//       EXPECT_EQ(shop.received, std::vector<std::string>{"open"});
//   }
//
// Each test gets a folder of its own (the save folder: log.htm lands there), a store with one
// player "Tester", the program's render device on the recording drawing device, the sound
// system on the recording sound device, a stand-in for the script state (lua) and, once a test
// writes script functions (Script), the real script state behind it, the failure
// reports and their location lines captured, and the program's window input in windowed mode.
// The GUI layer's names are registered once per program, with the probes "Probe" and
// "ProbeSafe". At the end the screen is freed, posted messages are delivered and everything is
// put back.
#include "gui/support/DrawnQuads.h"
#include "gui/support/GuiProbe.h"
#include "gui/support/LuaCalls.h"
#include "gui/support/TestPictures.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "platform/audio/recording/RecordingAudio.h"
#include "support/CapturedLines.h"
#include "support/CapturedReports.h"
#include "support/RenderDeviceFixture.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class ControlContainer;

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // --- screens ---
    // Writes the text as a screen file into the test's folder and loads it as a script does
    // (LoadControlTree: the new screen is built, then the old one freed).
    void LoadScreen(const std::string& xml);
    // Loads a screen file by its path (a file of the sample game, say).
    void LoadScreenFile(const std::string& path);
    // The current screen, or null.
    ControlContainer* Screen() const;

    // --- input through the window input record, at logical points (800 x 600, y up) ---
    void MoveTo(int x, int y);
    // Each moves to the point first, as the window's own move message would.
    void Press(int x, int y);
    void Release(int x, int y);
    void Click(int x, int y);
    // What the window sends for a double click: down, up, double click, up.
    void DoubleClick(int x, int y);
    void RightPress(int x, int y);
    void RightRelease(int x, int y);
    void RightDouble(int x, int y);
    // A key going down (a virtual-key code) and a typed character.
    void Key(int virtualKey);
    void Char(int code);
    // Wheel units at the last position: 120 make one step forward, -120 one backward.
    void Wheel(int delta);

    // --- frames, with an exact dt ---
    void Update(float dt);
    // One drawn frame (scene, 2-D mode, the screen's draw); DrawnQuads() then holds its draws.
    void Draw();
    void Frame(float dt) {
        Update(dt);
        Draw();
    }

    // --- what came out ---
    std::vector<DrawnQuad> DrawnQuads() const;
    // The samples started since the test began, by name, in order.
    std::vector<std::string> PlayedSamples() const;
    // A receiver registered under the name for the rest of the test.
    ProbeReceiver& Receiver(const std::string& name);
    // The picture the last move left the cursor showing.
    CursorPicture Cursor() const;
    std::string LogText() const { return dir.Read("log.htm"); }
    // The reports since the test began (or the last reports.Clear()), each its first line.
    std::vector<std::string> ReportLines() const;
    // Whether a report, or a line that says where one stands, holds the fragment.
    bool Said(const std::string& fragment) const;
    // Forgets the reports and their lines, as for a new case of a table.
    void ClearReports() {
        reports.Clear();
        lines.Clear();
    }

    // --- the script state ---
    // Runs a chunk in the game's script state (made, with the script interface, when no fixture
    // has made it yet). From then on "lua:" messages to the functions the script has run them
    // (they are still noted in lua.calls), and the program's calls (CallLuaFunction) reach them.
    // The globals the test's chunks add are taken away at its end.
    void Script(const std::string& chunk);

    // --- resources the test makes ---
    // A sample the sound system knows (its file is never read).
    void AddSample(const std::string& name);
    // A texture resource from a picture the test draws (ARGB, top row first); its alpha makes
    // the opacity map the hit tests read.
    void AddTexture(const std::string& name, int width, int height, const testpictures::Pixels& pixels);
    // A font of blocks (see testpictures::WriteBlockFont), registered under the name.
    void AddFont(const std::string& name, int glyphWidth = 8, int track = 1);
    // The name AddTexture gave the device texture, or "" for one it did not make.
    std::string TextureName(gpu::TextureHandle texture) const;

    TempDir dir;
    CapturedReports reports;
    CapturedLines lines;
    LuaCalls lua;
    RecordingDrawing drawing;
    platform::RecordingAudio audio;

private:
    void LoadResources(const std::string& body);

    std::unique_ptr<TempStore> _store;
    std::vector<ObjectSmartPointer<ProbeReceiver>> _receivers;
    std::map<gpu::TextureHandle, std::string> _textureNames;
    std::string _previousSaveFolder;
    int _screens = 0;
    int _resourceFiles = 0;
    bool _isScriptUsed = false;
};
