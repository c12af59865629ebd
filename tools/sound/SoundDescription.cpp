/*
 * Turns the text of a sound description into a SoundDescription and lays its patterns out as timed
 * notes. ParseSoundDescription splits lines into tokens and hands them to the open instrument
 * block, the open section block or the global settings; patterns stay raw tokens at that stage.
 * ArrangeSections runs afterwards, because it needs the final tempo, instruments and sections. It
 * walks the section order, reads the tokens step by step and appends NoteEvents to those written
 * with 'at'. Mistakes found on the way are thrown as ParseError.
 */
#include "SoundDescription.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace soundtool {
namespace {

// Splits on whitespace. Lone "|" tokens are dropped, so patterns can carry bar lines without
// changing their step count.
std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string t;
    while (in >> t) {
        // Only a '#' at the start of a token opens a comment, so "c#5" and "F#7" stay whole.
        if (t[0] == '#')
            break; // the rest of the line is a comment
        if (t != "|")
            out.push_back(t);
    }
    return out;
}

// Reads token i as a number. NAN as the fallback marks the value as required: if the token is
// absent, a real fallback is returned and NAN leads to an error. t must not be empty, as t[0]
// names the setting in the message.
double Number(const std::vector<std::string>& t, size_t i, int line, double fallback = NAN)
{
    if (i >= t.size()) {
        if (!std::isnan(fallback))
            return fallback;
        throw ParseError("line " + std::to_string(line) + ": '" + t[0] + "' needs more values");
    }
    try {
        size_t used = 0;
        double v = std::stod(t[i], &used);
        // stod stops quietly at the first odd character, so "0.5s" would pass as 0.5 without this
        // check. The exception thrown here is turned into a ParseError just below.
        if (used != t[i].size())
            throw std::invalid_argument(t[i]);
        return v;
    } catch (const std::exception&) {
        throw ParseError("line " + std::to_string(line) + ": '" + t[i] + "' is not a number");
    }
}

Wave ParseWave(const std::string& name, int line)
{
    static const std::map<std::string, Wave> waves = {
        {"sine", Wave::Sine},     {"tri", Wave::Triangle}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
        {"square", Wave::Square}, {"pulse", Wave::Pulse},  {"noise", Wave::Noise}};
    auto it = waves.find(name);
    if (it == waves.end())
        throw ParseError("line " + std::to_string(line) + ": unknown wave '" + name + "'");
    return it->second;
}

FilterMode ParseFilter(const std::string& name, int line)
{
    if (name == "lp")
        return FilterMode::LowPass;
    if (name == "hp")
        return FilterMode::HighPass;
    if (name == "bp")
        return FilterMode::BandPass;
    throw ParseError("line " + std::to_string(line) + ": filter mode must be lp, hp or bp");
}

Envelope ParseEnvelope(const std::vector<std::string>& t, int line)
{
    return {Number(t, 1, line), Number(t, 2, line), Number(t, 3, line), Number(t, 4, line)};
}

