#pragma once
// Mono 16-bit PCM WAV files, the format the clips are committed in: every SDL_mixer reads it,
// and the bytes depend only on the samples.

#include "dsp.h"

#include <string>

namespace soundgen {

// The whole file: the RIFF header, then the samples clamped to -1..1 and rounded to 16 bits.
std::string encodeWav(const Buffer& buffer);

} // namespace soundgen
