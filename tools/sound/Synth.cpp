/*
 * Turns a parsed description into mono samples, one instrument at a time. Render first has the
 * sections arranged into timed events, then adds each instrument's notes into a zeroed bus, where
 * oscillators, vowel formants, filter, drive and envelope are worked out sample by sample. The bus
 * gets its echo, is summed into the master and feeds a shared reverb input. Last come the loop
 * fold or the end trim, then limiting, normalising and clamping. Filters, phases and noise live
 * inside a single RenderNote call, so notes share nothing but the bus they add to.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace soundtool {
namespace {

constexpr double PI = 3.14159265358979323846;

// Topology-preserving state-variable filter: stays stable while its cutoff moves every sample.
class StateVariableFilter {
public:
    struct Out {
        double low, band, high;
    };
    // Solves one step from the two stored integrator values, then updates them, so each signal
    // needs its own instance and one call per sample. The outputs satisfy low + k * band + high =
    // x; a smaller k means more resonance.
    Out Process(double x, double cutoff, double k, double sampleRate)
    {
        // The tangent below grows without bound towards half the sample rate, so modulation that
        // pushes the cutoff too high or below zero is caught here.
        cutoff = std::clamp(cutoff, 20.0, sampleRate * 0.45);
        const double g = std::tan(PI * cutoff / sampleRate);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return {v2, v1, x - k * v1 - v2};
    }

private:
    double ic1 = 0.0, ic2 = 0.0;
};

class Noise {
public:
    // The + 1 turns seed 0 into state 1. A state of zero would survive every shift and xor, and
    // Next would return -1 forever.
    explicit Noise(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double Next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The top 53 bits fill a double's mantissa exactly, giving [0, 1), which is then stretched
        // to [-1, 1).
        return double(state >> 11) / double(1ull << 53) * 2.0 - 1.0;
    }

private:
    std::uint64_t state;
};

// Band-limited steps for saw and square: removes most of the aliasing of naive waveforms.
double PolyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double OscillatorSample(Wave wave, double phase, double dt, Noise& noise)
{
    switch (wave) {
    case Wave::Sine: return std::sin(2.0 * PI * phase);
    case Wave::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Wave::Square:
    case Wave::Pulse: {
        const double width = wave == Wave::Square ? 0.5 : 0.25;
        double v = phase < width ? 1.0 : -1.0;
        v += PolyBlep(phase, dt);
        // Shifts the phase so that the falling edge lands on 0: with width 0.25, phase 0.25
        // becomes 0. The correction is subtracted because this edge goes down.
        v -= PolyBlep(std::fmod(phase + 1.0 - width, 1.0), dt);
        return v;
    }
    case Wave::Noise: return noise.Next();
    }
    return 0.0;
}

// Level at t seconds into a note whose gate closes at held: linear attack, exponential decay
// towards sustain, linear release to zero. After the decay time, exp(-4), about 2% of the gap to
// sustain, is left.
double EnvelopeLevel(const Envelope& e, double t, double held)
{
    auto gateOn = [&](double time) {
        if (time < e.attack)
            return time / std::max(e.attack, 1e-6);
        const double d = std::max(e.decay, 1e-4);
        return e.sustain + (1.0 - e.sustain) * std::exp(-(time - e.attack) * 4.0 / d);
    };
    if (t < held)
        return gateOn(t);
    const double r = std::max(e.release, 1e-3);
    // Release starts from the level actually reached, so a short note doesn't jump: with attack
    // 0.1 and held 0.05 it falls from 0.5.
    const double fromLevel = gateOn(held);
    return fromLevel * std::max(0.0, 1.0 - (t - held) / r);
}

struct Formant {
    double frequency, gain, bandwidth;
};

std::array<Formant, 3> VowelFormants(char vowel)
{
    switch (vowel) {
    case 'a': return {{{800, 1.0, 80}, {1150, 0.5, 90}, {2900, 0.25, 120}}};
    case 'e': return {{{530, 1.0, 60}, {1840, 0.4, 100}, {2480, 0.25, 120}}};
    case 'i': return {{{270, 1.0, 60}, {2290, 0.3, 100}, {3010, 0.2, 120}}};
    case 'o': return {{{450, 1.0, 70}, {800, 0.5, 80}, {2830, 0.15, 100}}};
    default: return {{{325, 1.0, 50}, {700, 0.3, 60}, {2530, 0.1, 170}}};
    }
}

void RenderNote(const Instrument& inst, const NoteEvent& e, int sampleRate, unsigned seed, std::vector<float>& bus)
{
    const double sr = sampleRate;
    const double length = e.duration + inst.amp.release;
    const long first = long(std::lround(e.start * sr));
    const long count = long(length * sr) + 1;
    if (first >= long(bus.size()))
        return;
    Noise noise(seed);
    std::vector<double> phases(inst.oscillators.size(), 0.0);
    // Spreads the starting phases so that stacked oscillators don't all begin at the same point;
    // oscillator 1 with seed 1 starts at 0.13 + 0.37 = 0.5.
    for (size_t i = 0; i < phases.size(); ++i)
        phases[i] = std::fmod(0.13 * double(i) + 0.37 * double(seed % 7), 1.0);
    StateVariableFilter filter;
    std::array<StateVariableFilter, 3> formantFilters;
    const Envelope& fenv = inst.hasFilterEnvelope ? inst.filterEnv : inst.amp;
    // Resonance 0 gives damping 2 and 0.5 gives 1; from 0.975 up it stays at 0.05, so the filter
    // keeps some damping.
    const double k = std::max(0.05, 2.0 - 2.0 * inst.resonance);
    const double ratio = e.toFrequency > 0.0 ? e.toFrequency / e.frequency : 1.0;

    for (long n = 0; n < count && first + n < long(bus.size()); ++n) {
        const double t = n / sr;
        if (first + n < 0)
            continue;
        // The pitch offset starts at full size and shrinks to about 37% after pitchTime, settling
        // on the note's own frequency.
        double semis = inst.pitchSemitones * std::exp(-t / std::max(inst.pitchTime, 1e-4));
        if (inst.vibratoRate > 0.0 && t > inst.vibratoDelay)
            semis += inst.vibratoCents / 100.0 * std::sin(2.0 * PI * inst.vibratoRate * (t - inst.vibratoDelay));
        double f = e.frequency * std::pow(2.0, semis / 12.0);
        // Glides evenly in pitch rather than in hertz: from 220 to 440, halfway is about 311. The
        // exponent stops at 1, so the release holds the target.
        if (ratio != 1.0)
            f *= std::pow(ratio, std::min(1.0, t / std::max(e.duration, 1e-6)));

        double x = 0.0;
        for (size_t i = 0; i < inst.oscillators.size(); ++i) {
            const Oscillator& o = inst.oscillators[i];
            const double of = f * std::pow(2.0, o.octave + o.detuneCents / 1200.0);
            // Capped at half a cycle per sample, the limit PolyBlep needs.
            const double dt = std::min(of / sr, 0.5);
            x += o.level * OscillatorSample(o.wave, phases[i], dt, noise);
            // Phase is accumulated instead of computed from t, so vibrato and glides change the
            // frequency without a jump in the waveform.
            phases[i] += dt;
            phases[i] -= std::floor(phases[i]);
        }

        if (!inst.vowels.empty()) {
            // The first and last letters set the two ends of the morph, which completes when the
            // gate closes; a single letter stays fixed.
            const double morph = inst.vowels.size() > 1 ? std::min(1.0, t / std::max(e.duration, 1e-6)) : 0.0;
            auto a = VowelFormants(inst.vowels.front());
            auto b = VowelFormants(inst.vowels.back());
            double y = 0.0;
            for (size_t i = 0; i < 3; ++i) {
                const double freq = a[i].frequency + (b[i].frequency - a[i].frequency) * morph;
                const double bw = a[i].bandwidth + (b[i].bandwidth - a[i].bandwidth) * morph;
                const double gain = a[i].gain + (b[i].gain - a[i].gain) * morph;
                const double kk = bw / freq;
                // The band output peaks at 1 / kk, so multiplying by kk evens out the peaks before
                // gain applies. For 'a', 80 / 800 = 0.1 undoes a tenfold boost.
                y += gain * kk * formantFilters[i].Process(x, freq, kk, sr).band;
            }
            x = y * 4.0;
        }

        if (inst.filter != FilterMode::None) {
            double cutoff = inst.cutoff + inst.filterEnvAmount * EnvelopeLevel(fenv, t, e.duration);
            // The phase follows time in the whole piece, not in the note, so overlapping notes
            // sweep together. The tremolo below does the same.
            if (inst.filterLfoRate > 0.0)
                cutoff += inst.filterLfoDepth * std::sin(2.0 * PI * inst.filterLfoRate * (e.start + t));
            auto out = filter.Process(x, cutoff, k, sr);
            x = inst.filter == FilterMode::LowPass    ? out.low
                : inst.filter == FilterMode::HighPass ? out.high
                                                      : out.band;
        }
        if (inst.drive > 0.0)
            x = std::tanh(x * (1.0 + inst.drive)) / std::tanh(1.0 + inst.drive);

        double amp = EnvelopeLevel(inst.amp, t, e.duration) * e.velocity * inst.gain;
        if (inst.tremoloRate > 0.0)
            amp *= 1.0 - inst.tremoloDepth * (0.5 + 0.5 * std::sin(2.0 * PI * inst.tremoloRate * (e.start + t)));
        bus[first + n] += float(x * amp);
    }
}

void ApplyEcho(const Instrument& inst, std::vector<float>& bus, int sampleRate)
{
    if (inst.echoTime <= 0.0 || inst.echoMix <= 0.0)
        return;
    const size_t delay = std::max<size_t>(1, size_t(inst.echoTime * sampleRate));
    std::vector<float> wet(bus.size(), 0.0f);
    // Reading wet as well as bus makes the repeats: with feedback 0.5, a click returns at 1, then
    // 0.5, then 0.25. The bus must stay dry until this loop ends, so mixing waits for the next
    // one.
    for (size_t i = delay; i < bus.size(); ++i)
        wet[i] = bus[i - delay] + float(inst.echoFeedback) * wet[i - delay];
    for (size_t i = 0; i < bus.size(); ++i)
        bus[i] += float(inst.echoMix) * wet[i];
}

// A small Schroeder reverb: four damped combs in parallel, two all-passes in series.
std::vector<float> Reverb(const std::vector<float>& in, int sampleRate, double room, double damp)
{
    // The delay lengths are sample counts for 44100 Hz; at 22050 the 1116 comb becomes 558,
    // keeping the same time.
    const double scale = sampleRate / 44100.0;
    const int combTunings[] = {1116, 1188, 1277, 1356};
    const int allpassTunings[] = {556, 441};
    const double feedback = 0.7 + 0.28 * std::clamp(room, 0.0, 1.0);
    std::vector<float> out(in.size(), 0.0f);
    for (int tuning : combTunings) {
        std::vector<float> buf(std::max(1, int(tuning * scale)), 0.0f);
        size_t idx = 0;
        double store = 0.0;
        for (size_t i = 0; i < in.size(); ++i) {
            const double y = buf[idx];
            // A low-pass inside the feedback path makes high frequencies die sooner as damp rises.
            // Its gain at zero frequency is 1, so feedback, at most 0.98, sets the decay.
            store = y * (1.0 - damp) + store * damp;
            buf[idx] = float(in[i] * 0.05 + store * feedback);
            out[i] += float(y);
            idx = (idx + 1) % buf.size();
        }
    }
    for (int tuning : allpassTunings) {
        std::vector<float> buf(std::max(1, int(tuning * scale)), 0.0f);
        size_t idx = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            const float b = buf[idx];
            const float x = out[i];
            out[i] = -x + b;
            buf[idx] = x + b * 0.5f;
            idx = (idx + 1) % buf.size();
        }
    }
    return out;
}

double ContentEnd(const SoundDescription& d)
{
    double end = 0.0;
    for (const auto& e : d.events)
        end = std::max(end, e.start + e.duration + d.instruments.at(e.instrument).amp.release);
    return end;
}

} // namespace

std::vector<float> Render(SoundDescription d)
{
    // Must run before anything reads the events, since it adds those of the sections.
    const double arranged = ArrangeSections(d);
    double length = d.length > 0.0 ? d.length : (d.loop ? arranged : ContentEnd(d) + d.tail);
    if (length <= 0.0)
        throw ParseError("nothing to render");
    const size_t loopSamples = size_t(length * d.sampleRate);
    // A loop renders its tail as extra samples past the loop point, to be folded back later.
    const size_t total = loopSamples + (d.loop ? size_t(d.tail * d.sampleRate) : 0);

    std::vector<float> master(total, 0.0f), reverbIn(total, 0.0f);
    // Counts up across all notes in instrument order, so the same description renders identically,
    // while inserting a note changes the seeds of those after it.
    unsigned noteSeed = d.seed;
    for (const auto& name : d.instrumentOrder) {
        const Instrument& inst = d.instruments.at(name);
        std::vector<float> bus(total, 0.0f);
        for (const auto& e : d.events)
            if (e.instrument == name)
                RenderNote(inst, e, d.sampleRate, ++noteSeed, bus);
        ApplyEcho(inst, bus, d.sampleRate);
        for (size_t i = 0; i < total; ++i) {
            master[i] += bus[i];
            reverbIn[i] += bus[i] * float(inst.reverbSend);
        }
    }
    if (d.reverbMix > 0.0) {
        auto wet = Reverb(reverbIn, d.sampleRate, d.reverbRoom, d.reverbDamp);
        for (size_t i = 0; i < total; ++i)
            master[i] += float(d.reverbMix) * wet[i];
    }

    if (d.loop) {
        // Runs after echo and reverb are mixed in, so their tails wrap too. With a 2 s loop and a
        // 0.5 s tail, the extra half second is added onto the first.
        for (size_t i = loopSamples; i < total; ++i)
            master[i - loopSamples] += master[i];
        master.resize(loopSamples);
    } else {
        size_t last = master.size();
        // Drops the near-silent end, measured before normalising; at least one sample is kept. The
        // 5 ms fade then brings the new last sample to exactly zero.
        while (last > 0 && std::abs(master[last - 1]) < 1e-4f)
            --last;
        master.resize(std::max<size_t>(last, 1));
        const size_t fade = std::min<size_t>(master.size(), size_t(0.005 * d.sampleRate));
        for (size_t i = 0; i < fade; ++i)
            master[master.size() - 1 - i] *= float(i) / float(fade);
    }

    auto peakOf = [&] {
        float peak = 0.0f;
        for (float s : master)
            peak = std::max(peak, std::abs(s));
        return peak;
    };
    if (d.limit > 0.0 && peakOf() > 0.0f) {
        const float scale = 1.0f / peakOf();
        const double norm = std::tanh(d.limit);
        // Scaling to a peak of 1 first makes the curve independent of the mix level. Peaks stay at
        // 1 while quieter parts rise: with limit 2, 0.5 becomes about 0.79.
        for (float& s : master)
            s = float(std::tanh(s * scale * d.limit) / norm);
    }
    const float peak = peakOf();
    // Gain applies after normalising, so it can push the peak past 1, where the clamp cuts it.
    // Silence skips the division.
    const double level = (d.normalizePeak > 0.0 && peak > 0.0 ? d.normalizePeak / peak : 1.0) * d.gain;
    for (float& s : master)
        s = std::clamp(float(s * level), -1.0f, 1.0f);
    return master;
}

} // namespace soundtool
