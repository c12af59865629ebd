#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundtool {

enum class Wave { Sine, Triangle, Saw, Square, Pulse, Noise };
enum class FilterMode { None, LowPass, HighPass, BandPass };

struct Oscillator {
    Wave wave = Wave::Saw;
    double level = 1.0;
    double detuneCents = 0.0;
    int octave = 0;
};

struct Envelope {
    double attack = 0.005, decay = 0.1, sustain = 0.8, release = 0.1;
};

// One voice patch: oscillators through a filter, shaped by envelopes, then per-bus effects.
struct Instrument {
    std::string name;
    std::vector<Oscillator> oscillators;
    Envelope amp;
    bool hasFilterEnvelope = false;
    Envelope filterEnv;
    FilterMode filter = FilterMode::None;
    double cutoff = 20000.0, resonance = 0.0, filterEnvAmount = 0.0;
    double filterLfoRate = 0.0, filterLfoDepth = 0.0;
    double pitchSemitones = 0.0, pitchTime = 0.05; // decaying pitch offset, for drums and zaps
    double vibratoRate = 0.0, vibratoCents = 0.0, vibratoDelay = 0.0;
    double tremoloRate = 0.0, tremoloDepth = 0.0;
    double drive = 0.0;
    double gain = 1.0;
    int chordOctave = 4;
    double drumFrequency = 110.0;
    int arpSteps = 0; // 0 = chords sound as one; N = one chord tone every N steps
    std::string arpMode = "up";
    double gate = 1.0;        // fraction of a held span that sounds before release
    std::vector<char> vowels; // formant filter: one vowel, or two to morph across the note
    double echoTime = 0.0, echoFeedback = 0.0, echoMix = 0.0;
    double reverbSend = 1.0;
};

// A sounding note as the synthesizer sees it: absolute times in seconds.
struct NoteEvent {
    std::string instrument;
    double start = 0.0;
    double duration = 0.0;
    double frequency = 440.0;
    double toFrequency = 0.0; // > 0: glide to this pitch across the duration
    double velocity = 0.8;
};

struct Section {
    std::string name;
    int bars = 1;
    std::vector<std::pair<std::string, std::vector<std::string>>> tracks; // instrument, tokens
};

struct SoundDescription {
    int sampleRate = 22050;
    double tempo = 120.0;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    double swing = 0.0;
    double gain = 1.0;
    double limit = 0.0;          // > 0: soft-saturate the master by this drive (louder, rounder peaks)
    double normalizePeak = 0.89; // <= 0: leave the level as rendered
    double reverbMix = 0.0, reverbRoom = 0.5, reverbDamp = 0.4;
    bool loop = false;
    double length = 0.0; // seconds; 0 = as long as the content (plus tail)
    double tail = 1.5;   // seconds rendered past the end (wrapped onto the start of a loop)
    unsigned seed = 1;
    double oggQuality = 0.3;
    std::string format = "wav";

    std::map<std::string, Instrument> instruments;
    std::vector<std::string> instrumentOrder;
    std::map<std::string, Section> sections;
    std::vector<std::string> order;
    std::vector<NoteEvent> events;

    double StepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    int StepsPerBar() const { return stepsPerBeat * beatsPerBar; }
};

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

SoundDescription ParseSoundDescription(const std::string& text);

// Turns sections and their order into note events (appended to the explicit ones); returns the
// length of the arranged music in seconds (0 when there is no order).
double ArrangeSections(SoundDescription& description);

// "a4" -> 440; "c#5", "eb3"; "220hz". Throws ParseError on anything else.
double NoteFrequency(const std::string& token);
// "Am", "F#7", "Cmaj7", "Gsus4" in the given octave; empty when the token is not a chord.
std::vector<double> ChordFrequencies(const std::string& token, int octave);

} // namespace soundtool
