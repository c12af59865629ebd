/*
 * Builds the picture of a text once and then reuses it. Get looks a block up by a key made from
 * text and style; on a miss it parses the runs, lays them out and lets Compose paint the glyphs
 * into one texture. Measure and Draw both go through Get, which stamps the block with the current
 * frame. EndFrame advances that frame count and drops stale blocks, so a reference from Get must
 * not be kept across it.
 */
#include "platform/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kForgetAfterFrames = 120;
constexpr int kMaxTextureSide = 4096;

// The separators keep the end of the text from running into the font name. color.a is left out
// because Draw applies it, so a fading label keeps its block.
std::string BlockKey(std::string_view text, const TextStyle& s, float pixelScale, float wrapWidth)
{
    std::string key(text);
    key += '\x1f';
    key += s.font;
    key += '\x1f';
    for (float f : {s.size, s.lineSpacing, pixelScale, wrapWidth}) {
        key += std::to_string(f);
        key += ',';
    }
    for (int i : {int(s.color.r), int(s.color.g), int(s.color.b), int(s.bold), int(s.rich), int(s.alignment)}) {
        key += std::to_string(i);
        key += ',';
    }
    return key;
}

// Straight-alpha "over" of a white coverage glyph tinted with color onto an ARGB8888 surface.
void BlendGlyph(SDL_Surface* target, const SDL_Surface* glyph, int dx, int dy, SDL_Color color)
{
    // Clips the glyph to the surface: at dx = -3 drawing starts at column 0 with the glyph's
    // fourth column.
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(target->w, dx + glyph->w), y1 = std::min(target->h, dy + glyph->h);
    for (int y = y0; y < y1; ++y) {
        const auto* src = static_cast<const Uint32*>(glyph->pixels) + (y - dy) * (glyph->pitch / 4);
        auto* dst = static_cast<Uint32*>(target->pixels) + y * (target->pitch / 4);
        for (int x = x0; x < x1; ++x) {
            const Uint32 sa = ((src[x - dx] >> 24) * color.a + 127) / 255;
            if (sa == 0)
                continue;
            const Uint32 d = dst[x];
            const Uint32 da = d >> 24;
            // With sa = 128 over an opaque pixel, outA is 128 + 127 = 255, and white over black
            // mixes to 128. Since sa is above 0 here, outA is too and mix can divide by it.
            const Uint32 outA = sa + da * (255 - sa) / 255;
            const auto mix = [&](Uint32 s, Uint32 dc) { return (s * sa + dc * da * (255 - sa) / 255) / outA; };
            dst[x] = (outA << 24) | (mix(color.r, (d >> 16) & 0xFF) << 16) | (mix(color.g, (d >> 8) & 0xFF) << 8) |
                     mix(color.b, d & 0xFF);
        }
    }
}

} // namespace

const TextRenderer::Block& TextRenderer::Get(std::string_view text, const TextStyle& style, float pixelScale,
                                             float wrapWidth)
{
    std::string key = BlockKey(text, style, pixelScale, wrapWidth);
    auto it = blocks_.find(key);
    if (it == blocks_.end()) {
        TextRun base;
        base.bold = style.bold;
        base.size = style.size;
        // Composed opaque; the style's alpha comes in at Draw.
        base.color = {style.color.r, style.color.g, style.color.b, 255};
        auto runs = style.rich ? ParseRichText(text, base) : PlainTextRuns(text, base);
        Block block;
        block.layout =
            LayOutText(fonts_, runs, {style.font, pixelScale, wrapWidth, style.lineSpacing, style.alignment});
        // Without pixels the layout alone is kept, which is all Measure needs.
        if (backend_.drawsPixels())
            block.texture = Compose(block.layout);
        it = blocks_.emplace(std::move(key), std::move(block)).first;
    }
    it->second.lastUsedFrame = frame_;
    return it->second;
}

SDL_FPoint TextRenderer::Measure(std::string_view text, const TextStyle& style, float pixelScale, float wrapWidth)
{
    const Block& block = Get(text, style, pixelScale, wrapWidth);
    return {block.layout.width, block.layout.height};
}

std::unique_ptr<Texture> TextRenderer::Compose(const TextLayout& layout)
{
    // An empty width gives exactly 2, which the check below turns away. Text reaching past the
    // largest side is clipped by BlendGlyph.
    const int w = std::min(kMaxTextureSide, int(std::ceil(layout.width)) + 2);
    const int h = std::min(kMaxTextureSide, int(std::ceil(layout.height)) + 2);
    if (layout.glyphs.empty() || w <= 2 || h <= 2)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    for (const auto& g : layout.glyphs) {
        const SDL_Surface* picture = fonts_.GlyphSurface(*g.face, g.ch);
        if (!picture)
            continue;
        // A glyph reaching left of its pen position is shifted by its negative minX; a positive
        // minX adds nothing here.
        const int dx = int(std::lround(g.x)) + std::min(0, fonts_.Glyph(*g.face, g.ch).minX);
        const int dy = int(std::lround(g.baseline)) - g.face->ascent;
        BlendGlyph(surface, picture, dx, dy, g.color);
    }
    auto texture = backend_.CreateTexture(surface);
    SDL_FreeSurface(surface);
    ++compositions_;
    return texture;
}

void TextRenderer::Draw(std::string_view text, const TextStyle& style, float pixelScale, const SDL_FRect& rect,
                        bool wrap, float alpha, RenderBackend* target)
{
    // Unwrapped text passes 0 rather than the rectangle's width, so rectangles of different widths
    // share one block.
    const Block& block = Get(text, style, pixelScale, wrap ? rect.w : 0.0f);
    if (!block.texture)
        return;
    // Aligns by the layout's size, not the slightly larger texture: a 60 pixel block centred in
    // 100 starts 20 in.
    const float x = rect.x + (rect.w - block.layout.width) * HorizontalFraction(style.alignment);
    const float y = rect.y + (rect.h - block.layout.height) * VerticalFraction(style.alignment);
    const SDL_FRect dest{std::round(x), std::round(y), float(block.texture->width()), float(block.texture->height())};
    // The vertex colour is white because the glyphs are already tinted. Alpha 0.5 with color.a 200
    // gives 100.
    const Uint8 a = Uint8(std::clamp(alpha * style.color.a, 0.0f, 255.0f));
    (target ? *target : backend_)
        .DrawTexture(*block.texture, {0, 0, block.texture->width(), block.texture->height()},
                     {{{dest.x, dest.y},
                       {dest.x + dest.w, dest.y},
                       {dest.x + dest.w, dest.y + dest.h},
                       {dest.x, dest.y + dest.h}}},
                     {255, 255, 255, a});
}

void TextRenderer::EndFrame()
{
    ++frame_;
    // A block last used in frame 10 survives frame 130 and goes when the count reaches 131.
    std::erase_if(blocks_, [&](const auto& entry) { return frame_ - entry.second.lastUsedFrame > kForgetAfterFrames; });
}

} // namespace engine
