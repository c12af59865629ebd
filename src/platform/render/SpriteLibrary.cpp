/*
 * Resolves resource paths to sprites, reading images and JSON below the assets root on first
 * request. Get tries the path as an image file first and then as an entry of the atlas named by
 * its parent path. Both routes go through LoadTexture, so all sprites of one sheet share a
 * texture. Textures, sprites and atlases each have a cache that also keeps failures, so a path
 * that failed once is not read again.
 */
#include "platform/render/SpriteLibrary.h"

#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/render/ImageLibrary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <optional>

namespace engine {

namespace {

using nlohmann::json;

// A missing file returns nullopt without a log entry, because sidecars are optional and Get probes
// for atlases that may not exist. Only a file that was read but holds no JSON object is reported.
std::optional<json> ReadJsonFile(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    auto text = FileIO::ReadFile(file);
    if (!text)
        return std::nullopt;
    // With exceptions turned off, malformed text yields a discarded value, which the next test
    // catches.
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("[SpriteLibrary] " + file.string() + " is not a JSON object");
        return std::nullopt;
    }
    return doc;
}

// Reads the members a sprite entry or an image sidecar may carry, leaving the rest untouched.
void ReadSpriteMetrics(const json& j, Sprite& sprite)
{
    // worldWidth and worldHeight divide by this value, so zero and negative numbers are ignored
    // and the earlier value stays.
    if (auto it = j.find("pixelsPerUnit"); it != j.end() && it->is_number() && it->get<float>() > 0)
        sprite.pixelsPerUnit = it->get<float>();
    if (auto it = j.find("pivot"); it != j.end() && it->is_array() && it->size() == 2) {
        sprite.pivotX = (*it)[0].get<float>();
        sprite.pivotY = (*it)[1].get<float>();
    }
    if (auto it = j.find("border"); it != j.end() && it->is_array() && it->size() == 4) {
        sprite.borderLeft = (*it)[0].get<int>();
        sprite.borderBottom = (*it)[1].get<int>();
        sprite.borderRight = (*it)[2].get<int>();
        sprite.borderTop = (*it)[3].get<int>();
    }
}

// "Ninja/Sheet/run_0" gives "Ninja/Sheet". A path without a slash gives an empty string, which
// LoadAtlas answers with an empty list.
std::string ParentOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string LeafOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A PNG's size from its header (the IHDR chunk right after the signature), without decoding it.
std::optional<SDL_Point> PngSize(const std::string& file)
{
    // These 24 bytes are the signature (8), the chunk's length (4) and type (4), then width (4)
    // and height (4), hence the offsets 12, 16 and 20 below.
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()))
        return std::nullopt;
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // The bytes 00 00 01 2C give 256 + 44 = 300. A set top bit makes the result negative, which
    // the size check below rejects along with zero.
    const auto bigEndian = [&](int at) {
        return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 | int(head[at + 3]);
    };
    const int w = bigEndian(16), h = bigEndian(20);
    if (w <= 0 || h <= 0)
        return std::nullopt;
    return SDL_Point{w, h};
}

} // namespace

SpriteLibrary::SpriteLibrary(RenderBackend& backend, std::filesystem::path assetsRoot)
    : backend_(backend), root_(std::move(assetsRoot))
{}

// Defined here, where ImageLibrary is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
SpriteLibrary::~SpriteLibrary() = default;

std::shared_ptr<Texture> SpriteLibrary::LoadTexture(const std::filesystem::path& file)
{
    // Normalising makes spellings such as "UI/./a.png" and "UI/a.png" share one cache entry.
    const std::string key = file.lexically_normal().string();
    if (auto it = textures_.find(key); it != textures_.end())
        return it->second;
    std::shared_ptr<Texture> texture;
    // A backend that draws no pixels keeps only a texture's size: the header has it.
    if (!backend_.drawsPixels()) {
        // If the header gives no size, control falls through to the full decode below.
        if (const auto size = PngSize(key)) {
            texture = std::make_shared<Texture>(nullptr, size->x, size->y);
            textures_[key] = texture;
            return texture;
        }
    }
    std::string error;
    const ImageLibrary* images = Images(&error);
    if (SDL_Surface* surface = images ? images->Load(key.c_str()) : nullptr) {
        texture = backend_.CreateTexture(surface);
        SDL_FreeSurface(surface);
    } else {
        Log::Error("[SpriteLibrary] cannot read " + key + ": " + (images ? IMG_GetError() : error));
    }
    // A null texture is stored as well, so an unreadable image is decoded and logged once.
    textures_[key] = texture;
    return texture;
}

