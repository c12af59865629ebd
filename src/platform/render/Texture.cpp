#include "platform/render/Texture.h"

namespace engine {

Texture::~Texture()
{
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (pixels_)
        SDL_FreeSurface(pixels_);
}

} // namespace engine
