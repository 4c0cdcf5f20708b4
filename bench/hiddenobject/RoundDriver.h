#pragma once
// Measures the sample dive level from inside the running game (the game program in a child of
// bench_ispy, on Mesa's no-op driver): first, at the title screen, the level's start (its
// textures decoded and uploaded, the level file read, its items and targets built) against
// decoding its pictures alone; then a running round of it, as the game's dive opens it (the
// welcome panel closed, a seahorse sent out by the hint, misses until three penalty fish swim),
// one frame of exactly 1/60 s (update and draw) against SdlQuads drawing the round's textured
// quads, its effects' particles included. Each figure is the fastest of interleaved samples of
// the calling thread's processor time; the lines "level-load <ours> <reference>" and
// "frame-cpu <ours> <reference>" (seconds) go to standard output.
#include "SdlQuads.h"
#include "animation/particles/ParticleTally.h"
#include "engine/render/GlyphTally.h"
#include "engine/window/IController.h"

#include <map>
#include <random>
#include <string>
#include <vector>

class RoundDriver final : public IController {
public:
    void Update(float dt) override;
    bool IsFinished() override { return false; }

private:
    enum class Stage { Splash, LevelLoad, Loading, Welcome, Closing, Hint, Misses, Measure };

    void MeasureLevelLoad();
    void MeasureFrame();
    // A click of the mouse at a point of the game's screen (origin at the bottom left).
    static void ClickAt(int x, int y);
    // The quads a frame of the round draws: the field's standing pictures, the panel's icons and
    // its clock, the seahorses, the penalty fish and their bubbles, and the glyphs of the texts
    // the frame drew (`glyphs`, see GlyphTally), and the particles of the frame's effects
    // (`particles`, see ParticleTally).
    std::vector<SdlQuads::Quad> RoundQuads(
        const std::vector<GlyphTally::Run>& glyphs, const std::vector<ParticleTally::Run>& particles) const;

    Stage _stage = Stage::Splash;
    int _frames = 0;
    int _misses = 0;
    float _waited = 0;
    std::mt19937 _random{97};
    std::string _levelFile;
    // The level's pictures: texture id to path, object id to texture id.
    std::map<std::string, std::string> _paths;
    std::map<std::string, std::string> _objectTextures;
};
