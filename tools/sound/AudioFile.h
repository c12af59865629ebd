#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace soundtool {

// 16-bit mono PCM.
void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);
// Ogg Vorbis, mono, variable bit rate at the given quality (-0.1 .. 1).
void WriteOgg(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate, double quality);

} // namespace soundtool