// Applies one line of an instrument block. Most settings overwrite the earlier value, which lets a
// reopened or copied instrument change single values and keep the rest.
void ParseInstrumentLine(Instrument& inst, const std::vector<std::string>& t, int line)
{
    const std::string& k = t[0];
    if (k == "wave") {
        if (t.size() < 2)
            throw ParseError("line " + std::to_string(line) + ": wave needs a shape");
        // Adds an oscillator instead of replacing one, so wave lines stack up, also on top of
        // those copied through "from".
        inst.oscillators.push_back(
            {ParseWave(t[1], line), Number(t, 2, line, 1.0), Number(t, 3, line, 0.0), int(Number(t, 4, line, 0.0))});
    } else if (k == "env") {
        inst.amp = ParseEnvelope(t, line);
    } else if (k == "fenv") {
        inst.filterEnv = ParseEnvelope(t, line);
        // The flag records that the envelope was given, since filterEnv has usable default values
        // either way.
        inst.hasFilterEnvelope = true;
    } else if (k == "filter") {
        if (t.size() < 3)
            throw ParseError("line " + std::to_string(line) + ": filter MODE CUTOFF [RESO] [ENV]");
        inst.filter = ParseFilter(t[1], line);
        inst.cutoff = Number(t, 2, line);
        inst.resonance = Number(t, 3, line, 0.0);
        inst.filterEnvAmount = Number(t, 4, line, 0.0);
    } else if (k == "flfo") {
        inst.filterLfoRate = Number(t, 1, line);
        inst.filterLfoDepth = Number(t, 2, line);
    } else if (k == "pitch") {
        inst.pitchSemitones = Number(t, 1, line);
        inst.pitchTime = Number(t, 2, line, 0.05);
    } else if (k == "vibrato") {
        inst.vibratoRate = Number(t, 1, line);
        inst.vibratoCents = Number(t, 2, line);
        inst.vibratoDelay = Number(t, 3, line, 0.0);
    } else if (k == "tremolo") {
        inst.tremoloRate = Number(t, 1, line);
        inst.tremoloDepth = Number(t, 2, line);
    } else if (k == "drive") {
        inst.drive = Number(t, 1, line);
    } else if (k == "gain") {
        inst.gain = Number(t, 1, line);
    } else if (k == "octave") {
        inst.chordOctave = int(Number(t, 1, line));
    } else if (k == "drum") {
        if (t.size() < 2)
            throw ParseError("line " + std::to_string(line) + ": drum needs a note");
        inst.drumFrequency = NoteFrequency(t[1]);
    } else if (k == "arp") {
        inst.arpSteps = int(Number(t, 1, line));
        // The mode isn't checked here. When notes are laid out, "down" and "updown" are recognised
        // and other words play upwards.
        if (t.size() > 2)
            inst.arpMode = t[2];
    } else if (k == "gate") {
        inst.gate = Number(t, 1, line);
    } else if (k == "vowel") {
        // Cleared first, so a later vowel line replaces the list where a wave line would extend
        // it.
        inst.vowels.clear();
        for (size_t i = 1; i < t.size(); ++i) {
            if (t[i].size() != 1 || std::string("aeiou").find(t[i][0]) == std::string::npos)
                throw ParseError("line " + std::to_string(line) + ": vowels are a e i o u");
            inst.vowels.push_back(t[i][0]);
        }
    } else if (k == "echo") {
        inst.echoTime = Number(t, 1, line);
        inst.echoFeedback = Number(t, 2, line);
        inst.echoMix = Number(t, 3, line);
    } else if (k == "reverb") {
        inst.reverbSend = Number(t, 1, line);
    } else {
        throw ParseError("line " + std::to_string(line) + ": unknown instrument setting '" + k + "'");
    }
}

// Handles lines outside a block. Some words, such as gain and reverb, also exist inside
// instruments with a different meaning; the caller picks the function by whether a block is open.
void ParseGlobalLine(SoundDescription& d, const std::vector<std::string>& t, int line)
{
    const std::string& k = t[0];
    if (k == "rate")
        d.sampleRate = int(Number(t, 1, line));
    else if (k == "tempo")
        d.tempo = Number(t, 1, line);
    else if (k == "steps")
        d.stepsPerBeat = int(Number(t, 1, line));
    else if (k == "beats")
        d.beatsPerBar = int(Number(t, 1, line));
    else if (k == "swing")
        d.swing = Number(t, 1, line);
    else if (k == "gain")
        d.gain = Number(t, 1, line);
    else if (k == "limit")
        d.limit = Number(t, 1, line);
    else if (k == "normalize")
        d.normalizePeak = (t.size() > 1 && t[1] == "off") ? 0.0 : Number(t, 1, line);
    else if (k == "reverb") {
        d.reverbMix = Number(t, 1, line);
        d.reverbRoom = Number(t, 2, line, 0.5);
        d.reverbDamp = Number(t, 3, line, 0.4);
    } else if (k == "loop")
        d.loop = true;
    else if (k == "length")
        d.length = Number(t, 1, line);
    else if (k == "tail")
        d.tail = Number(t, 1, line);
    else if (k == "seed")
        d.seed = unsigned(Number(t, 1, line));
    else if (k == "quality")
        d.oggQuality = Number(t, 1, line);
    else if (k == "format") {
        if (t.size() < 2 || (t[1] != "wav" && t[1] != "ogg"))
            throw ParseError("line " + std::to_string(line) + ": format is wav or ogg");
        d.format = t[1];
    } else if (k == "order") {
        // Appends, so a long order can be spread over several lines.
        d.order.insert(d.order.end(), t.begin() + 1, t.end());
    } else if (k == "at") {
        // at TIME INSTRUMENT NOTE DURATION [VELOCITY] [to NOTE]
        if (t.size() < 5)
            throw ParseError("line " + std::to_string(line) + ": at TIME INST NOTE DUR [VEL] [to NOTE]");
        NoteEvent e;
        e.start = Number(t, 1, line);
        e.instrument = t[2];
        e.frequency = NoteFrequency(t[3]);
        e.duration = Number(t, 4, line);
        // Both trailing parts are optional, so i walks past what is present. In "at 0.5 lead c5
        // 0.25 0.9 to g5" token 5 is the velocity, token 6 is "to" and token 7 the target; without
        // the velocity, "to" is token 5.
        size_t i = 5;
        if (i < t.size() && t[i] != "to")
            e.velocity = Number(t, i++, line);
        if (i < t.size() && t[i] == "to") {
            if (i + 1 >= t.size())
                throw ParseError("line " + std::to_string(line) + ": 'to' needs a note");
            e.toFrequency = NoteFrequency(t[i + 1]);
        }
        d.events.push_back(e);
    } else {
        throw ParseError("line " + std::to_string(line) + ": unknown setting '" + k + "'");
    }
}

} // namespace

