// The seventeen sound effects, each shaped after what it marks in the game.
#include <cmath>
#include <functional>

#include "tools/output.h"
#include "tools/synth.h"

namespace kvassets {

namespace {

// The one sample rate used for every effect. It is passed to the filters and to EncodeWav, so a
// change here retunes everything together.
constexpr int kRate = 22050;

// Truncates. For example 0.22 s gives 4851 samples, and 0.012 s gives 264.
size_t Samples(double seconds) { return static_cast<size_t>(seconds * kRate); }

// Attack-decay envelope: linear rise, then exponential fall to about -60 dB at the end.
double Env(double t, double attack, double length) {
    // With attack 0 this test never holds, so the sound starts at full level.
    if (t < attack) return t / attack;
    // u runs from 0 at the attack's end to 1 at `length`. The 1e-6 floor stops a division by zero
    // when length ≤ attack.
    double u = (t - attack) / std::max(1e-6, length - attack);
    // exp(−6.9) ≈ 0.001 at u = 1. Past `length`, u keeps growing and the gain keeps falling.
    return std::exp(-6.9 * u);
}

enum class Form { Sine, Square, Triangle, Saw };

double Oscillate(Form s, double phase) {
    // The phase counts whole cycles and only its fraction picks the point in the cycle, so the
    // shape does not depend on how many cycles have passed.
    double p = phase - std::floor(phase);
    switch (s) {
    case Form::Sine: return std::sin(2 * kPi * p);
    // The square swings only to ±0.8, not ±1.
    case Form::Square: return p < 0.5 ? 0.8 : -0.8;
    // 1 at p = 0, −1 at p = 0.5, then back to 1.
    case Form::Triangle: return 4 * std::fabs(p - 0.5) - 1;
    case Form::Saw: return 2 * p - 1;
    }
    // Reached only for a value outside the four forms, and gives silence.
    return 0;
}

// A tone gliding exponentially from f0 to f1.
Wave Glide(Form s, double f0, double f1, double seconds, double attack, double vibrato = 0) {
    Wave w(Samples(seconds));
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Exponential glide, which needs f0 ≠ 0. From 140 to 60 Hz over 0.18 s, the pitch at 0.09
        // s is √(140 × 60) ≈ 91.7 Hz. When f0 equals f1 the tone is steady.
        double f = f0 * std::pow(f1 / f0, t / seconds);
        // A 7 Hz wobble, with vibrato as a fraction of the pitch. For example 0.01 gives ±1 %.
        f *= 1 + vibrato * std::sin(2 * kPi * 7 * t);
        // Adding up phase, instead of computing sin(2πft), keeps the waveform continuous while the
        // frequency changes.
        phase += f / kRate;
        // The envelope spans the whole tone, so every glide fades by about 60 dB at its end.
        w[i] = static_cast<float>(Oscillate(s, phase) * Env(t, attack, seconds));
    }
    return w;
}

Wave WhiteNoise(double seconds, uint64_t seed) {
    Random rng(seed);
    Wave w(Samples(seconds));
    // Unit() * 2 − 1 centres the random values on zero.
    for (float& s : w) s = static_cast<float>(rng.Unit() * 2 - 1);
    return w;
}

// gain receives the time in seconds of each sample, not its index.
void Envelope(Wave& w, const std::function<double(double)>& gain) {
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = static_cast<float>(w[i] * gain(static_cast<double>(i) / kRate));
}

// A struck metal body: a few inharmonic partials that ring down.
Wave Bell(double f, double seconds, double brightness = 1.0) {
    // Overtone ratios that are not whole multiples, which gives the inharmonic ring.
    static const double kRatio[4] = {1.0, 2.76, 5.40, 8.93};
    static const double kAmp[4] = {1.0, 0.5, 0.25, 0.12};
    Wave w(Samples(seconds));
    for (int p = 0; p < 4; ++p) {
        // Higher partials die sooner. A 0.35 s bell gives partials of 0.35, 0.206, 0.146 and 0.113
        // s. Each partial is a steady sine with a 2 ms attack.
        Wave part = Glide(Form::Sine, f * kRatio[p], f * kRatio[p], seconds / (1 + p * 0.7), 0.002);
        // brightness scales only the partials above the fundamental.
        MixInto(w, part, 0, kAmp[p] * (p == 0 ? 1.0 : brightness));
    }
    return w;
}

Wave Dig() {
    Wave w;
    // Two strokes 0.28 s apart. Each thud starts 0.12 s after its scrape, so the last one ends at
    // 0.40 + 0.18 = 0.58 s.
    for (int k = 0; k < 2; ++k) {
        Wave scrape = WhiteNoise(0.22, 11 + k);
        // The noise is filtered before the envelope, so the gain shapes the already darkened
        // noise.
        LowPass(scrape, kRate, 1400);
        Envelope(scrape, [](double t) { return Env(t, 0.03, 0.22); });
        Wave thud = Glide(Form::Sine, 140, 60, 0.18, 0.004);
        MixInto(w, scrape, Samples(0.28 * k), 0.9);
        MixInto(w, thud, Samples(0.28 * k + 0.12), 0.7);
    }
    return w;
}

Wave Quake() {
    Wave w = WhiteNoise(1.8, 23);
    LowPass(w, kRate, 90);
    // A second one-pole pass makes the rolloff above the cutoff steeper.
    LowPass(w, kRate, 120);
    Envelope(w, [](double t) {
        // 0.15 s rise, then decay. The 9 Hz term swings the level between 0.4 and 1.0 of the body.
        double body = t < 0.15 ? t / 0.15 : std::exp(-1.8 * (t - 0.15));
        return body * (0.7 + 0.3 * std::sin(2 * kPi * 9 * t));
    });
    Wave boom = Glide(Form::Sine, 70, 35, 1.2, 0.01);
    // The boom is mixed after the rumble's envelope, so it keeps its own decay.
    MixInto(w, boom, 0, 0.3);
    return w;
}

// notes are MIDI numbers. Note i starts at step × i and rings for `ring`. When ring exceeds step
// the notes overlap: 0.45 s rings against 0.07 s steps.
Wave Arpeggio(const std::vector<int>& notes, double step, double ring, Form s, double vib) {
    Wave w;
    for (size_t i = 0; i < notes.size(); ++i) {
        double f = NoteHz(notes[i]);
        Wave n = Glide(s, f, f, ring, 0.005, vib);
        MixInto(w, n, Samples(step * static_cast<double>(i)), 0.6);
    }
    return w;
}

Wave Revive() {
    // Seven notes, the last one starting at 6 × 0.07 = 0.42 s, which is when the sparkle bell also
    // starts.
    Wave w = Arpeggio({72, 76, 79, 84, 88, 91, 96}, 0.07, 0.45, Form::Triangle, 0.004);
    Wave sparkle = Bell(NoteHz(103), 0.6, 0.6);
    MixInto(w, sparkle, Samples(0.42), 0.35);
    return w;
}

Wave Coins() {
    Wave w;
    const double times[5] = {0.0, 0.07, 0.15, 0.21, 0.30};
    const int notes[5] = {93, 98, 95, 100, 96};
    // Five bells, each 0.35 s long, at uneven times. The last ends at 0.65 s.
    for (int i = 0; i < 5; ++i) MixInto(w, Bell(NoteHz(notes[i]), 0.35), Samples(times[i]), 0.5);
    return w;
}

// The second note starts at 0.8 × len and lasts 1.4 × len. With len 0.06 that is a start at sample
// 1058, ending near 0.132 s.
Wave Blips(int first, int second, double len) {
    Wave w = Glide(Form::Square, NoteHz(first), NoteHz(first), len, 0.003);
    Wave b = Glide(Form::Square, NoteHz(second), NoteHz(second), len * 1.4, 0.003);
    MixInto(w, b, Samples(len * 0.8), 1.0);
    // The low-pass softens the square edges of both notes at once.
    LowPass(w, kRate, 5000);
    return w;
}

Wave Wind() {
    Wave w = WhiteNoise(2.0, 37);
    // A resonance that wanders up and down: a sweeping band-pass made from two one-poles.
    Wave out(w.size());
    // Filter state carries from sample to sample. It starts at zero, which is why the output
    // swells in from silence.
    double low = 0, band = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The centre moves between about 100 Hz (300 − 200) and 1000 Hz (300 + 500 + 200) along
        // two unrelated slow cycles.
        double f = 300 + 500 * (0.5 + 0.5 * std::sin(2 * kPi * 0.6 * t + 1.0)) + 200 * std::sin(2 * kPi * 1.7 * t);
        // q is the damping. Lower values ring more strongly at the centre.
        double q = 0.12, fc = 2 * std::sin(kPi * f / kRate);
        low += fc * band;
        double high = w[i] - low - q * band;
        band += fc * high;
        // Half a sine over 2 s: silent at the start, loudest at 1 s, silent again at the end.
        double env = std::sin(kPi * std::min(1.0, t / 2.0));
        out[i] = static_cast<float>(band * env * 0.35);
    }
    return out;
}

