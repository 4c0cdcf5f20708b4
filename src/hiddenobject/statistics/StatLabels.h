#pragma once
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "hiddenobject/effects/ISpyProcess.h"
#include "hiddenobject/statistics/StatAppearance.h"

#include <string>

// The still rows of the statistics panel. Each is invisible until its appear time and then
// slides into place; rows stay until the panel is built anew.
namespace Stat {

// What every still row shares: its place and the appearance it slides in by; it stays for good.
class SlidingRow : public ISpyProcess {
public:
    bool IsFinished() override { return false; }
    void Update(float dt) override { _appearance.Update(dt); }

protected:
    SlidingRow(int x, int y, float appearTime, float slideTime) : _x(x), _y(y), _appearance(appearTime, slideTime) {}

    int _x;
    int _y;
    Appearance _appearance;
};

// A label in "stat_white", left-aligned at x and vertically centred on y, sliding down into
// place over 0.4 s.
class Text : public SlidingRow {
public:
    Text(int x, int y, float appearTime, const std::string& text);

    void Draw() override;

private:
    std::string _text;
};

// The text "StatisticsTotal" in "stat_white", centred on x, rising into place over 0.5 s.
class Total : public SlidingRow {
public:
    Total(int x, int y, float appearTime);

    void Draw() override;

private:
    std::string _text;
};

// The rule "statistics-hr" at (x, y), rising into place over 0.4 s.
class HorizontalRule : public SlidingRow {
public:
    HorizontalRule(int x, int y, float appearTime);

    void Draw() override;

private:
    UsingPointer<Texture> _texture;
};

}  // namespace Stat
