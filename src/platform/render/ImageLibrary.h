#pragma once

#include <SDL_image.h>

#include <memory>
#include <string>

namespace engine {

// The SDL2_image functions the renderer calls. On the desktop the library is opened with the
// first image decoded or written, not linked: a run that draws no pixels reads only the sizes in
// the PNG headers and never loads it, nor the image codec libraries behind it. The browser build
// has it linked in.
struct ImageLibrary {
    // Null, with `error` set, when the library or a function of it cannot be found.
    static std::unique_ptr<const ImageLibrary> Open(std::string* error);

    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;
};

} // namespace engine
