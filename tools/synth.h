// Small synthesiser shared by the sound effects and the music.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/image.h"

namespace kvassets {

using Wave = std::vector<float>;

double NoteHz(int midi);
/// Parses "C4", "F#3", "Bb5" into a MIDI note number.
int NoteNumber(const std::string& name);

/// Adds src into dst starting at sample `at`, scaled by gain; dst grows as needed.
void MixInto(Wave& dst, const Wave& src, size_t at, double gain);
void Normalize(Wave& w, double peak);

/// One-pole low-pass and high-pass filters in place (cutoff in Hz).
void LowPass(Wave& w, double rate, double cutoff);
void HighPass(Wave& w, double rate, double cutoff);

/// 16-bit mono PCM WAV file bytes.
std::vector<uint8_t> EncodeWav(const Wave& w, int rate);
/// MP3 bytes (mono, constant bit rate), made with LAME.
std::vector<uint8_t> EncodeMp3(const Wave& w, int rate);

}  // namespace kvassets
