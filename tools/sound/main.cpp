// quor_sound: renders a sound description (a small text score of instruments, notes and
// patterns) to a WAV or Ogg Vorbis file.
//
//   quor_sound INPUT.snd OUTPUT.wav|OUTPUT.ogg   render
//   quor_sound --check INPUT.snd...              parse and arrange only
#include "AudioFile.h"
#include "SoundDescription.h"
#include "Synth.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// "include FILE" lines pull in a shared file (an instrument kit), relative to the including file.
std::string ExpandIncludes(const std::string& path, int depth = 0)
{
    if (depth > 8)
        throw std::runtime_error("includes nest too deep at " + path);
    std::istringstream in(ReadText(path));
    std::ostringstream out;
    std::string line;
    const auto dir = std::filesystem::path(path).parent_path();
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first, file;
        if (words >> first && first == "include" && words >> file)
            out << ExpandIncludes((dir / file).string(), depth + 1) << "\n";
        else
            out << line << "\n";
    }
    return out.str();
}

int Usage()
{
    std::cerr << "usage: quor_sound INPUT.snd OUTPUT.(wav|ogg) [--raw] [--solo INSTRUMENT]\n"
                 "       quor_sound --check INPUT.snd...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const std::string first = argv[1];
    if (first == "--check") {
        int failures = 0;
        for (int i = 2; i < argc; ++i) {
            try {
                auto d = soundtool::ParseSoundDescription(ExpandIncludes(argv[i]));
                soundtool::ArrangeSections(d);
            } catch (const std::exception& e) {
                std::cerr << argv[i] << ": " << e.what() << "\n";
                ++failures;
            }
        }
        return failures == 0 ? 0 : 1;
    }
    // --solo INST renders only that instrument and --raw the whole mix, both without
    // normalising or limiting, so that their levels compare (for balancing a mix).
    std::string solo;
    bool raw = false;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--raw")
            raw = true;
        else if (a == "--solo" && i + 1 < argc)
            solo = argv[++i], raw = true;
        else
            return Usage();
    }
    try {
        auto description = soundtool::ParseSoundDescription(ExpandIncludes(argv[1]));
        if (raw) {
            description.normalizePeak = 0.0;
            description.limit = 0.0;
        }
        if (!solo.empty()) {
            if (!description.instruments.count(solo))
                throw std::runtime_error("no instrument '" + solo + "'");
            for (auto& [name, inst] : description.instruments)
                if (name != solo)
                    inst.gain = 0.0;
        }
        const auto samples = soundtool::Render(description);
        const std::string out = argv[2];
        if (out.size() > 4 && out.substr(out.size() - 4) == ".ogg")
            soundtool::WriteOgg(out, samples, description.sampleRate, description.oggQuality);
        else
            soundtool::WriteWav(out, samples, description.sampleRate);
        std::printf("%s: %.2f s\n", out.c_str(), double(samples.size()) / description.sampleRate);
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
