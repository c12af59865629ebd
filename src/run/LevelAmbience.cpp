/*
 * Loads an ambience from a JSON asset into a cache keyed by path and hands out plain pointers into
 * it. Errors while reading, such as a colour with the wrong number of entries, are thrown inside
 * and caught in Load, which logs them and returns null.
 */
#include "run/LevelAmbience.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/Audio.h"

#include <nlohmann/json.hpp>

namespace {

engine::Color ColorFrom(const nlohmann::json& asset, const char* name)
{
    auto it = asset.find(name);
    if (it == asset.end())
        return engine::Color::white();
    const auto rgba = it->get<std::vector<float>>();
    if (rgba.size() != 3 && rgba.size() != 4)
        throw std::runtime_error(std::string(name) + " needs three or four numbers");
    return {rgba[0], rgba[1], rgba[2], rgba.size() == 4 ? rgba[3] : 1.0f};
}

} // namespace

const LevelAmbience* LevelAmbience::Load(const std::string& path)
{
    if (path.empty() || !engine::Engine::HasCurrent())
        return nullptr;
    engine::Engine& e = engine::Engine::Current();
    auto& loaded = e.resources().Cache<LevelAmbience>();
    if (auto it = loaded.find(path); it != loaded.end())
        return it->second.get();
    try {
        auto asset = e.resources().LoadJson(path);
        if (!asset) {
            engine::Log::Error("[LevelAmbience] " + path + ": no such asset");
            return nullptr;
        }
        auto ambience = std::make_shared<LevelAmbience>();
        // A track that yields no clip is left out, and the ambience is still made from the others.
        for (const auto& track : asset->value("musicTracks", std::vector<std::string>{}))
            if (auto clip = e.Get<engine::Audio>().LoadClip(track))
                ambience->musicTracks.push_back(std::move(clip));
        ambience->ambientBackgroundColor = ColorFrom(*asset, "ambientBackgroundColor");
        ambience->blossomColor = ColorFrom(*asset, "blossomColor");
        // The cache owns the ambience, so the pointer lasts as long as its entry. Failed loads are
        // not entered, and the next call tries them again.
        return loaded.emplace(path, std::move(ambience)).first->second.get();
    } catch (const std::exception& error) {
        engine::Log::Error("[LevelAmbience] " + path + ": " + error.what());
        return nullptr;
    }
}
