#pragma once

#include "platform/ComponentRegistry.h"
#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Subsystem.h"
#include "platform/Time.h"
#include "platform/World.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class DataFolderLock;

struct EngineConfig {
    bool headless = true;
    std::filesystem::path assetsDir; // empty: $QUOR_ASSETS, else ./assets, else the installed ones
    std::filesystem::path dataDir;   // empty: $XDG_DATA_HOME/quor or ~/.local/share/quor
    double frameTime = 1.0 / 60.0;   // seconds per frame when stepping without a clock
    std::optional<std::uint32_t> seed;
    int targetFrameRate = 60;
    bool developmentBuild = false; // --dev: the developers' tools (the debug menu) are there
    bool lockDataDir = false;      // the game itself: one running program per data folder
};

// The engine: time, input, resources, preferences, scenes, the world of objects and the
// subsystems of the modules. One is current at a time (the program's, or a test's).
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    Resources& resources() { return *resources_; }
    Preferences& prefs() { return prefs_; }
    SceneManager& scenes() { return *scenes_; }
    World& world() { return *world_; }
    ComponentRegistry& components() { return registry_; }
    const std::filesystem::path& dataDir() const { return config_.dataDir; }
    const std::filesystem::path& assetsDir() const { return config_.assetsDir; }

    // The one instance of a module's subsystem, made on first use.
    template <typename T> T& Get()
    {
        auto it = subsystemIndex_.find(typeid(T));
        if (it != subsystemIndex_.end())
            return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        subsystemIndex_[typeid(T)] = owned.get();
        subsystems_.push_back(std::move(owned));
        return ref;
    }
    template <typename T> T* Find() const
    {
        auto it = subsystemIndex_.find(typeid(T));
        return it == subsystemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // One frame of `realSeconds` (the configured frame time when not given).
    void Step(std::optional<double> realSeconds = std::nullopt);
    void RunFrames(int frames);
    std::uint64_t physicsStepCount() const { return physicsSteps_; }
    bool inFrame() const { return inFrame_; }

    // Quitting: the program stops after the current frame; onQuit runs the game's quit handling.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    Event<> onQuit;

    // What the program prints as its one-line summary at exit; the game adds its counters.
    nlohmann::ordered_json& summary() { return *summary_; }

private:
    void RunFixedSteps();
    void RunPhase(FramePhase phase);

    EngineConfig config_;
    std::unique_ptr<DataFolderLock> dataFolderLock_; // let go last, after every save
    Engine* previous_ = nullptr;
    Time time_;
    Input input_;
    Preferences prefs_;
    ComponentRegistry registry_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<World> world_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::unordered_map<std::type_index, Subsystem*> subsystemIndex_;
    std::unique_ptr<nlohmann::ordered_json> summary_;
    std::uint64_t physicsSteps_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
};

// Short forms on the current engine, for game code.
GameObject& Instantiate(const GameObject& original, std::optional<Vector3> position = std::nullopt,
                        std::optional<Vector3> eulerAngles = std::nullopt, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Transform& parent);
// Loads the template at `path` and copies it; nullptr (logged) when there is none.
GameObject* Instantiate(std::string_view templatePath, std::optional<Vector3> position = std::nullopt,
                        std::optional<Vector3> eulerAngles = std::nullopt, Transform* parent = nullptr);
void Destroy(GameObject& object, float delay = 0.0f);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);
GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

} // namespace engine
