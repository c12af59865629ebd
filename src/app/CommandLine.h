#pragma once

#include "platform/Log.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the program was asked to do.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool autoplay = false;
    std::string botSkill = "default"; // how well the autoplay bot plays: default or novice
    bool dev = false;
    bool notifications = false;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::filesystem::path script;
    std::filesystem::path record;
    std::filesystem::path screenshot;
    std::optional<std::uint32_t> seed;
    std::optional<std::uint64_t> frames;
    std::optional<double> fixedDt;
    std::string scene;
    std::string mode;     // "endless" or "level"
    std::string levelSet; // with --mode level:SET:N
    int levelNumber = 0;
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<engine::LogLevel> logLevel;
};

// Parses argv; on a bad argument returns false with a message naming it.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
std::string UsageText();