// Notes are lowercase letter, optional # or b, then octave. The errors carry no line number
// because only the token is known here.
double NoteFrequency(const std::string& token)
{
    std::string s = token;
    if (s.size() > 2 && s.substr(s.size() - 2) == "hz") {
        try {
            return std::stod(s.substr(0, s.size() - 2));
        } catch (const std::exception&) {
            throw ParseError("bad frequency '" + token + "'");
        }
    }
    // Semitones above c, indexed by letter from a. Octaves change at c, so a and b have the
    // highest values.
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (s.size() < 2 || s[0] < 'a' || s[0] > 'g')
        throw ParseError("bad note '" + token + "'");
    int semitone = semis[s[0] - 'a'];
    size_t i = 1;
    if (s[i] == '#') {
        ++semitone;
        // The 'b' is a flat only when an octave follows: "bb3" is b flat in octave 3, while in
        // "b3" the first letter is the note itself.
        ++i;
    } else if (s[i] == 'b' && i + 1 < s.size() && (std::isdigit(s[i + 1]) || s[i + 1] == '-')) {
        --semitone;
        ++i;
    }
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(s.substr(i), &used);
        if (used != s.size() - i)
            throw std::invalid_argument(s);
    } catch (const std::exception&) {
        throw ParseError("bad note '" + token + "'");
    }
    // MIDI numbering with c-1 as 0. For "a4" this is (4 + 1) * 12 + 9 = 69, the 440 Hz reference;
    // "eb3" gives 48 + 3 = 51.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// An uppercase root is what tells a chord from a note. Other tokens return empty so the caller can
// try them as notes, but an uppercase root with an unknown quality throws.
std::vector<double> ChordFrequencies(const std::string& token, int octave)
{
    if (token.empty() || token[0] < 'A' || token[0] > 'G')
        return {};
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};
    int root = semis[token[0] - 'A'];
    size_t i = 1;
    if (i < token.size() && token[i] == '#') {
        ++root;
        ++i;
    } else if (i < token.size() && token[i] == 'b') {
        --root;
        ++i;
    }
    // Semitones above the root. A digit here is a quality and not an octave: "A5" is the power
    // chord {0, 7, 12} on the octave passed in.
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},     {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"sus2", {0, 2, 7}},  {"sus4", {0, 5, 7}},      {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},      {"5", {0, 7, 12}},    {"add9", {0, 4, 7, 14}},  {"madd9", {0, 3, 7, 14}},
        {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}}, {"m9", {0, 3, 7, 10, 14}}};
    auto q = qualities.find(token.substr(i));
    if (q == qualities.end())
        throw ParseError("unknown chord '" + token + "'");
    std::vector<double> out;
    // "Am" in octave 4 has base 60 + 9 = 69 and yields MIDI 69, 72 and 76, about 440, 523 and 659
    // Hz.
    int base = (octave + 1) * 12 + root;
    for (int interval : q->second)
        out.push_back(440.0 * std::pow(2.0, (base + interval - 69) / 12.0));
    return out;
}

