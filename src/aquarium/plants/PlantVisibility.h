#pragma once
class ElementReader;

// The fade cycle of a water plant's alpha layer: hidden, fading in, shown, fading out, again and
// again, each cycle's shown and hidden times drawn anew around their means. A new cycle starts
// hidden.
class PlantVisibility {
public:
    // "visible", "hide", "change" (the length of each fade) and "variety" (the spread of both
    // times), all required; a change of 0 or less is reported and leaves the layer without fades.
    explicit PlantVisibility(const ElementReader& reader);

    // Counts the cycle down; at its end a new one is drawn (what the step overshot is dropped).
    void Update(float dt);
    // 0 hidden, rising over the first fade, 1 shown, falling over the last fade.
    float GetAlpha() const;

    float GetRemaining() const { return _remaining; }

private:
    void NewCycle();

    float _visible = 0.0f;
    float _hide = 0.0f;
    float _change = 0.0f;
    float _variety = 0.0f;
    float _shownTime = 0.0f;
    float _hiddenTime = 0.0f;
    float _remaining = 0.0f;
};
