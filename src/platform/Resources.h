#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <future>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// A text resource being read on a worker thread; poll isDone from a task, then take the text.
class ResourceRequest {
public:
    explicit ResourceRequest(std::future<std::optional<std::string>> f) : future_(std::move(f)) {}
    bool isDone();
    // Empty when the file does not exist. Only valid once isDone.
    const std::optional<std::string>& text();

private:
    std::future<std::optional<std::string>> future_;
    std::optional<std::string> text_;
    bool taken_ = false;
};

// The resource store: files under the assets folder, addressed by path without extension
// ("Enemies/Enemy", "LevelSets/Classic"). Templates are cached, so loading one twice is free.
class Resources {
public:
    Resources(Engine& engine, std::filesystem::path root);
    ~Resources();

    const std::filesystem::path& root() const { return root_; }
    void SetRoot(std::filesystem::path root);

    // The file for a resource path, trying each extension in turn.
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 std::initializer_list<std::string_view> extensions = {".json"}) const;
    bool Exists(std::string_view path, std::initializer_list<std::string_view> extensions = {".json"}) const;
    std::optional<std::string> LoadText(std::string_view path,
                                        std::initializer_list<std::string_view> extensions = {".json", ".txt"}) const;
    // The parsed JSON of a resource; nullopt when it does not exist; LoadError when it is not JSON.
    std::optional<nlohmann::json> LoadJson(std::string_view path) const;
    // Resource paths (without extension) of every file with one of the extensions below the
    // folder, subfolders included, in name order.
    std::vector<std::string> ListAll(std::string_view folder,
                                     std::initializer_list<std::string_view> extensions = {".json"}) const;
    std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path,
                                               std::initializer_list<std::string_view> extensions = {".json"}) const;

    // A template (object tree) by path; nullptr when there is no such file (logged); LoadError
    // when the file is malformed. The template itself never runs; Instantiate copies it.
    GameObject* LoadTemplate(std::string_view path);
    // The templates of several paths, as LoadTemplate gives them one by one and in the same
    // order, but with their files read and parsed side by side on worker threads first (where
    // the platform has threads): a whole set of chunks costs little more than its largest file.
    std::vector<GameObject*> LoadTemplates(const std::vector<std::string>& paths);
    void ForgetTemplates();
    // The entry of a template's root component of `type` ({"type": "Chunk", ...}), read from the
    // head of its file without building the template: what a caller needs to choose among
    // templates before it builds any. nullopt when there is no such file (logged) or component;
    // LoadError when the file is malformed.
    std::optional<nlohmann::json> PeekRootComponent(std::string_view path, std::string_view type) const;

    // A cache per resource kind for the modules' own resources (textures, clips, controllers).
    template <typename T> std::unordered_map<std::string, std::shared_ptr<T>>& Cache()
    {
        auto& slot = caches_[typeid(T)];
        if (!slot)
            slot = std::make_unique<CacheOf<T>>();
        return static_cast<CacheOf<T>*>(slot.get())->items;
    }

private:
    struct CacheBase {
        virtual ~CacheBase() = default;
    };
    template <typename T> struct CacheOf final : CacheBase {
        std::unordered_map<std::string, std::shared_ptr<T>> items;
    };

    GameObject* BuildTemplate(const std::string& path, const std::optional<nlohmann::json>& json);

    Engine* engine_;
    std::filesystem::path root_;
    std::unordered_map<std::string, GameObject*> templates_;
    std::unordered_map<std::type_index, std::unique_ptr<CacheBase>> caches_;
};

} // namespace engine
