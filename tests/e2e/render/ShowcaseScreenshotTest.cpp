/*
 * Has the program draw a scene headless into a PNG and judges the picture by its size and pixels,
 * or the run by its exit code and messages when the picture cannot be written. Picture turns the
 * file into one fixed pixel layout, which its pixel and row checks rely on. Nothing is compared
 * with a stored image.
 */
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>

using testing_support::QuorBinary;
using testing_support::RunProgram;

namespace {

// Owns its surface and frees it at the end, so it must not be copied. The surface stays null when
// the file cannot be loaded or converted; check it before reading pixels.
struct Picture {
    SDL_Surface* surface = nullptr;
    explicit Picture(const std::string& file)
    {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            // Whatever format the PNG has, this gives four bytes a pixel, as At expects.
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture()
    {
        if (surface)
            SDL_FreeSurface(surface);
    }
    Uint32 At(int x, int y) const
    {
        // The pitch is the length of a row in bytes and may include padding, so the step is pitch
        // / 4 and not the width. With a pitch of 2160, pixel (2, 1) is at index 542. The mask
        // drops alpha, leaving 0xRRGGBB.
        return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
    }
    // Distinct colours and bright pixels in a band of rows: text shows as many of both.
    std::pair<std::size_t, int> Band(int top, int bottom) const
    {
        std::set<Uint32> colours;
        int bright = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < surface->w; ++x) {
                const Uint32 c = At(x, y);
                colours.insert(c);
                // Only red and green are tested, so yellow counts as well as white: 0xFFCC00
                // passes with 255 and 204, 0xFF8000 does not with 128.
                bright += ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200;
            }
        return {colours.size(), bright};
    }
};

// The acceptance run: the showcase drawn headless to a PNG, every line of it readable.
TEST(ShowcaseScreenshot, HeadlessRunWritesTheShowcase)
{
    testing_support::TempDir dir;
    const auto file = (dir / "out.png").string();
    auto run = RunProgram(QuorBinary(), {"--headless", "--scene", "UIShowcase", "--frames", "120", "--screenshot", file,
                                         "--data-dir", (dir / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Picture picture(file);
    ASSERT_TRUE(picture.surface);
    EXPECT_EQ(picture.surface->w, 540);
    EXPECT_EQ(picture.surface->h, 960);
    // The language panel spans rows 130..480 on a 960-row frame; the Chinese and Korean lines
    // are its last three (rows 335..465). Each must carry text, not just the panel's fill.
    for (auto [top, bottom] : {std::pair{150, 180}, std::pair{335, 370}, std::pair{380, 415}, std::pair{430, 465}}) {
        const auto [colours, bright] = picture.Band(top, bottom);
        // A flat fill would give a single colour.
        EXPECT_GT(colours, 40u) << "rows " << top << ".." << bottom;
        EXPECT_GT(bright, 150) << "rows " << top << ".." << bottom;
    }
}

TEST(ShowcaseScreenshot, WindowSizeSetsTheHeadlessFrame)
{
    testing_support::TempDir dir;
    const auto file = (dir / "small.png").string();
    auto run = RunProgram(QuorBinary(), {"--headless", "--scene", "UIShowcase", "--frames", "3", "--window", "270x480",
                                         "--screenshot", file, "--data-dir", (dir / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Picture picture(file);
    ASSERT_TRUE(picture.surface);
    EXPECT_EQ(picture.surface->w, 270);
    EXPECT_EQ(picture.surface->h, 480);
}

TEST(ShowcaseScreenshot, AScreenshotThatCannotBeWrittenFailsTheRun)
{
    testing_support::TempDir dir;
    // The parent folder is never created, so the file cannot be opened for writing.
    const auto file = (dir / "no-such-folder" / "out.png").string();
    auto run = RunProgram(QuorBinary(), {"--headless", "--scene", "UIShowcase", "--frames", "3", "--screenshot", file,
                                         "--data-dir", (dir / "data").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("could not write the screenshot"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"frames\":3"), std::string::npos) << "the summary is still printed";
}

} // namespace
