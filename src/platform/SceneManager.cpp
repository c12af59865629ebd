/*
 * Keeps the list of scenes and carries out loads and unloads on it. A load runs at once when asked
 * for outside a frame; otherwise it joins pending_ and waits for ProcessPending, which hands each
 * ready text to Apply. Apply parses, clears old scenes in Single mode, builds the new one and
 * raises sceneLoaded. Both active_ and persistent_ point into scenes_, which owns the objects, so
 * a scene may leave that vector only through UnloadScene, which repairs active_.
 */
#include "platform/SceneManager.h"

#include "platform/Background.h"
#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/JsonText.h"
#include "platform/LoadError.h"
#include "platform/Log.h"
#include "platform/SceneFile.h"
#include "platform/World.h"

#include <nlohmann/json.hpp>
#include <algorithm>

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(&engine)
{
    // The persistent scene takes handle 0 and nextHandle_ starts at 1, so the first ordinary scene
    // gets 1 and the next 2.
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", 0, true));
    persistent_ = scenes_.back().get();
    persistent_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

Scene* SceneManager::GetSceneByName(std::string_view name) const
{
    // With duplicate names the earliest in scenes_ wins. A scene still being built is found too,
    // since loaded_ is not checked.
    for (const auto& s : scenes_)
        if (s->name() == name && !s->isPersistent())
            return s.get();
    return nullptr;
}

bool SceneManager::Exists(std::string_view name) const
{
    return engine_->resources().Exists("Scenes/" + std::string(name));
}

Scene& SceneManager::CreateScene(std::string name)
{
    scenes_.push_back(std::make_unique<Scene>(std::move(name), nextHandle_++));
    Scene& s = *scenes_.back();
    s.loaded_ = true;
    if (!active_)
        active_ = &s;
    return s;
}

std::optional<std::string> SceneManager::ReadScene(const std::string& name) const
{
    return engine_->resources().LoadText("Scenes/" + name, {".json"});
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode)
{
    // Inside a frame, objects of the current scenes may still be running, so the request is only
    // queued and its file is read when the queue is processed.
    if (!inFrame_) {
        Apply(name, mode, ReadScene(name));
        return;
    }
    Pending p;
    p.name = name;
    p.mode = mode;
    p.sync = true;
    pending_.push_back(std::move(p));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode)
{
    Pending p;
    p.name = name;
    p.mode = mode;
    p.op = std::make_shared<AsyncOperation>();
    // The path is resolved on the calling thread; the background job works on its own copy and
    // touches no engine state.
    auto file = engine_->resources().Resolve("Scenes/" + name, {".json"});
    p.text = RunInBackground([file]() -> std::optional<std::string> {
        if (!file)
            return std::nullopt;
        return FileIO::ReadFile(*file);
    });
    // Take the shared handle before the move below empties p.
    auto op = p.op;
    pending_.push_back(std::move(p));
    return op;
}

void SceneManager::ProcessPending()
{
    std::vector<Pending> still;
    std::vector<Pending> work;
    // Swapping first means a load requested by a hook or listener during Apply lands in the fresh
    // pending_ and waits for the next call, instead of growing the vector being walked.
    work.swap(pending_);
    for (std::size_t i = 0; i < work.size(); ++i) {
        Pending& p = work[i];
        std::optional<std::string> text;
        if (p.sync) {
            text = ReadScene(p.name);
        } else {
            // Headless runs must replay frame for frame, so they never race the reader thread.
            if (engine_->config().headless && p.text.valid())
                p.text.wait();
            // A zero wait only polls, so an unfinished read is put back without stalling the
            // frame.
            if (p.text.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                still.push_back(std::move(p));
                continue;
            }
            p.op->progress = 0.9f;
            if (!p.op->allowSceneActivation) {
                // Keep the text: the load finishes when activation is allowed.
                auto done = p.text.get();
                // A future gives its value once, so the text goes into a new one that is already
                // ready; the next call passes the poll straight away and checks
                // allowSceneActivation again.
                std::promise<std::optional<std::string>> again;
                again.set_value(std::move(done));
                p.text = again.get_future();
                still.push_back(std::move(p));
                continue;
            }
            text = p.text.get();
        }
        try {
            Apply(p.name, p.mode, text);
        } catch (const LoadError& e) {
            if (p.op) {
                p.op->error = e.what();
                p.op->isDone = true;
            }
            // Before the error leaves, requests not yet reached join the postponed ones and go
            // ahead of newer requests. If the second of three fails, the third is still queued.
            for (std::size_t j = i + 1; j < work.size(); ++j)
                still.push_back(std::move(work[j]));
            pending_.insert(pending_.begin(), std::make_move_iterator(still.begin()),
                            std::make_move_iterator(still.end()));
            throw;
        }
        if (p.op) {
            p.op->progress = 1.0f;
            p.op->isDone = true;
        }
    }
    for (auto& p : still)
        pending_.push_back(std::move(p));
}

void SceneManager::Apply(const std::string& name, LoadSceneMode mode, const std::optional<std::string>& text)
{
    const std::string file = "Scenes/" + name + ".json";
    if (!text)
        throw LoadError(file + ": no such scene");
    nlohmann::json doc;
    try {
        // Reading and parsing come before any unload, so a missing or malformed file leaves the
        // current scenes as they were.
        doc = JsonText::Parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(file + ": not valid JSON: " + e.what());
    }

    if (mode == LoadSceneMode::Single) {
        // Everything but the persistent scene goes.
        std::vector<Scene*> old;
        for (auto& s : scenes_)
            if (!s->isPersistent())
                old.push_back(s.get());
        for (Scene* s : old)
            UnloadScene(*s);
    }
    scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
    Scene& scene = *scenes_.back();
    // Set before the build, so that objects created by hooks running inside BuildScene find the
    // new scene active.
    if (mode == LoadSceneMode::Single || !active_)
        active_ = &scene;
    try {
        SceneFile::BuildScene(doc, file, *engine_, scene);
    } catch (...) {
        // Removes whatever was built so far, and also moves active_ off the scene before it is
        // freed.
        UnloadScene(scene);
        throw;
    }
    scene.loaded_ = true;
    if (mode == LoadSceneMode::Single)
        engine_->time().MarkLevelLoaded();
    sceneLoaded.Invoke(scene, mode);
}

void SceneManager::UnloadScene(Scene& scene)
{
    if (scene.isPersistent())
        return;
    // The loop ends only because DestroyImmediate takes the root out of roots_. Reading back()
    // afresh each time also copes with hooks that change the list.
    while (!scene.roots_.empty())
        engine_->world().DestroyImmediate(*scene.roots_.back());
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (active_ == &scene)
        active_ = nullptr;
    // The scene is freed here, so the comparison with active_ has to come earlier and the
    // reference must not be used afterwards.
    if (it != scenes_.end())
        scenes_.erase(it);
    if (!active_)
        for (auto& s : scenes_)
            if (!s->isPersistent()) {
                active_ = s.get();
                break;
            }
}

void SceneManager::DontDestroyOnLoad(GameObject& object)
{
    GameObject* root = &object;
    while (root->parent())
        root = root->parent();
    // A root already in the persistent scene, or in none, is left alone, so repeated calls do not
    // list it twice.
    if (Scene* from = root->scene(); from && !from->isPersistent()) {
        std::erase(from->roots_, root);
        persistent_->roots_.push_back(root);
        engine_->world().MoveToScene(*root, persistent_);
    }
}

} // namespace engine
