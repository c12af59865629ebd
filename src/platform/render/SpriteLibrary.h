#pragma once

#include "platform/render/RenderBackend.h"
#include "platform/render/Sprite.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct ImageLibrary;

// Loads sprites by resource path without extension and keeps them for the life of the library.
//
// "UI/button"        → UI/button.png, the whole image; an optional UI/button.json beside it sets
//                      {"pivot": [x, y], "pixelsPerUnit": n, "border": [left, bottom, right, top]}.
// "Ninja/Sheet/run_0" → entry "run_0" of the atlas Ninja/Sheet.json, whose "sprites" array names
//                      rectangles of Ninja/Sheet.png (or of the file its "image" member names):
//                      {"name", "rect": [x, y, w, h], "pivot", "border"}; "pixelsPerUnit" may be
//                      given for the whole sheet or per entry.
class SpriteLibrary {
public:
    SpriteLibrary(RenderBackend& backend, std::filesystem::path assetsRoot);
    ~SpriteLibrary();

    // nullptr when nothing answers to the path (logged once per path).
    std::shared_ptr<const Sprite> Get(const std::string& path);
    // Every sprite of an atlas in the order the sheet lists them (animation frames); empty if the
    // path is no atlas.
    const std::vector<std::shared_ptr<const Sprite>>& GetAtlas(const std::string& atlasPath);

    const std::filesystem::path& assetsRoot() const { return root_; }
    std::size_t textureCount() const { return textures_.size(); }

private:
    std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file);
    // The image library, opened with the first picture decoded; null, with `error` set, when
    // it cannot be (the reason is kept, so that it is looked for once).
    const ImageLibrary* Images(std::string* error);
    std::shared_ptr<const Sprite> LoadImageSprite(const std::string& path);
    std::vector<std::shared_ptr<const Sprite>> LoadAtlas(const std::string& atlasPath);

    RenderBackend& backend_;
    std::filesystem::path root_;
    std::unique_ptr<const ImageLibrary> images_;
    std::optional<std::string> imagesError_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites_; // misses kept as nullptr
    std::unordered_map<std::string, std::vector<std::shared_ptr<const Sprite>>> atlases_;
};

} // namespace engine
