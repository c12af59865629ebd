/*
 * Fills the table of image functions, from linked-in addresses in the browser build and by name
 * from the shared library elsewhere, where one failed lookup gives null instead of a half-filled
 * table.
 */
#include "platform/render/ImageLibrary.h"

#ifndef __EMSCRIPTEN__
#include "platform/SharedLibrary.h"
#endif

namespace engine {

std::unique_ptr<const ImageLibrary> ImageLibrary::Open(std::string* error)
{
    auto image = std::make_unique<ImageLibrary>();
#ifdef __EMSCRIPTEN__
    (void)error;
    image->Load = &IMG_Load;
    image->SavePNG = &IMG_SavePNG;
#else
    const std::optional<SharedLibrary> library = SharedLibrary::Open("libSDL2_image-2.0.so.0", error);
    if (!library || !library->Find("IMG_Load", image->Load, error) ||
        !library->Find("IMG_SavePNG", image->SavePNG, error))
        return nullptr;
#endif
    return image;
}

} // namespace engine
