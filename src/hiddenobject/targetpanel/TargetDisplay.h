#pragma once
#include "animation/effects/ParticleEffectWrapperList.h"
#include "core/math/Rect.h"
#include "core/object/Interface.h"
#include "hiddenobject/text/WrappedText.h"

#include <string>

// One name in the target panel: it grows in when its turn comes, cross-fades to a new name (an
// empty one shows its first name struck through: its group is found) with sparkles near the end,
// flashes while it is pointed at, and shrinks away when a diver round ends.
class TargetDisplay : public Interface {
public:
    static constexpr float CHANGE_TIME = 1.7f;
    static constexpr float SPARKLES_AT = 0.85f;

    // modeName: "submersion", "diver", "collector" or "gold rush" (how fast it grows in).
    TargetDisplay(const std::string& modeName, const Rect& rect, const std::string& text);

    void SetRect(const Rect& rect);
    // Appears delay seconds from now.
    void Show(float delay);
    // Cross-fades to the text; a change in progress is finished first.
    void Change(const std::string& text);
    void Hide();
    void Flash();
    void StopFlash() { _flashOn = 0.0f; }

    void Update(float dt);
    void Draw();

    // What the layout counts: the lines of what is shown, and their height in all.
    int GetLineCount() const { return _current.GetLineCount(); }
    int GetHeight() const { return _current.GetHeight(); }
    const Rect& GetRect() const { return _rect; }
    const WrappedText& GetCurrent() const { return _current; }
    bool IsShown() const { return _isShown; }
    float GetShowTime() const { return _showTime; }
    bool IsChanging() const { return _isChanging; }
    bool IsHiding() const { return _isHiding; }
    bool IsFlashing() const { return _flashOn > 0.0f; }
    size_t GetEffectCount() const { return _effects.GetCount(); }

private:
    void StartSparkles();
    // The first text, struck through, at a scale about each line's middle.
    void DrawStruck(float scale);
    static void DrawText(const WrappedText& text, float alpha, float scale);
    WrappedText MakeText(const std::string& text) const;

    float _changeTime = CHANGE_TIME;
    std::string _font = "ispy_items";
    Rect _rect;
    WrappedText _current;
    WrappedText _next;
    WrappedText _initial;
    bool _isChanging = false;
    float _changeProgress = 0.0f;
    bool _sparklesDone = false;
    ParticleEffectWrapperList _effects;
    bool _isShown = false;
    float _showTime = 0.0f;
    std::string _modeName;
    float _appearTime = 0.2f;
    bool _isHiding = false;
    float _hideTime = 0.0f;
    float _flashTime = 0.0f;
    float _flashOn = 0.0f;
    float _age = 0.0f;
};
