#pragma once

#include "platform/render/FontLibrary.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/TextLayout.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

struct TextStyle {
    std::string font = "DejaVuSans";
    float size = 32; // text units; the caller's pixel scale turns them to pixels
    SDL_Color color{255, 255, 255, 255};
    bool bold = false;
    bool rich = false; // <b>, <color>, <size> tags are markup, not text
    float lineSpacing = 1;
    TextAlignment alignment = TextAlignment::UpperLeft;
};

// Draws text through cached blocks: a string in a style, laid out and composed from cached glyph
// pictures into one texture, reused for as long as it keeps being drawn. A label that does not
// change costs one blit a frame; fading it (alpha) does not compose it again.
class TextRenderer {
public:
    struct Block {
        TextLayout layout;
        std::unique_ptr<Texture> texture; // null under the null backend or for empty text
        int lastUsedFrame = 0;
    };

    TextRenderer(FontLibrary& fonts, RenderBackend& backend) : fonts_(fonts), backend_(backend) {}

    // wrapWidth in pixels (0: no wrapping).
    const Block& Get(std::string_view text, const TextStyle& style, float pixelScale, float wrapWidth);
    // The block's size in pixels.
    SDL_FPoint Measure(std::string_view text, const TextStyle& style, float pixelScale, float wrapWidth);
    // Draws the text aligned inside rect (pixels), wrapped to its width when wrap is set.
    // target: where to draw (the backend when null; a world canvas passes its sorted list).
    void Draw(std::string_view text, const TextStyle& style, float pixelScale, const SDL_FRect& rect, bool wrap,
              float alpha = 1, RenderBackend* target = nullptr);

    // Called once a frame after drawing: forgets blocks nobody drew for a while.
    void EndFrame();

    std::size_t cachedBlocks() const { return blocks_.size(); }
    std::size_t compositions() const { return compositions_; }
    FontLibrary& fonts() { return fonts_; }

private:
    std::unique_ptr<Texture> Compose(const TextLayout& layout);

    FontLibrary& fonts_;
    RenderBackend& backend_;
    std::unordered_map<std::string, Block> blocks_;
    int frame_ = 0;
    std::size_t compositions_ = 0;
};

} // namespace engine
