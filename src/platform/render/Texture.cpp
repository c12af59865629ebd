/*
 * Destroys the SDL texture only while its renderer lives, since SDL has otherwise freed it
 * already; the pixel copy is freed either way.
 */
#include "platform/render/Texture.h"

namespace engine {

Texture::~Texture()
{
    if (SDL_Texture* texture = sdl())
        SDL_DestroyTexture(texture);
    if (pixels_)
        SDL_FreeSurface(pixels_);
}

} // namespace engine