Wave Purchase() {
    Wave w = Bell(NoteHz(88), 0.5, 0.7);
    // The second, higher bell comes in 0.08 s after the first.
    MixInto(w, Bell(NoteHz(95), 0.45, 0.6), Samples(0.08), 0.7);
    return w;
}

Wave Fire() {
    Wave w = WhiteNoise(1.2, 41);
    LowPass(w, kRate, 900);
    // 0.25 s rise, then a fall of e^(−2.2) per second.
    Envelope(w, [](double t) { return t < 0.25 ? t / 0.25 : std::exp(-2.2 * (t - 0.25)); });
    Random rng(43);
    // 26 short pops at random times from 0.05 to 1.1 s with gains of 0.3 to 0.9. Each lasts 0.012
    // s, so they stay inside the 1.2 s bed.
    for (int k = 0; k < 26; ++k) {
        Wave pop = WhiteNoise(0.012, 100 + k);
        HighPass(pop, kRate, 2000);
        // Very fast decay. By the end of the pop at 0.012 s, the gain is e^(−4.8) ≈ 0.008.
        Envelope(pop, [](double t) { return std::exp(-400 * t); });
        MixInto(w, pop, Samples(rng.Range(0.05, 1.1)), rng.Range(0.3, 0.9));
    }
    return w;
}

