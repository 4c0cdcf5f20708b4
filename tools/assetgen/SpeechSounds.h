#pragma once
#include "Sounds.h"

namespace assetgen {

// A babble that sounds like speech without words: a buzzing voice at the given pitch (Hz) shaped
// into vowels by moving resonances, in syllables of about a fifth of a second grouped into words
// with short pauses. The seed picks the vowels and the rhythm. Mono, 22050 Hz.
Sound SynthSpeech(double seconds, double pitch, unsigned seed);

}  // namespace assetgen
