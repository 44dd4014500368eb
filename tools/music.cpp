// Our three looping tunes and the two jingles: little scores played by a small synthesiser.
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tools/output.h"
#include "tools/synth.h"

namespace kvassets {

namespace {

// This rate is used both for synthesis and for EncodeMp3, and every conversion between seconds and
// samples goes through it.
constexpr int kRate = 44100;

// Truncates toward zero: 0.3 s gives 13230 samples.
size_t Samples(double seconds) { return static_cast<size_t>(seconds * kRate); }

// Simple attack / release gate around a sustained tone.
double Gate(double t, double len, double attack, double release) {
    // Multiplies a linear rise by a linear fall. With len 1, attack 0.06 and release 0.08, the
    // gain is 0.5 at t 0.03 and again at t 0.96; max keeps it from going negative past len.
    double a = t < attack ? t / attack : 1.0;
    double r = t > len - release ? std::max(0.0, (len - t) / release) : 1.0;
    return a * r;
}

Wave Pluck(int midi, double seconds, uint64_t seed) {
    // Karplus-Strong: a noise burst circulating in a short averaging delay line.
    double f = NoteHz(midi);
    // The delay length sets the pitch: at f = 441 Hz, the period is 100 samples. It is never
    // allowed below two.
    size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / f));
    Random rng(seed);
    Wave line(period);
    for (float& s : line) s = static_cast<float>(rng.Unit() * 2 - 1);
    // The wave runs 0.6 s past the note's score length, so the string keeps ringing over the
    // following notes.
    Wave w(Samples(seconds + 0.6));
    size_t idx = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        size_t next = (idx + 1) % period;
        float v = line[idx];
        // Writing the average back in place turns the line into a recirculating filter. Because
        // the factor is just under a half, each pass loses a little energy, and the tone both
        // dulls and dies away.
        line[idx] = 0.497f * (line[idx] + line[next]);
        w[i] = v;
        idx = next;
    }
    LowPass(w, kRate, 3000);
    return w;
}

Wave Flute(int midi, double seconds) {
    double f = NoteHz(midi), phase = 0;
    // The generator is seeded with the pitch, so every note of the same pitch carries the same
    // breath noise.
    Random rng(static_cast<uint64_t>(midi));
    Wave w(Samples(seconds));
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Vibrato starts after 0.25 s, with a depth of 0.6% at 5.5 Hz. Phase is accumulated rather
        // than computed from t, so the changes in pitch stay continuous.
        double vib = t > 0.25 ? 0.006 * std::sin(2 * kPi * 5.5 * t) : 0;
        phase += f * (1 + vib) / kRate;
        double s = std::sin(2 * kPi * phase) + 0.25 * std::sin(4 * kPi * phase) +
                   0.08 * std::sin(6 * kPi * phase) + 0.04 * (rng.Unit() * 2 - 1);
        w[i] = static_cast<float>(s * Gate(t, seconds, 0.06, 0.08));
    }
    return w;
}

Wave Brass(int midi, double seconds) {
    double f = NoteHz(midi), phase = 0, low = 0;
    Wave w(Samples(seconds));
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += f / kRate;
        double p = phase - std::floor(phase);
        double saw = 2 * p - 1;
        // The mouthpiece opens up over the first moments of a note.
        double cutoff = 600 + 2600 * std::min(1.0, t / 0.08) * std::exp(-1.2 * t) + 600;
        // This is a one-pole low-pass filter: each sample, low moves the fraction 1 -
        // exp(-2π·fc/rate) of the way toward the sawtooth.
        low += (1 - std::exp(-2 * kPi * cutoff / kRate)) * (saw - low);
        w[i] = static_cast<float>(low * Gate(t, seconds, 0.02, 0.06));
    }
    return w;
}

Wave Lead(int midi, double seconds) {
    double f = NoteHz(midi), phase = 0;
    Wave w(Samples(seconds));
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += f * (1 + (t > 0.15 ? 0.005 * std::sin(2 * kPi * 6 * t) : 0)) / kRate;
        double p = phase - std::floor(phase);
        // The pulse is 0.7 for the first 30% of each cycle and -0.3 for the rest, which averages
        // 0.21 - 0.21 = 0; a zero-mean sawtooth ramp is added on top.
        double s = (p < 0.3 ? 0.7 : -0.3) + 0.3 * (2 * p - 1);
        // The level starts at 1.0 and settles toward 0.8.
        w[i] = static_cast<float>(s * Gate(t, seconds, 0.01, 0.05) * (0.8 + 0.2 * std::exp(-4 * t)));
    }
    LowPass(w, kRate, 4200);
    return w;
}