Wave StoneHit() {
    Wave w = Glide(Form::Sine, 110, 40, 0.35, 0.002);
    Wave crack = WhiteNoise(0.25, 53);
    LowPass(crack, kRate, 2500);
    // The crack fades in about a tenth of a second (e^(−2.2) ≈ 0.11), while the low glide rings on
    // for 0.35 s.
    Envelope(crack, [](double t) { return std::exp(-22 * t); });
    MixInto(w, crack, 0, 1.0);
    return w;
}

Wave TroopDown() {
    Wave w = Glide(Form::Sine, 220, 70, 0.22, 0.002);
    Wave slap = WhiteNoise(0.08, 61);
    LowPass(slap, kRate, 3000);
    Envelope(slap, [](double t) { return std::exp(-60 * t); });
    MixInto(w, slap, 0, 0.9);
    return w;
}

Wave Breakthrough() {
    Wave w = Glide(Form::Saw, 180, 900, 0.55, 0.02);
    LowPass(w, kRate, 3500);
    // The upper layer sweeps at exactly twice the saw's pitch, 360 to 1800 against 180 to 900.
    Wave top = Glide(Form::Square, 360, 1800, 0.55, 0.02);
    LowPass(top, kRate, 2500);
    MixInto(w, top, 0, 0.3);
    return w;
}

Wave Recover() {
    // Rises two octaves, from about 523 to 2093 Hz, with a 1 % vibrato.
    Wave w = Glide(Form::Sine, NoteHz(72), NoteHz(96), 0.9, 0.05, 0.01);
    // A 14 Hz tremolo between 0.5 and 1.0 of the glide's own envelope.
    Envelope(w, [](double t) { return 0.75 + 0.25 * std::sin(2 * kPi * 14 * t); });
    // Starts 0.2 s in. The last note begins at 0.56 s and rings 0.4 s, so it ends at 0.96 s and
    // stretches w past its 0.9 s.
    MixInto(w, Arpeggio({84, 88, 91, 96}, 0.12, 0.4, Form::Sine, 0), Samples(0.2), 0.5);
    return w;
}

