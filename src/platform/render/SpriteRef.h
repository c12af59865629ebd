#pragma once

#include "platform/render/Sprite.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace engine {

// A sprite as authored fields hold it: the resource path, resolved through the render subsystem's
// sprite library on first use. Setting a loaded sprite directly (animation frames) skips the path.
class SpriteRef {
public:
    SpriteRef() = default;
    SpriteRef(std::string path) : path_(std::move(path)) {}
    SpriteRef(std::shared_ptr<const Sprite> sprite) : sprite_(std::move(sprite)), resolved_(true) {}

    const std::string& path() const { return path_; }
    // The sprite, loaded on first call; nullptr for an empty or unknown path.
    const Sprite* get() const;
    const std::shared_ptr<const Sprite>& shared() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const SpriteRef& o) const { return path_ == o.path_ && get() == o.get(); }

private:
    std::string path_;
    mutable std::shared_ptr<const Sprite> sprite_;
    mutable bool resolved_ = false;
};

void to_json(nlohmann::json& j, const SpriteRef& s);
void from_json(const nlohmann::json& j, SpriteRef& s);

} // namespace engine
