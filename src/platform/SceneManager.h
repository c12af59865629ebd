#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

enum class LoadSceneMode { Single, Additive };

// A scene load in progress. A task polls isDone; with allowSceneActivation false the scene is
// read but not brought in until it is set back to true.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    std::string error; // set when the load failed; isDone is then true too
};

// Scenes are read from "Scenes/<name>.json" under the assets folder. One scene is active (new
// objects go there); additive loads sit beside it; the persistent scene holds what survives.
// Loads asked for during a frame are applied at its end, at the one flush point.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    Scene* activeScene() const { return active_; }
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    Scene& persistentScene() { return *persistent_; }
    Scene* GetSceneByName(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
    bool Exists(std::string_view name) const;

    // An empty scene, made active when it is the first one; for tests and generated scenes.
    Scene& CreateScene(std::string name);

    // Outside a frame the load happens now; inside one, at the end of the frame. A scene file that
    // is missing or malformed throws LoadError (from the frame that applies it).
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void UnloadScene(Scene& scene);

    // Moves the object's root to the persistent scene.
    void DontDestroyOnLoad(GameObject& object);

    // Raised after a scene's objects are built and awake.
    Event<Scene&, LoadSceneMode> sceneLoaded;

    // ---- driven by the frame loop -------------------------------------------------------------
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
    void ProcessPending();

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;           // null for synchronous loads
        std::future<std::optional<std::string>> text; // asynchronous loads read here
        bool sync = false;
    };
    void Apply(const std::string& name, LoadSceneMode mode, const std::optional<std::string>& text);
    std::optional<std::string> ReadScene(const std::string& name) const;

    Engine* engine_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* persistent_ = nullptr;
    Scene* active_ = nullptr;
    std::vector<Pending> pending_;
    int nextHandle_ = 1;
    bool inFrame_ = false;
};

} // namespace engine
