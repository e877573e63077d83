#pragma once

#include <string>

#include "tools/synth_sounds/signal.h"

namespace synth {

// A mono 16-bit PCM WAV file at kSampleRate, as bytes: the 44-byte RIFF header, then the samples, little-endian.
// Samples beyond full scale are clipped.
std::string EncodeWav(const Samples& samples);

}  // namespace synth
