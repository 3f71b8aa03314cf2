#pragma once
// The menus' own sounds, made once when the drive is built.
#include "cabin/audio/AudioClip.h"

// A short wooden tick (about 60 ms) for each digit of the resume countdown.
cabin::AudioClipPtr MakeCountdownTick();
