#pragma once

#include <SDL.h>

#include <memory>

namespace engine {

// An image the renderer can draw. Under the null backend there is no GPU or surface copy, only
// the size, so layout and sprite metrics stay the same whether or not anything is drawn.
class Texture {
public:
    // pixels: a copy of the image kept beside the texture (owned), for renderers that resample
    // on the CPU; may be null.
    // owner: alive while the renderer that made the texture is; SDL frees a renderer's textures
    // with it, so a texture outliving its renderer (a sprite still held somewhere after the
    // backend changed) reads as empty instead of dangling.
    Texture(SDL_Texture* texture, int width, int height, SDL_Surface* pixels = nullptr,
            std::weak_ptr<const void> owner = {})
        : texture_(texture), pixels_(pixels), owner_(std::move(owner)), width_(width), height_(height)
    {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* sdl() const { return owner_.expired() ? nullptr : texture_; }
    SDL_Surface* pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    SDL_Texture* texture_;
    SDL_Surface* pixels_;
    std::weak_ptr<const void> owner_;
    int width_;
    int height_;
};

} // namespace engine