Wave Charge() {
    Wave w = WhiteNoise(0.35, 71);
    Wave out(w.size());
    double low = 0, band = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The centre frequency rises linearly from 400 to 3000 Hz over the 0.35 s, staying under
        // the 5000 Hz cap.
        double f = 400 + 2600 * t / 0.35;
        double fc = 2 * std::sin(kPi * std::min(f, 5000.0) / kRate);
        low += fc * band;
        double high = w[i] - low - 0.3 * band;
        band += fc * high;
        // A half-sine over the effect's length, from 0 up to 1 and back to 0.
        out[i] = static_cast<float>(band * std::sin(kPi * t / 0.35));
    }
    return out;
}

Wave Shock() {
    Wave w(Samples(0.55));
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Pitch falls from 1200 Hz to about 358 Hz at 0.55 s (1200 × e^(−1.21)), with an 18 Hz
        // wobble of ±18 %.
        double f = 1200 * std::exp(-2.2 * t) * (1 + 0.18 * std::sin(2 * kPi * 18 * t));
        phase += f / kRate;
        w[i] = static_cast<float>(std::sin(2 * kPi * phase) * Env(t, 0.01, 0.55));
    }
    return w;
}

Wave Rain() {
    Wave w = WhiteNoise(2.0, 83);
    LowPass(w, kRate, 3000);
    // Low-pass and high-pass together leave a band roughly between 400 and 3000 Hz.
    HighPass(w, kRate, 400);
    // Peaks at 0.25 at 1 s, so the drops mixed later stand out against it.
    Envelope(w, [](double t) { return 0.25 * std::sin(kPi * std::min(1.0, t / 2.0)); });
    Random rng(89);
    for (int k = 0; k < 70; ++k) {
        double f = rng.Range(1500, 4000);
        Wave drop = Glide(Form::Sine, f, f * 0.6, 0.03, 0.001);
        // Drops start by 1.95 s and last 0.03 s, so they end before the 2 s bed does.
        MixInto(w, drop, Samples(rng.Range(0.0, 1.95)), rng.Range(0.1, 0.35));
    }
    return w;
}

Wave Click() {
    // A 30 ms square chirp falling from 1800 to 1200 Hz.
    Wave w = Glide(Form::Square, 1800, 1200, 0.03, 0.001);
    LowPass(w, kRate, 6000);
    return w;
}

}  // namespace

// Each effect is rendered, scaled to a 0.85 peak and written as a WAV at sound/<name>.wav, so the
// gains inside each maker matter only relative to each other.
void MakeSounds(Output& out) {
    struct Effect {
        const char* file;
        Wave (*make)();
    };
    // Non-capturing lambdas convert to the plain function pointer, which lets Blips be called with
    // fixed arguments.
    static const Effect kEffects[] = {
        {"bosu20", Dig},
        {"bosu23", Quake},
        {"coin06", Revive},
        {"coin07", Coins},
        {"cursor01", [] { return Blips(76, 69, 0.06); }},
        {"cursor26", [] { return Blips(79, 86, 0.06); }},
        {"eco00", Wind},
        {"cursor04", Purchase},
        {"fire02", Fire},
        {"gun16", StoneHit},
        {"hit_p09", TroopDown},
        {"power03", Breakthrough},
        {"power20", Recover},
        {"swing41", Charge},
        {"pyoro65", Shock},
        {"water02", Rain},
        {"push48", Click},
    };
    for (const Effect& e : kEffects) {
        Wave w = e.make();
        // Sets the final level. This is why the makers can sum layers above 1.0 without clipping.
        Normalize(w, 0.85);
        out.Bytes(std::string("sound/") + e.file + ".wav", EncodeWav(w, kRate));
    }
}

}  // namespace kvassets
