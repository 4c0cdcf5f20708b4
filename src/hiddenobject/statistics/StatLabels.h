#pragma once
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "hiddenobject/effects/ISpyProcess.h"
#include "hiddenobject/statistics/StatAppearance.h"

#include <string>

// The still rows of the statistics panel. Each is invisible until its appear time and then
// slides into place; rows stay until the panel is built anew.
namespace Stat {

// A label in "stat_white", left-aligned at x and vertically centred on y, sliding down into
// place over 0.4 s.
class Text : public ISpyProcess {
public:
    Text(int x, int y, float appearTime, const std::string& text);

    bool IsFinished() override { return false; }
    void Draw() override;
    void Update(float dt) override { _appearance.Update(dt); }

private:
    int _x;
    int _y;
    Appearance _appearance;
    std::string _text;
};

// The text "StatisticsTotal" in "stat_white", centred on x, rising into place over 0.5 s.
class Total : public ISpyProcess {
public:
    Total(int x, int y, float appearTime);

    bool IsFinished() override { return false; }
    void Draw() override;
    void Update(float dt) override { _appearance.Update(dt); }

private:
    int _x;
    int _y;
    Appearance _appearance;
    std::string _text;
};

// The rule "statistics-hr" at (x, y), rising into place over 0.4 s.
class HorizontalRule : public ISpyProcess {
public:
    HorizontalRule(int x, int y, float appearTime);

    bool IsFinished() override { return false; }
    void Draw() override;
    void Update(float dt) override { _appearance.Update(dt); }

private:
    int _x;
    int _y;
    Appearance _appearance;
    UsingPointer<Texture> _texture;
};

}  // namespace Stat
