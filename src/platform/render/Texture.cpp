#include "platform/render/Texture.h"

namespace engine {

Texture::~Texture()
{
    if (texture_)
        SDL_DestroyTexture(texture_);
}

} // namespace engine
