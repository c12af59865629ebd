#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

// One font file opened at one pixel size and weight.
struct FontFace {
    TTF_Font* font = nullptr;
    int ascent = 0;
    int descent = 0; // positive: pixels below the baseline
    int lineSkip = 0;
};

// A glyph's metrics, and its picture once something asked to draw it: white with coverage in
// alpha, so one picture serves every colour.
struct GlyphInfo {
    int minX = 0;
    int advance = 0;
    SDL_Surface* surface = nullptr; // owned by the library; rasterized on first draw
};

// Finds and opens the game's fonts and caches every glyph it has rasterized. A family is a font
// name ("DejaVuSans"); a code point the family lacks (Chinese, Korean) is taken from the fallback
// fonts, so a line mixing scripts renders. Fonts are looked for in the shipped fonts folder first,
// then at the system's font paths; nothing is ever fetched.
class FontLibrary {
public:
    // assets/Fonts, then the Debian font folders.
    static std::vector<std::filesystem::path> DefaultSearchDirs(const std::filesystem::path& assetsRoot);

    explicit FontLibrary(std::vector<std::filesystem::path> searchDirs,
                         std::vector<std::string> fallbacks = {"wqy-microhei", "DejaVuSans"});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The family's own face at that size, or the first fallback that exists; nullptr when no font
    // file at all can be found (logged once).
    const FontFace* Primary(std::string_view family, bool bold, int pixelSize);
    // The face that has a glyph for ch, trying the family and then the fallbacks.
    const FontFace* FaceFor(std::string_view family, bool bold, int pixelSize, char32_t ch);

    const GlyphInfo& Glyph(const FontFace& face, char32_t ch);
    // The glyph's picture, rasterized once and kept; nullptr for glyphs with nothing to draw.
    SDL_Surface* GlyphSurface(const FontFace& face, char32_t ch);

    std::size_t rasterizedGlyphs() const { return rasterized_; }

private:
    struct FileFace {
        std::filesystem::path file;
        bool syntheticBold = false;
    };
    std::optional<FileFace> FindFile(std::string_view family, bool bold);
    const FontFace* Open(std::string_view family, bool bold, int pixelSize);

    std::vector<std::filesystem::path> dirs_;
    std::vector<std::string> fallbacks_;
    bool ttfReady_ = false;
    std::map<std::tuple<std::string, bool, int>, std::unique_ptr<FontFace>, std::less<>> faces_; // misses: null
    std::unordered_map<const FontFace*, std::unordered_map<char32_t, GlyphInfo>> glyphs_;
    std::unordered_map<const FontFace*, std::unordered_map<char32_t, bool>> provides_;
    std::vector<std::string> missing_;
    std::size_t rasterized_ = 0;
};

} // namespace engine
