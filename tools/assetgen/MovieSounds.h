#pragma once
#include "Sounds.h"

namespace assetgen {

// The cut-scene narrator's voice tracks: a buzz with a few vowel-like overtones, shaped into
// syllables with silent gaps between words, so a talking mouth opens and closes with it.
Sound SynthNarratorVoice1();  // "voice_narrator1": about 2.3 s, three words
Sound SynthNarratorVoice2();  // "voice_narrator2": about 1.7 s, two words, a little higher

}  // namespace assetgen
