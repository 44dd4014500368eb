/*
 * Converts MIDI note numbers and note names to pitch, mixes, normalises and filters float waves,
 * and turns a wave into 16-bit mono WAV or MP3 bytes. Waves are plain float vectors meant to lie
 * in -1..1. Generators call MixInto and the filters freely, Normalize sets the final peak, and
 * then one of the encoders runs. Both encoders go through ToPcm, which clamps to -1..1, so
 * anything left above that range after Normalize is clipped and not wrapped.
 */
#include "tools/synth.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kvassets {

// MIDI 69 is 440 Hz and each semitone multiplies by 2^(1/12). For example 72 gives 440 × 2^(3/12)
// ≈ 523.25 Hz, and 81 gives 880 Hz.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

int NoteNumber(const std::string& name) {
    // Semitone offset of each letter above C in its octave, indexed by letter minus 'A'.
    static const int kBase[7] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G
    // At least a letter and one more character are needed. Lower-case letters are rejected here.
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument(name);
    int n = kBase[name[0] - 'A'];
    size_t i = 1;
    // Index 1 exists because of the size check. A sharp or flat moves the octave digits one place
    // right.
    if (name[i] == '#') {
        ++n;
        ++i;
    } else if (name[i] == 'b') {
        --n;
        ++i;
    }
    // std::stoi throws std::invalid_argument when no digits follow, as in "F#". "C-1" parses as
    // octave -1.
    int octave = std::stoi(name.substr(i));
    // Octave 4 starts at 60. "C4" gives 0 + 60 = 60, "Bb5" gives 10 + 72 = 82, and "Cb4" gives 59,
    // one below its own octave's C.
    return n + 12 * (octave + 1);
}

void MixInto(Wave& dst, const Wave& src, size_t at, double gain) {
    // New samples are zero-filled, so mixing into an empty wave just places src at `at`. An empty
    // src with `at` past the end still grows dst to `at`.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(src[i] * gain);
}

void Normalize(Wave& w, double peak) {
    float m = 0;
    for (float s : w) m = std::max(m, std::fabs(s));
    // An empty or all-silent wave is left as it is, which avoids dividing by zero.
    if (m <= 0) return;
    // Every sample is scaled by the same factor, so the loudest one lands exactly on ±peak and the
    // shape is kept.
    for (float& s : w) s = static_cast<float>(s * peak / m);
}

void LowPass(Wave& w, double rate, double cutoff) {
    // The smoothing factor comes from the cutoff. For 1400 Hz at 22050 Hz, a = 1 − e^(−0.399) ≈
    // 0.33. The state starts at zero on each call, so the first samples rise from silence.
    double a = 1.0 - std::exp(-2.0 * kPi * cutoff / rate), y = 0;
    for (float& s : w) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

void HighPass(Wave& w, double rate, double cutoff) {
    double a = 1.0 - std::exp(-2.0 * kPi * cutoff / rate), low = 0;
    for (float& s : w) {
        low += a * (s - low);
        // High-pass is the input minus a low-passed copy made with the same factor.
        s = static_cast<float>(s - low);
    }
}

namespace {
// RIFF fields are little-endian, so the low byte goes first.
void Put16(std::vector<uint8_t>& v, int x) {
    v.push_back(static_cast<uint8_t>(x & 0xFF));
    v.push_back(static_cast<uint8_t>((x >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& v, const char* tag) { v.insert(v.end(), tag, tag + 4); }
int16_t ToPcm(float s) {
    // After clamping, ±1.0 maps to ±32767, so −32768 is never produced.
    return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}
}  // namespace

std::vector<uint8_t> EncodeWav(const Wave& w, int rate) {
    std::vector<uint8_t> v;
    // Two bytes per mono 16-bit sample.
    uint32_t dataBytes = static_cast<uint32_t>(w.size() * 2);
    PutTag(v, "RIFF");
    // The RIFF size counts everything after this field: 4 for "WAVE", 24 for the fmt chunk and 8
    // for the data header make 36, plus the samples.
    Put32(v, 36 + dataBytes);
    PutTag(v, "WAVE");
    PutTag(v, "fmt ");
    // The fmt chunk body is 16 bytes long: format, channels, rate, byte rate, block align and
    // bits.
    Put32(v, 16);
    Put16(v, 1);   // PCM
    Put16(v, 1);   // mono
    Put32(v, static_cast<uint32_t>(rate));
    // Byte rate is the sample rate times the 2-byte frame.
    Put32(v, static_cast<uint32_t>(rate * 2));
    // Block align of 2 bytes, then 16 bits per sample.
    Put16(v, 2);
    Put16(v, 16);
    PutTag(v, "data");
    Put32(v, dataBytes);
    for (float s : w) Put16(v, ToPcm(s));
    return v;
}

std::vector<uint8_t> EncodeMp3(const Wave& w, int rate) {
    // Each failure after this point closes the encoder before it throws.
    lame_global_flags* gf = lame_init();
    if (!gf) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(gf, rate);
    lame_set_out_samplerate(gf, rate);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    // Constant 96 kbit/s. With the VBR tag and automatic ID3 tag turned off, the output is MP3
    // frames only.
    lame_set_brate(gf, 96);
    lame_set_quality(gf, 7);
    lame_set_bWriteVbrTag(gf, 0);
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        throw std::runtime_error("lame_init_params failed");
    }
    std::vector<short> pcm(w.size());
    // pcm was sized to the wave first, because std::transform writes into existing elements.
    std::transform(w.begin(), w.end(), pcm.begin(), ToPcm);
    // Sized at more than 1.25 × samples + 7200 bytes, so both the encode and the later flush fit
    // in this one buffer.
    std::vector<uint8_t> out(pcm.size() * 5 / 4 + 7200 + 8192);
    // The same PCM buffer is passed as both the left and the right channel argument.
    int n = lame_encode_buffer(gf, pcm.data(), pcm.data(), static_cast<int>(pcm.size()),
                               out.data(), static_cast<int>(out.size()));
    if (n < 0) {
        lame_close(gf);
        throw std::runtime_error("lame_encode_buffer failed");
    }
    // The flush writes the last frames right after the n bytes already encoded, into the space
    // that is left.
    int tail = lame_encode_flush(gf, out.data() + n, static_cast<int>(out.size()) - n);
    lame_close(gf);
    if (tail < 0) throw std::runtime_error("lame_encode_flush failed");
    // Trims the buffer to the bytes actually written.
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

}  // namespace kvassets
