#pragma once

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The game's level sets beside a small fixture scene, so the program's runs need none of the
// game's scenes; each test has its own data folder.
class FixtureSceneProgram : public testing::Test {
protected:
    FixtureSceneProgram()
    {
        const std::filesystem::path source = QUOR_SOURCE_DIR;
        std::filesystem::copy(source / "assets/LevelSets", assets.Path() / "LevelSets");
        std::filesystem::create_directory(assets.Path() / "Scenes");
        std::filesystem::copy(source / "tests/fixtures/assets/Scenes/Second.json",
                              assets.Path() / "Scenes/Second.json");
    }

    std::vector<std::string> Args(std::vector<std::string> more) const
    {
        std::vector<std::string> args{"--headless", "--assets",   assets.Path().string(), "--scene",
                                      "Second",     "--data-dir", data.Path().string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    TempDir assets;
    TempDir data;
};

} // namespace testing_support
