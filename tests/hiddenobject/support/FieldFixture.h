#pragma once
// A play field on a screen of its own: one location "loc" whose three level files hold the
// objects the test gives, the settings file, the constants and script functions a level reads
// (prices, clicks, the level times), and probes for every panel the field talks to.
#include "hiddenobject/support/LevelFixture.h"
#include "hiddenobject/support/RecordingTargetPanel.h"

#include <memory>
#include <string>
#include <vector>

class ISpyFieldControl;

class FieldFixture : public LevelFixture {
protected:
    void SetUp() override;

    // Writes the level files of "loc", loads the locations once and the field's screen in the
    // mode ("submersion", "diver", "collector", "goldrush").
    ISpyFieldControl& Field(const std::string& mode, const std::string& objects);
    // "start timer" and the start delay's frame: the clock runs.
    void StartTimer();
    // Sends a message to the field as the screen's controls would.
    void Send(const std::string& message);
    // n objects "o1".. of groups of their own, 40 units apart from x = 60 on y = 300.
    static std::string Singles(int n);
    // Marks the character messages as shown already, so they do not stop the clock.
    static void MarkShown(const std::vector<std::string>& ids);
    // The ids every mode's tutorial may show.
    static const std::vector<std::string>& AllMessages();

    // Reads the locations file once, as the game's start does (a level file missing then is
    // written as an empty level).
    void LoadLocationsOnce();
    // The field's screen on the active player's current level, as the play screen builds it at a
    // dive.
    ISpyFieldControl& Dive();

    // The scripted stages of the locations file (read at the first Field).
    std::string stages = "<Stage mode=\"submersion\" location=\"loc\"/>";
    // Its "Location" elements (HiddenObjectFixture::Location); "loc" alone when empty.
    std::string locations;
    ISpyFieldControl* field = nullptr;
    ProbeReceiver* dialog = nullptr;
    ProbeReceiver* statistics = nullptr;
    ProbeReceiver* fishes = nullptr;
    ProbeReceiver* cover = nullptr;
    RecordingTargetPanel* panel = nullptr;

private:
    // Loads the field's screen in the mode at the location "loc".
    ISpyFieldControl& Open(const std::string& mode);

    bool _locationsLoaded = false;
    std::unique_ptr<RecordingTargetPanel> _panel;
};