const ImageLibrary* SpriteLibrary::Images(std::string* error)
{
    // The emplace does two jobs: it gives Open a string for its reason and marks the attempt as
    // made, so a failed open is not repeated.
    if (!images_ && !imagesError_)
        images_ = ImageLibrary::Open(&imagesError_.emplace());
    if (images_)
        return images_.get();
    *error = *imagesError_;
    return nullptr;
}

std::shared_ptr<const Sprite> SpriteLibrary::Get(const std::string& path)
{
    if (auto it = sprites_.find(path); it != sprites_.end())
        return it->second;
    std::shared_ptr<const Sprite> sprite = LoadImageSprite(path);
    if (!sprite) {
        // The loop runs to the end, so of several entries with the same name the last one wins.
        // GetAtlas also remembers a parent that is no atlas, as an empty list.
        for (const auto& entry : GetAtlas(ParentOf(path)))
            if (entry->name == LeafOf(path))
                sprite = entry;
    }
    if (!sprite)
        Log::Error("[SpriteLibrary] no sprite at \"" + path + "\"");
    sprites_[path] = sprite;
    return sprite;
}

std::shared_ptr<const Sprite> SpriteLibrary::LoadImageSprite(const std::string& path)
{
    const auto file = root_ / (path + ".png");
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(file, ec))
        return nullptr;
    auto texture = LoadTexture(file);
    if (!texture)
        return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = LeafOf(path);
    sprite->texture = texture;
    sprite->rect = {0, 0, texture->width(), texture->height()};
    // A JSON file with "sprites" is the atlas sheet for this image and not its sidecar, so its
    // metrics are not applied to the whole picture.
    if (auto sidecar = ReadJsonFile(root_ / (path + ".json")); sidecar && !sidecar->contains("sprites"))
        ReadSpriteMetrics(*sidecar, *sprite);
    return sprite;
}

// The returned reference stays valid while the library lives: entries are not erased, and an
// unordered_map does not move its elements when it grows.
const std::vector<std::shared_ptr<const Sprite>>& SpriteLibrary::GetAtlas(const std::string& atlasPath)
{
    auto it = atlases_.find(atlasPath);
    if (it == atlases_.end())
        it = atlases_.emplace(atlasPath, LoadAtlas(atlasPath)).first;
    return it->second;
}

std::vector<std::shared_ptr<const Sprite>> SpriteLibrary::LoadAtlas(const std::string& atlasPath)
{
    std::vector<std::shared_ptr<const Sprite>> result;
    if (atlasPath.empty())
        return result;
    auto sheet = ReadJsonFile(root_ / (atlasPath + ".json"));
    if (!sheet || !sheet->contains("sprites") || !(*sheet)["sprites"].is_array())
        return result;
    std::string image = atlasPath;
    // The name is relative to the sheet's own folder and has no extension: "Hero" in
    // Ninja/Sheet.json means Ninja/Hero.png.
    if (auto it = sheet->find("image"); it != sheet->end() && it->is_string())
        image =
            ParentOf(atlasPath).empty() ? it->get<std::string>() : ParentOf(atlasPath) + "/" + it->get<std::string>();
    auto texture = LoadTexture(root_ / (image + ".png"));
    if (!texture)
        return result;
    // Each entry starts as a copy of the sheet's metrics and then overrides what it states itself.
    Sprite defaults;
    ReadSpriteMetrics(*sheet, defaults);
    try {
        for (const auto& entry : (*sheet)["sprites"]) {
            auto sprite = std::make_shared<Sprite>(defaults);
            sprite->name = entry.at("name").get<std::string>();
            sprite->texture = texture;
            const auto& r = entry.at("rect");
            sprite->rect = {r.at(0).get<int>(), r.at(1).get<int>(), r.at(2).get<int>(), r.at(3).get<int>()};
            ReadSpriteMetrics(entry, *sprite);
            result.push_back(std::move(sprite));
        }
    } catch (const json::exception& e) {
        Log::Error("[SpriteLibrary] bad atlas " + atlasPath + ": " + e.what());
        // One bad entry empties the whole atlas, so callers don't get an animation with frames
        // missing.
        result.clear();
    }
    return result;
}

} // namespace engine