// Reads line by line, with inst and section as the state: at most one is set, and both are null
// outside a block. They point into std::map entries, which stay put when other entries are added.
SoundDescription ParseSoundDescription(const std::string& text)
{
    SoundDescription d;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    Instrument* inst = nullptr;
    Section* section = nullptr;
    while (std::getline(in, raw)) {
        ++lineNo;
        auto t = Tokens(raw);
        if (t.empty())
            continue;
        // Tested before the blocks get the line, so "end" can't serve as an instrument name inside
        // a section.
        if (t[0] == "end") {
            if (!inst && !section)
                throw ParseError("line " + std::to_string(lineNo) + ": 'end' outside a block");
            inst = nullptr;
            section = nullptr;
            continue;
        }
        if (inst) {
            ParseInstrumentLine(*inst, t, lineNo);
            continue;
        }
        if (section) {
            // INSTRUMENT tokens...; a second line for the same instrument continues it.
            std::string name = t[0];
            // The colon after the name is optional: "bass: c2 -" and "bass c2 -" mean the same.
            if (!name.empty() && name.back() == ':')
                name.pop_back();
            std::vector<std::string> steps(t.begin() + 1, t.end());
            auto it = std::find_if(section->tracks.begin(), section->tracks.end(),
                                   [&](const auto& tr) { return tr.first == name; });
            if (it == section->tracks.end())
                section->tracks.emplace_back(name, steps);
            else
                it->second.insert(it->second.end(), steps.begin(), steps.end());
            continue;
        }
        if (t[0] == "inst") {
            // inst NAME [from OTHER]
            if (t.size() < 2)
                throw ParseError("line " + std::to_string(lineNo) + ": inst needs a name");
            // Reopening an instrument changes it; "from" starts from a copy of another.
            Instrument base = d.instruments.count(t[1]) ? d.instruments[t[1]] : Instrument{};
            // "from" discards the existing settings of a reopened instrument and takes a copy of
            // the other, so later changes to that one don't carry over.
            if (t.size() >= 4 && t[2] == "from") {
                auto other = d.instruments.find(t[3]);
                if (other == d.instruments.end())
                    throw ParseError("line " + std::to_string(lineNo) + ": no instrument '" + t[3] + "'");
                base = other->second;
            }
            base.name = t[1];
            // Only a new name is added, so reopening keeps the instrument's original place in the
            // order.
            if (!d.instruments.count(t[1]))
                d.instrumentOrder.push_back(t[1]);
            d.instruments[t[1]] = base;
            inst = &d.instruments[t[1]];
            continue;
        }
        if (t[0] == "section") {
            if (t.size() < 2)
                throw ParseError("line " + std::to_string(lineNo) + ": section needs a name");
            Section s;
            s.name = t[1];
            s.bars = int(Number(t, 2, lineNo, 1.0));
            // Unlike an instrument, a section that is opened again starts empty and replaces the
            // earlier one.
            d.sections[s.name] = s;
            section = &d.sections[s.name];
            continue;
        }
        ParseGlobalLine(d, t, lineNo);
    }
    if (inst || section)
        throw ParseError("missing 'end' at the end of the file");
    // The default oscillator is added only after the whole text is read. Added earlier, it would
    // be copied by "from" and would sound next to the waves the copy defines.
    for (auto& [name, instrument] : d.instruments)
        if (instrument.oscillators.empty())
            instrument.oscillators.push_back({});
    // Checked at the end so that an 'at' line may come before the instrument it plays.
    for (const auto& e : d.events)
        if (!d.instruments.count(e.instrument))
            throw ParseError("note for unknown instrument '" + e.instrument + "'");
    return d;
}

