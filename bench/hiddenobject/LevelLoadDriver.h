#pragma once
// Measures the sample dive level's start as the player waits for it, from inside the running game
// (the game program in a child of bench_ispy, on llvmpipe, the driver a player without a GPU
// has): at the title screen the dive is asked for as the tank's dive button asks
// (PlayCurrentLevel), and the wait runs until the round's field plays: the level's loading
// screen with its frames, every picture decoded and uploaded, the level file read, the play
// screen built. The reference, in the same process and on the same driver, decodes the level's
// pictures with libpng into 32-bit pixels and uploads each into a texture of its own with plain
// GL calls. The line "level-wait <ours> <reference> <ours' processor time> <presented frames>"
// (seconds) goes to standard output.
#include "engine/window/IController.h"

#include <string>

class LevelLoadDriver final : public IController {
public:
    void Update(float dt) override;
    bool IsFinished() override { return false; }

private:
    enum class Stage { Splash, Title, Loading };

    // Seconds of the wall clock to decode and upload the level's pictures the plain way.
    double DecodeAndUpload() const;

    std::string _levelFile;

    Stage _stage = Stage::Splash;
    int _frames = 0;
    double _start = 0, _startCpu = 0;
    unsigned long long _presented = 0;
};