Wave Bass(int midi, double seconds) {
    double f = NoteHz(midi), phase = 0;
    Wave w(Samples(seconds));
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += f / kRate;
        double p = phase - std::floor(phase);
        // The triangle is 1 at p = 0 and -1 at p = 0.5. The level decays from 1.0 toward 0.6.
        double tri = 4 * std::fabs(p - 0.5) - 1;
        w[i] = static_cast<float>((0.7 * tri + 0.5 * std::sin(2 * kPi * phase)) *
                                  Gate(t, seconds, 0.005, 0.04) * (0.6 + 0.4 * std::exp(-5 * t)));
    }
    return w;
}

Wave Pad(int midi, double seconds) {
    Wave w(Samples(seconds));
    const double detune[3] = {-0.004, 0.0, 0.005};
    for (double d : detune) {
        // The three sawtooths are detuned by -0.4%, 0 and +0.5%, and start from different phases;
        // each adds a third to the wave, and the envelope is applied only after the two filters.
        double f = NoteHz(midi) * (1 + d), phase = d * 10;
        for (size_t i = 0; i < w.size(); ++i) {
            phase += f / kRate;
            double p = phase - std::floor(phase);
            w[i] += static_cast<float>((2 * p - 1) / 3);
        }
    }
    LowPass(w, kRate, 1200);
    LowPass(w, kRate, 1800);
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = static_cast<float>(w[i] * Gate(static_cast<double>(i) / kRate, seconds, 0.25, 0.3));
    return w;
}

Wave Kick() {
    Wave w(Samples(0.3));
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch sweeps down from 155 Hz toward 45 Hz while the level decays.
        phase += (45 + 110 * std::exp(-30 * t)) / kRate;
        w[i] = static_cast<float>(std::sin(2 * kPi * phase) * std::exp(-12 * t));
    }
    return w;
}

// Decaying noise is band-limited from above by LowPass at highCut, then from below by HighPass at
// lowCut. The fixed seed makes the same hit on every run.
Wave NoiseHit(double seconds, double decay, double lowCut, double highCut, uint64_t seed) {
    Random rng(seed);
    Wave w(Samples(seconds));
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = static_cast<float>((rng.Unit() * 2 - 1) * std::exp(-decay * i / kRate));
    LowPass(w, kRate, highCut);
    HighPass(w, kRate, lowCut);
    return w;
}

Wave Snare() {
    Wave w = NoiseHit(0.2, 22, 900, 7000, 5);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // A 190 Hz tone that dies away faster than the noise is added to give the hit a body.
        w[i] += static_cast<float>(0.5 * std::sin(2 * kPi * 190 * t) * std::exp(-30 * t));
    }
    return w;
}

Wave Hat() { return NoiseHit(0.05, 90, 6000, 12000, 9); }

Wave Timpani(int midi) {
    double f = NoteHz(midi), phase = 0;
    Wave w(Samples(1.2));
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch starts 6% sharp and settles, and a partial at 1.5 times the pitch is added. A
        // short noise burst is mixed in at sample 0 for the stroke.
        phase += f * (1 + 0.06 * std::exp(-20 * t)) / kRate;
        w[i] = static_cast<float>((std::sin(2 * kPi * phase) + 0.3 * std::sin(2 * kPi * 1.5 * phase)) *
                                  std::exp(-3 * t));
    }
    MixInto(w, NoiseHit(0.05, 60, 100, 1500, 13), 0, 0.3);
    return w;
}

enum class Voice { Pluck, Flute, Brass, Lead, Bass, Pad };

// seconds is the note's length in the score; MakeNote derives the sounding length from it. seed is
// set only for plucked notes.
struct Note {
    Voice voice;
    int midi;
    double seconds;  // the note's length in the score
    uint64_t seed;
};

