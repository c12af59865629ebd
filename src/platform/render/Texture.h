#pragma once

#include <SDL.h>

namespace engine {

// An image the renderer can draw. Under the null backend there is no GPU or surface copy, only
// the size, so layout and sprite metrics stay the same whether or not anything is drawn.
class Texture {
public:
    // pixels: a copy of the image kept beside the texture (owned), for renderers that resample
    // on the CPU; may be null.
    Texture(SDL_Texture* texture, int width, int height, SDL_Surface* pixels = nullptr)
        : texture_(texture), pixels_(pixels), width_(width), height_(height) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* sdl() const { return texture_; }
    SDL_Surface* pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    SDL_Texture* texture_;
    SDL_Surface* pixels_;
    int width_;
    int height_;
};

} // namespace engine
