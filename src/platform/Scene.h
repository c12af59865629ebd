#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its name and its root objects. The SceneManager makes and unloads scenes.
class Scene {
public:
    Scene(std::string name, int handle, bool persistent = false)
        : name_(std::move(name)), handle_(handle), persistent_(persistent)
    {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    // The scene of objects that survive scene loads.
    bool isPersistent() const { return persistent_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    std::size_t rootCount() const { return roots_.size(); }

private:
    friend class World;
    friend class SceneManager;
    friend class GameObject;

    std::string name_;
    int handle_;
    bool persistent_;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

} // namespace engine
