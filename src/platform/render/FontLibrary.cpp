/*
 * Finds font files by family name, opens them per weight and pixel size, and caches faces, glyph
 * metrics and glyph pictures. Primary and FaceFor both go through Open, which asks FindFile on a
 * cache miss; the face they return is then passed to Glyph or GlyphSurface. Glyph caches are keyed
 * by the face's address, which works because faces are kept until the library is destroyed.
 * Callers must therefore not use a face or a surface after that.
 */
#include "platform/render/FontLibrary.h"

#include "platform/Log.h"

#include <algorithm>

namespace engine {

std::vector<std::filesystem::path> FontLibrary::DefaultSearchDirs(const std::filesystem::path& assetsRoot)
{
    return {assetsRoot / "Fonts", "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy",
            "/usr/share/fonts/truetype", "/usr/share/fonts"};
}

FontLibrary::FontLibrary(std::vector<std::filesystem::path> searchDirs, std::vector<std::string> fallbacks)
    : dirs_(std::move(searchDirs)), fallbacks_(std::move(fallbacks))
{
    // A failed start is not fatal: Open then finds no font and returns null for every request.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_)
        Log::Error(std::string("[FontLibrary] cannot start the font renderer: ") + TTF_GetError());
}

FontLibrary::~FontLibrary()
{
    // FontFace does not close its font itself, so surfaces and fonts are released by hand here,
    // before TTF_Quit shuts down the library they came from.
    for (auto& [face, glyphs] : glyphs_)
        for (auto& [ch, glyph] : glyphs)
            if (glyph.surface)
                SDL_FreeSurface(glyph.surface);
    for (auto& [key, face] : faces_)
        if (face)
            TTF_CloseFont(face->font);
    if (ttfReady_)
        TTF_Quit();
}

std::optional<FontLibrary::FileFace> FontLibrary::FindFile(std::string_view family, bool bold)
{
    static constexpr const char* kExtensions[] = {".ttf", ".ttc", ".otf"};
    const auto find = [&](const std::string& name) -> std::optional<std::filesystem::path> {
        // Folders take precedence over extensions: an .otf in an earlier folder wins over a .ttf
        // in a later one.
        for (const auto& dir : dirs_)
            for (const char* ext : kExtensions) {
                // With an error code, a folder that is absent or unreadable counts as a miss
                // instead of throwing.
                std::error_code ec;
                auto file = dir / (name + ext);
                if (std::filesystem::is_regular_file(file, ec))
                    return file;
            }
        return std::nullopt;
    };
    // A real bold file is preferred; failing that, the regular file is returned with a request to
    // embolden it.
    if (bold)
        if (auto file = find(std::string(family) + "-Bold"))
            return FileFace{*file, false};
    if (auto file = find(std::string(family)))
        return FileFace{*file, bold};
    return std::nullopt;
}

const FontFace* FontLibrary::Open(std::string_view family, bool bold, int pixelSize)
{
    // Clamping before the key is built lets sizes 0 and -3 share the entry for 1, and 600 the one
    // for 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_tuple(std::string(family), bold, pixelSize);
    if (auto it = faces_.find(key); it != faces_.end())
        return it->second.get();
    std::unique_ptr<FontFace> face;
    auto file = ttfReady_ ? FindFile(family, bold) : std::nullopt;
    if (file) {
        if (TTF_Font* font = TTF_OpenFont(file->file.c_str(), pixelSize)) {
            if (file->syntheticBold)
                TTF_SetFontStyle(font, TTF_STYLE_BOLD);
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            face = std::make_unique<FontFace>(
                FontFace{font, TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)});
        } else {
            Log::Error("[FontLibrary] cannot open " + file->file.string() + ": " + TTF_GetError());
        }
    }
    // The warning appears once per family, whatever sizes and weights are asked for.
    if (!file && std::find(missing_.begin(), missing_.end(), family) == missing_.end()) {
        missing_.emplace_back(family);
        Log::Warning("[FontLibrary] no font file for \"" + std::string(family) + "\"");
    }
    // Failures are stored as null too, so the disk is searched once per key, and a font file added
    // later is not noticed for that key.
    return faces_.emplace(std::move(key), std::move(face)).first->second.get();
}

const FontFace* FontLibrary::Primary(std::string_view family, bool bold, int pixelSize)
{
    if (const FontFace* face = Open(family, bold, pixelSize))
        return face;
    for (const auto& fallback : fallbacks_)
        if (const FontFace* face = Open(fallback, bold, pixelSize))
            return face;
    return nullptr;
}

const FontFace* FontLibrary::FaceFor(std::string_view family, bool bold, int pixelSize, char32_t ch)
{
    const auto provides = [&](const FontFace* face) {
        auto& known = provides_[face];
        auto it = known.find(ch);
        // The answer is remembered per face and character. Code points from 0x10000 up are
        // answered with false without asking the font.
        if (it == known.end())
            it = known.emplace(ch, ch < 0x10000 ? TTF_GlyphIsProvided32(face->font, Uint32(ch)) != 0 : false).first;
        return it->second;
    };
    const FontFace* first = Open(family, bold, pixelSize);
    // ASCII stays with the family's own face without a lookup.
    if (first && (ch < 0x80 || provides(first)))
        return first;
    for (const auto& fallback : fallbacks_)
        if (const FontFace* face = Open(fallback, bold, pixelSize); face && provides(face))
            return face;
    // When no face claims the character, the family's face is used anyway, or else the first
    // fallback that opens.
    return first ? first : Primary(family, bold, pixelSize);
}

const GlyphInfo& FontLibrary::Glyph(const FontFace& face, char32_t ch)
{
    auto& glyphs = glyphs_[&face];
    auto it = glyphs.find(ch);
    if (it != glyphs.end())
        return it->second;
    GlyphInfo info;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // If the metrics cannot be read, a glyph with zero advance is cached, so it takes up no width.
    if (TTF_GlyphMetrics32(face.font, Uint32(ch), &minX, &maxX, &minY, &maxY, &advance) == 0) {
        info.minX = minX;
        info.advance = advance;
    }
    return glyphs.emplace(ch, info).first->second;
}

SDL_Surface* FontLibrary::GlyphSurface(const FontFace& face, char32_t ch)
{
    // Glyph creates the entry if needed. The map's own object is not const, so the cast may write
    // to it, and references to it survive rehashing.
    GlyphInfo& info = const_cast<GlyphInfo&>(Glyph(face, ch));
    // Spaces and control characters get no picture. A failed rendering leaves the surface null, so
    // the next call tries again.
    if (!info.surface && ch > U' ') {
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face.font, Uint32(ch), SDL_Color{255, 255, 255, 255});
        if (rendered) {
            info.surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(rendered);
            ++rasterized_;
        }
    }
    return info.surface;
}

} // namespace engine
