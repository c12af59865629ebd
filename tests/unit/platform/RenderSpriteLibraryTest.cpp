/*
 * Checks how sprites are found by name from PNG files and the JSON beside them. Each test writes
 * its own files into a temporary directory and then asks the library, which was built before those
 * files existed and so has to read them on demand. One image can be a single sprite or an atlas of
 * named ones, and a failed lookup gives an empty result and a log line.
 */
#include "platform/render/NullRenderBackend.h"
#include "platform/render/SpriteLibrary.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

void WritePng(const std::filesystem::path& file, int w, int h)
{
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF336699);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
}

// Creates no folders, so a WritePng into the same folder has to come first.
void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

class SpriteLibraryTest : public ::testing::Test {
protected:
    testing_support::TempDir assets;
    engine::NullRenderBackend backend;
    // Declared last because it is built from the two members above; it is also destroyed before
    // them.
    engine::SpriteLibrary library{backend, assets.Path()};
};

TEST_F(SpriteLibraryTest, ImageFileWithSidecarMetrics)
{
    WritePng(assets / "UI/panel.png", 60, 40);
    WriteText(assets / "UI/panel.json", R"({"pivot": [0, 1], "pixelsPerUnit": 20, "border": [4, 5, 6, 7]})");
    WritePng(assets / "UI/plain.png", 10, 10);
    auto panel = library.Get("UI/panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->rect.w, 60);
    // 60 pixels at 20 pixels per unit are 3 units.
    EXPECT_FLOAT_EQ(panel->worldWidth(), 3.0f);
    EXPECT_FLOAT_EQ(panel->pivotX, 0.0f);
    EXPECT_FLOAT_EQ(panel->pivotY, 1.0f);
    EXPECT_EQ(panel->borderBottom, 5);
    EXPECT_TRUE(panel->sliced());
    // Without a JSON file the pivot is the middle and there are no borders.
    auto plain = library.Get("UI/plain");
    EXPECT_FLOAT_EQ(plain->pivotX, 0.5f);
    EXPECT_FALSE(plain->sliced());
    EXPECT_EQ(library.Get("UI/panel"), panel) << "cached";
}

TEST_F(SpriteLibraryTest, AtlasEntriesShareOneTextureInSheetOrder)
{
    WritePng(assets / "Ninja/Sheet.png", 64, 32);
    // run_1 is listed before run_0 on purpose, so that sheet order and name order differ in the
    // check on frames below.
    WriteText(assets / "Ninja/Sheet.json", R"({"pixelsPerUnit": 32, "sprites": [
        {"name": "run_1", "rect": [32, 0, 32, 32], "pivot": [0.5, 0]},
        {"name": "run_0", "rect": [0, 0, 32, 32]}]})");
    auto a = library.Get("Ninja/Sheet/run_0");
    auto b = library.Get("Ninja/Sheet/run_1");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->texture, b->texture);
    EXPECT_EQ(library.textureCount(), 1u);
    EXPECT_EQ(b->rect.x, 32);
    EXPECT_FLOAT_EQ(b->pivotY, 0.0f);
    EXPECT_FLOAT_EQ(a->worldWidth(), 1.0f);
    const auto& frames = library.GetAtlas("Ninja/Sheet");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->name, "run_1");
}

TEST_F(SpriteLibraryTest, MissingAndBrokenSpritesAreReportedOnceAndReadAsNothing)
{
    WritePng(assets / "Bad/Sheet.png", 8, 8);
    // This JSON parses but its entry has no rect, while Junk.json does not parse at all: two
    // failures with different messages.
    WriteText(assets / "Bad/Sheet.json", R"({"sprites": [{"name": "x"}]})");
    WriteText(assets / "Bad/Junk.json", "{not json");
    testing_support::LogCapture log;
    EXPECT_FALSE(library.Get("Nowhere/none"));
    // The repeated lookup fails again but adds no second log line.
    EXPECT_FALSE(library.Get("Nowhere/none"));
    EXPECT_EQ(log.Count("[SpriteLibrary] no sprite at \"Nowhere/none\""), 1);
    EXPECT_FALSE(library.Get("Bad/Sheet/x"));
    EXPECT_TRUE(log.AnyContaining("bad atlas Bad/Sheet"));
    EXPECT_FALSE(library.Get("Bad/Junk/x"));
    EXPECT_TRUE(log.AnyContaining("is not a JSON object"));
}

} // namespace