namespace {

// The note or chord currently sounding in a track while its pattern is read. A startStep of -1
// means silence.
struct Held {
    std::vector<double> frequencies;
    int startStep = -1;
    double velocity = 0.8;
};

// Time of a step counted from the section start at base. Swing delays odd steps by a fraction of a
// step and leaves even ones in place: at tempo 120 with 4 steps per beat a step is 0.125 s, so
// swing 0.2 moves step 1 to 0.15 s.
double StepTime(const SoundDescription& d, double base, long step)
{
    double t = base + step * d.StepSeconds();
    if (step % 2 == 1)
        t += d.swing * d.StepSeconds();
    return t;
}

// Turns the held span, from its start up to but not including endStep, into events. Does nothing
// during silence, so the caller can call it before each new token without checking.
void EmitHeld(SoundDescription& d, const Instrument& inst, const Held& held, int endStep, double base)
{
    if (held.startStep < 0 || held.frequencies.empty())
        return;
    double start = StepTime(d, base, held.startStep);
    double end = StepTime(d, base, endStep);
    if (inst.arpSteps > 0 && held.frequencies.size() > 1) {
        // One round of the arpeggio. "updown" adds the inner tones in reverse without repeating
        // the ends: three tones play as 0 1 2 1, four as 0 1 2 3 2 1.
        std::vector<double> cycle = held.frequencies;
        if (inst.arpMode == "down")
            std::reverse(cycle.begin(), cycle.end());
        else if (inst.arpMode == "updown")
            for (size_t i = held.frequencies.size() - 1; i-- > 1;)
                cycle.push_back(held.frequencies[i]);
        int n = 0;
        // The last tone is cut at endStep. A span of 8 steps with arpSteps 3 starts tones at steps
        // 0, 3 and 6, the last one lasting 2 steps.
        for (int s = held.startStep; s < endStep; s += inst.arpSteps, ++n) {
            double a = StepTime(d, base, s);
            double b = StepTime(d, base, std::min(s + inst.arpSteps, endStep));
            d.events.push_back({inst.name, a, (b - a) * inst.gate, cycle[n % cycle.size()], 0.0, held.velocity});
        }
        return;
    }
    // Chord tones become separate events with the same start and length; gate shortens the span,
    // so 0.5 sounds for half of it.
    for (double f : held.frequencies)
        d.events.push_back({inst.name, start, (end - start) * inst.gate, f, 0.0, held.velocity});
}

} // namespace

// Appends to d.events, so running it twice on the same description would double the arranged
// notes. Sections that the order doesn't name are not checked or played.
double ArrangeSections(SoundDescription& d)
{
    double base = 0.0;
    for (const auto& name : d.order) {
        auto sit = d.sections.find(name);
        if (sit == d.sections.end())
            throw ParseError("order names unknown section '" + name + "'");
        const Section& section = sit->second;
        // With 4 steps per beat and 4 beats per bar, one bar is 16 steps: an 8-step pattern plays
        // twice, and a 6-step one is rejected.
        const int total = section.bars * d.StepsPerBar();
        for (const auto& [instName, tokens] : section.tracks) {
            auto iit = d.instruments.find(instName);
            if (iit == d.instruments.end())
                throw ParseError("section " + name + " plays unknown instrument '" + instName + "'");
            const Instrument& inst = iit->second;
            // A track line may hold only a name; skipping it also avoids a division by zero in the
            // check below.
            if (tokens.empty())
                continue;
            // A pattern repeats to fill its section, so it must divide it: anything else is a
            // miscounted line, and would drift against the others.
            if (total % int(tokens.size()) != 0)
                throw ParseError("section " + name + ": " + instName + " has " + std::to_string(tokens.size()) +
                                 " steps, which does not divide the section's " + std::to_string(total));
            Held held;
            for (int step = 0; step < total; ++step) {
                std::string tok = tokens[step % tokens.size()];
                // "-" extends whatever is held, even across a repeat of the pattern. Other tokens
                // end the held note, and "." or "r" then leave silence.
                if (tok == "-")
                    continue;
                EmitHeld(d, inst, held, step, base);
                held = {};
                if (tok == "." || tok == "r")
                    continue;
                double velocity = 0.8;
                // The suffix is removed before the note is looked up: "c4!" plays c4 at 1.0 and
                // "c4?" at 0.45.
                if (tok.back() == '!') {
                    velocity = 1.0;
                    tok.pop_back();
                } else if (tok.back() == '?') {
                    velocity = 0.45;
                    tok.pop_back();
                }
                if (tok == "x")
                    held.frequencies = {inst.drumFrequency};
                else if (tok == "X") {
                    // "X" and "o" are the loud and soft forms of "x" and set their own velocity,
                    // overriding a suffix.
                    held.frequencies = {inst.drumFrequency};
                    velocity = 1.0;
                } else if (tok == "o") {
                    held.frequencies = {inst.drumFrequency};
                    velocity = 0.45;
                } else if (auto chord = ChordFrequencies(tok, inst.chordOctave); !chord.empty())
                    held.frequencies = chord;
                else
                    held.frequencies = {NoteFrequency(tok)};
                held.startStep = step;
                held.velocity = velocity;
            }
            // Ends the last note at the section boundary, so a "-" at the start of the next
            // section can't prolong it.
            EmitHeld(d, inst, held, total, base);
        }
        // Uses the plain step length without swing, so sections stay on the beat. One 16-step bar
        // at tempo 120 adds 2 seconds.
        base += total * d.StepSeconds();
    }
    return base;
}

} // namespace soundtool
