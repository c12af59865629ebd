/*
 * Resolves a sprite reference through the current engine's sprite library on first use, and stores
 * it in JSON as its path.
 */
#include "platform/render/SpriteRef.h"

#include "platform/Engine.h"
#include "platform/render/RenderSystem.h"

#include <nlohmann/json.hpp>

namespace engine {

const std::shared_ptr<const Sprite>& SpriteRef::shared() const
{
    // Without a current engine nothing is marked resolved, so a later call tries again.
    if (!resolved_ && Engine::HasCurrent()) {
        resolved_ = true;
        if (!path_.empty())
            sprite_ = Engine::Current().Get<RenderSystem>().sprites().Get(path_);
    }
    return sprite_;
}

const Sprite* SpriteRef::get() const { return shared().get(); }

void to_json(nlohmann::json& j, const SpriteRef& s) { j = s.path(); }

void from_json(const nlohmann::json& j, SpriteRef& s)
{
    s = SpriteRef(j.is_string() ? j.get<std::string>() : std::string());
}

} // namespace engine