// Flute, Brass, Lead and Bass sound for 95%, 92%, 90% and 90% of their score length, so successive
// notes are slightly detached. Pad sounds for the full length, and Pluck adds its own tail. Only a
// value outside the enum reaches the empty return.
Wave MakeNote(const Note& n) {
    switch (n.voice) {
    case Voice::Pluck: return Pluck(n.midi, n.seconds, n.seed);
    case Voice::Flute: return Flute(n.midi, n.seconds * 0.95);
    case Voice::Brass: return Brass(n.midi, n.seconds * 0.92);
    case Voice::Lead: return Lead(n.midi, n.seconds * 0.9);
    case Voice::Bass: return Bass(n.midi, n.seconds * 0.9);
    case Voice::Pad: return Pad(n.midi, n.seconds);
    }
    return {};
}

// One sound placed in a song: a note still to be made, or a wave made already (a drum hit).
struct Part {
    // This is the sample offset in the mix where the sound starts.
    size_t at;
    double gain;
    Note note;
    // This pointer does not own the wave, so the wave it points to must outlive Render: the drum
    // waves are statics, and the timpani waves are locals of MakeMusic.
    const Wave* ready;  // null: make the note
    // A worker fills this in, and the mixing loop empties it again once the part has been mixed.
    Wave made;
};

struct Song {
    double bpm;
    int beatsPerBar;
    std::vector<Part> parts;
    Wave mix;
    double Beat() const { return 60.0 / bpm; }
    // Converts beats to a sample offset. At 150 bpm a beat lasts 0.4 s, so beat 1 starts about
    // 17640 samples in.
    size_t At(double beat) const { return Samples(beat * Beat()); }
    // Stores a pointer, not a copy, so w must stay alive until Render has finished.
    void Add(const Wave& w, size_t at, double gain) { parts.push_back({at, gain, {}, &w, {}}); }
    void Add(const Note& n, size_t at, double gain) { parts.push_back({at, gain, n, nullptr, {}}); }
};

