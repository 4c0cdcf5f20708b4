#pragma once
#include "Picture.h"
#include "Sounds.h"

namespace assetgen {

// The pictures and samples of the input controls and the button widgets.

// A check box: a rounded square with transparent corners; lit when hovered, with a tick when
// checked. All four are one size.
Picture DrawCheckBox(int size, bool checked, bool active);
// A slider's bar (an empty groove) or its fill (the groove filled), each normal or lit, all one
// size; and its knob, normal or lit.
Picture DrawSliderBar(int width, int height, bool filled, bool active);
Picture DrawSliderKnob(int width, int height, bool active);
// The scroll bar's thumb: its stretched body and its end cap.
Picture DrawThumbBody(int width, int height);
Picture DrawThumbCap(int width, int height);
// A round arrow button pointing right (normal, lit, pressed, disabled: 0..3).
Picture DrawArrowButton(int size, int state);
// A small round knob, normal or lit (the slide button's and the scroll bar's).
Picture DrawRoundKnob(int size, bool active);
// Three tabs stacked as bands, tab `selected` in front and tab `lit` highlighted.
Picture DrawTabBands(int width, int bandHeight, int selected, int lit);

// "checkbox_change": a soft two-note tick; "slider_tick": a very short high click.
Sound SynthCheckBoxChange();
Sound SynthSliderTick();

}  // namespace assetgen