// Makes the song's notes on three threads a few notes ahead while this one mixes every part in
// the order it was written: the float sums are the same, to the last bit, as making and mixing
// one by one, and only a few notes' waves are held at a time.
void Render(Song& song) {
    const size_t count = song.parts.size();
    // A worker may claim part i only while i < mixed + kAhead, which bounds how many made waves
    // exist at any time.
    const size_t kAhead = 24;
    std::mutex lock;
    std::condition_variable changed;
    size_t next = 0, mixed = 0;     // guarded by lock
    std::vector<char> made(count);  // guarded by lock
    auto work = [&] {
        for (;;) {
            size_t i;
            {
                std::unique_lock<std::mutex> hold(lock);
                // Wakes when every part has been claimed, so the worker can return, or when the
                // window has room for another claim.
                changed.wait(hold, [&] { return next >= count || next < mixed + kAhead; });
                if (next >= count) return;
                i = next++;
            }
            Part& part = song.parts[i];
            // Parts that already have a wave are still marked in made, so the mixing loop waits on
            // every part the same way.
            if (!part.ready) part.made = MakeNote(part.note);
            {
                std::lock_guard<std::mutex> hold(lock);
                made[i] = 1;
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> makers;
    for (int t = 0; t < 3; ++t) makers.emplace_back(work);
    // Parts are mixed strictly in index order, whichever thread finished first, which fixes the
    // order of the float additions.
    for (size_t i = 0; i < count; ++i) {
        {
            std::unique_lock<std::mutex> hold(lock);
            changed.wait(hold, [&] { return made[i] != 0; });
        }
        Part& part = song.parts[i];
        MixInto(song.mix, part.ready ? *part.ready : part.made, part.at, part.gain);
        // Gives up the note's samples as soon as they are mixed.
        Wave().swap(part.made);
        {
            std::lock_guard<std::mutex> hold(lock);
            // Advancing mixed opens the window for one more claim; notify_all wakes any worker
            // waiting on it.
            mixed = i + 1;
        }
        changed.notify_all();
    }
    for (std::thread& maker : makers) maker.join();
    // Clears the parts, including their pointers to ready waves; the result stays in song.mix.
    song.parts.clear();
}

// Plays a line written as "D5/1.5 C5/0.5 r/1 C4+E4+G4/2": notes or chords with lengths in beats.
void Play(Song& song, Voice v, const std::string& line, double gain, double startBeat = 0) {
    std::istringstream in(line);
    std::string tok;
    double beat = startBeat;
    // The seed restarts at 1 on each call and counts up with each plucked note, so notes in one
    // line differ but the same line sounds the same every run.
    uint64_t seed = 1;
    while (in >> tok) {
        size_t slash = tok.find('/');
        // A token without '/' makes stod parse the whole token, which throws std::invalid_argument
        // for a note name.
        double len = std::stod(tok.substr(slash + 1));
        std::string notes = tok.substr(0, slash);
        if (notes != "r") {
            std::istringstream chord(notes);
            std::string n;
            while (std::getline(chord, n, '+')) {
                Note note{v, NoteNumber(n), len * song.Beat(), 0};
                if (v == Voice::Pluck) note.seed = seed++;
                // Every note of a chord starts at the same beat; for example, "C4+E4+G4/2" puts
                // three notes at one offset and moves the next token 2 beats on.
                song.Add(note, song.At(beat), gain);
            }
        }
        beat += len;
    }
}

// Drum pattern per bar, one character per sixteenth: k kick, s snare, h hat, x snare+kick.
void Drums(Song& song, const std::string& pattern, int bars, double gain) {
    // The static waves are made once and stay alive, so the pointers stored by Add remain valid
    // through later renders.
    static const Wave kick = Kick(), snare = Snare(), hat = Hat();
    for (int bar = 0; bar < bars; ++bar)
        for (size_t i = 0; i < pattern.size(); ++i) {
            // Each character is a sixteenth, so a 16-character pattern fills 4 beats. Characters
            // other than k, s, h and x add nothing.
            double beat = bar * song.beatsPerBar + i * 0.25;
            char c = pattern[i];
            if (c == 'k' || c == 'x') song.Add(kick, song.At(beat), gain);
            if (c == 's' || c == 'x') song.Add(snare, song.At(beat), gain * 0.7);
            if (c == 'h') song.Add(hat, song.At(beat), gain * 0.35);
        }
}

struct Chord {
    int root;               // MIDI number of the root in octave 3
    std::vector<int> steps; // intervals above the root
};

Chord ParseChord(const std::string& name) {
    // Reads the root letter, then an optional '#' or 'b', then 'm' for minor, then '7'; any
    // characters after those are ignored.
    size_t i = 1;
    std::string root = name.substr(0, 1);
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) root += name[i++];
    bool minor = i < name.size() && name[i] == 'm';
    if (minor) ++i;
    bool seventh = i < name.size() && name[i] == '7';
    Chord c{NoteNumber(root + "3"), {0, minor ? 3 : 4, 7}};
    // Roots above F#3 drop an octave, so every root falls between G2 and F#3: "Am" gives A2 with
    // steps {0, 3, 7}, and "B7" gives B2 with steps {0, 4, 7, 10}.
    if (c.root > NoteNumber("F#3")) c.root -= 12;
    if (seventh) c.steps.push_back(10);
    return c;
}

std::string Midi(int n) {
    static const char* kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Only sharp names are produced, and the octave is n / 12 - 1: 57 gives "A3".
    return std::string(kNames[n % 12]) + std::to_string(n / 12 - 1);
}

// Harmony from a chord chart: a held pad, a bass line and a plucked arpeggio.
void Accompany(Song& song, const std::string& chart, const std::string& bassRhythm,
               double padGain, double bassGain, double arpGain) {
    std::istringstream in(chart);
    std::string name;
    int bar = 0;
    // Each chart word occupies one bar.
    while (in >> name) {
        Chord c = ParseChord(name);
        double start = bar * song.beatsPerBar;
        if (padGain > 0) {
            std::string pad;
            // The pad takes the first three steps an octave above the root, so any seventh is left
            // out, and holds them for a whole bar: Dm gives "D4+F4+A4/4".
            for (size_t k = 0; k < 3; ++k) pad += (k ? "+" : "") + Midi(c.root + 12 + c.steps[k]);
            Play(song, Voice::Pad, pad + "/" + std::to_string(song.beatsPerBar), padGain, start);
        }
        if (bassGain > 0) {
            // Bass rhythm: one character per eighth, R root, O octave, F fifth, . rest.
            std::string line;
            for (char ch : bassRhythm) {
                // The bass sits an octave below the chord root; 'O' raises it back by an octave,
                // and any other letter acts as 'R'. For Dm, "R...F..." plays D2 at the start of
                // the bar and A2 on beat 2.
                int n = c.root - 12 + (ch == 'O' ? 12 : ch == 'F' ? 7 : 0);
                line += (ch == '.' ? std::string("r") : Midi(n)) + "/0.5 ";
            }
            Play(song, Voice::Bass, line, bassGain, start);
        }
        if (arpGain > 0) {
            static const int kOrder[8] = {0, 1, 2, 3, 4, 3, 2, 1};
            std::string line;
            for (int e = 0; e < song.beatsPerBar * 2; ++e) {
                int idx = kOrder[e % 8];
                // Indexes 0 to 2 are chord steps, and 3 and 4 are steps 0 and 1 an octave higher,
                // so for Dm the bar plays D4 F4 A4 D5 F5 D5 A4 F4.
                int n = c.root + 12 + (idx < 3 ? c.steps[static_cast<size_t>(idx)]
                                               : 12 + c.steps[static_cast<size_t>(idx - 3)]);
                line += Midi(n) + "/0.5 ";
            }
            Play(song, Voice::Pluck, line, arpGain, start);
        }
        ++bar;
    }
}

void Finish(Output& out, const std::string& path, Song& song, double bars) {
    Render(song);
    // The loop point falls exactly on the bar line; ringing tails wrap onto the start.
    size_t length = song.At(bars * song.beatsPerBar);
    if (song.mix.size() > length) {
        // Samples past the loop length are added back onto the start, so tails still sound when
        // the loop repeats. At 84 bpm, 16 bars of 4 beats end about 2016000 samples in; a shorter
        // mix is padded with silence by the next resize.
        for (size_t i = length; i < song.mix.size(); ++i) song.mix[i - length] += song.mix[i];
        song.mix.resize(length);
    }
    song.mix.resize(length, 0.0f);
    Normalize(song.mix, 0.8);
    out.Bytes(path, EncodeMp3(song.mix, kRate));
}

// Jingles do not loop, so the whole rendered length is kept, tails included.
void Jingle(Output& out, const std::string& path, Song& song) {
    Render(song);
    Normalize(song.mix, 0.8);
    out.Bytes(path, EncodeMp3(song.mix, kRate));
}

}  // namespace

// Pieces 0 to 4 each build a Song of {bpm, beats per bar}, add their parts and render. The number
// of chart words, the drum bars and the bars passed to Finish all agree. Any other piece throws.
void MakeMusic(Output& out, int piece) {
    switch (piece) {
    case 0: {   // Title and map: a calm tune for a lute and a flute.
        Song s{84, 4, {}, {}};
        Accompany(s, "Dm C Bb C Dm C Bb A F C Dm Am Bb C A Dm", "R...F...", 0.18, 0.45, 0.3);
        Play(s, Voice::Flute,
             "D5/1.5 C5/0.5 A4/1 F4/1 G4/1.5 A4/0.5 E4/2 F4/1 G4/1 A4/1 D5/1 C5/3 r/1 "
             "D5/1.5 E5/0.5 F5/1 E5/1 D5/1 C5/1 G4/2 A4/1 Bb4/1 D5/1 C5/1 A4/3 r/1 "
             "F5/1.5 E5/0.5 D5/1 C5/1 E5/1.5 D5/0.5 C5/1 G4/1 A4/1 D5/1 F5/1 E5/1 E5/3 C5/1 "
             "D5/1.5 C5/0.5 Bb4/1 A4/1 G4/1 A4/1 C5/1 E5/1 E5/1 C#5/1 A4/1 E5/1 D5/4",
             0.35);
        Finish(out, "music/naisei.mp3", s, 16);
        break;
    }
    case 1: {   // Battle set-up: a march with drums and horns.
        Song s{100, 4, {}, {}};
        Accompany(s, "Am Am F G Am Am Dm E F G E E", "R.R.R.RO", 0.12, 0.5, 0);
        Drums(s, "k.ssk.s.k.ssssss", 12, 0.6);
        Play(s, Voice::Brass,
             "A4/1.5 A4/0.5 C5/1 E5/1 D5/1.5 C5/0.5 B4/2 C5/1.5 C5/0.5 A4/1 F4/1 G4/1 B4/1 D5/2 "
             "E5/1.5 E5/0.5 D5/1 C5/1 B4/1 C5/1 A4/2 F5/1.5 E5/0.5 D5/1 A4/1 B4/1 G#4/1 E4/2 "
             "A4/1 C5/1 F5/2 D5/1 G5/1 F5/1 D5/1 E5/2 B4/2 G#4/2 E4/2",
             0.32);
        Play(s, Voice::Brass,
             "A3+E4/4 A3+E4/4 F3+C4/4 G3+D4/4 A3+E4/4 A3+E4/4 D3+A3/4 E3+B3/4 F3+C4/4 G3+D4/4 "
             "E3+B3/4 E3+G#3/4",
             0.12);
        Finish(out, "music/kaisi.mp3", s, 12);
        break;
    }
    case 2: {   // Battle: fast and driving.
        Song s{150, 4, {}, {}};
        Accompany(s, "Em Em C D Em Em C B Am C D B Em C D B7", "ROROROFO", 0.1, 0.5, 0);
        Drums(s, "k.h.s.h.k.k.s.hh", 16, 0.55);
        Play(s, Voice::Lead,
             "E5/0.5 E5/0.5 B4/0.5 E5/0.5 G5/1 F#5/1 E5/0.5 D5/0.5 B4/1 G4/1 B4/1 "
             "C5/0.5 C5/0.5 E5/0.5 G5/0.5 A5/1 G5/1 F#5/1 D5/1 A4/1 D5/1 "
             "B5/1.5 A5/0.5 G5/1 E5/1 F#5/0.5 G5/0.5 F#5/0.5 E5/0.5 D5/1 B4/1 "
             "C5/1 E5/1 G5/1 C6/1 B5/2 D#5/2 "
             "A4/0.5 C5/0.5 E5/0.5 A5/0.5 G5/1 E5/1 G5/1 E5/1 C5/1 E5/1 "
             "F#5/1 A5/1 D6/1 A5/1 B5/1 A5/1 F#5/1 D#5/1 "
             "E5/1 G5/1 B5/1 G5/1 E6/1.5 D6/0.5 C6/1 G5/1 A5/1 F#5/1 D5/1 A5/1 B5/2 F#5/1 D#5/1",
             0.3);
        Finish(out, "music/sentou.mp3", s, 16);
        break;
    }
    case 3: {   // Victory: a short fanfare.
        Song s{132, 4, {}, {}};
        Play(s, Voice::Brass,
             "G4/0.333 G4/0.333 G4/0.334 C5/1 G4/0.5 C5/0.5 E5/1 D5/0.5 E5/0.5 G5/3", 0.4);
        Play(s, Voice::Brass, "r/2 E4/1 G4/1 G4/1 B4/1 C5+E4/3", 0.2);
        Play(s, Voice::Pad, "r/5 C4+E4+G4/3", 0.25);
        Play(s, Voice::Bass, "r/1 C3/1 C3/1 G2/1 G2/1 C3/3", 0.4);
        // The wave is kept as a local so that the pointer stored by Add stays valid through
        // Jingle. The hit at beat 5 lands with the final chord and bass note.
        const Wave timpani = Timpani(NoteNumber("C3"));
        s.Add(timpani, s.At(5), 0.5);
        Jingle(out, "music/syouri.mp3", s);
        break;
    }
    case 4: {   // Defeat: a slow falling phrase.
        Song s{66, 4, {}, {}};
        Play(s, Voice::Flute, "E5/1 D5/1 C5/1 B4/1 A4/3", 0.35);
        Play(s, Voice::Pad, "A3+C4+E4/2 F3+A3+C4/2 E3+G#3+B3/1 A3+C4+E4/2", 0.25);
        Play(s, Voice::Bass, "A2/2 F2/2 E2/1 A1/2", 0.4);
        const Wave timpani = Timpani(NoteNumber("A2"));
        // As in the victory piece, the timpani lands on beat 5, together with the closing pad
        // chord and A1 in the bass.
        s.Add(timpani, s.At(5), 0.4);
        Jingle(out, "music/haiboku.mp3", s);
        break;
    }
    default:
        throw std::out_of_range("music piece");
    }
}

}  // namespace kvassets
