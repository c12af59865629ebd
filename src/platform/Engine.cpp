/*
 * Builds the engine, drives its frames and tears it down, and gives game code short forms that
 * work on the current engine. The constructor settles the asset and data folders before it makes
 * the resources, scenes and world; the destructor takes these three down in reverse. Step fixes
 * the order within a frame: input, fixed physics steps, game updates, drawing, then destruction
 * and pending scene work. g_current and previous_ stack the engines, so nested ones must be
 * destroyed in reverse order of creation.
 */
#include "platform/Engine.h"

#include "platform/DataFolderLock.h"
#include "platform/FileIO.h"
#include "platform/LoadError.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace engine {
namespace {

Engine* g_current = nullptr;

// Empty when the /proc link cannot be read; AssetsCandidates then leaves out the folders beside
// the program.
std::filesystem::path ProgramFolder()
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

// Where the game's assets may be, in the order they are looked for: the folder named by
// $QUOR_ASSETS alone when it is set; otherwise ./assets, the installed ones beside the program
// (PREFIX/bin/quor with PREFIX/share/quor/assets), a folder beside the program, and the checkout
// the program was built from.
std::vector<std::filesystem::path> AssetsCandidates()
{
    if (const char* env = std::getenv("QUOR_ASSETS"); env && *env)
        return {env};
    std::vector<std::filesystem::path> candidates{std::filesystem::current_path() / "assets"};
    if (const auto program = ProgramFolder(); !program.empty()) {
        // With the program in /usr/bin this gives /usr/share/quor/assets; lexically_normal folds
        // the ".." as text, without touching the disk.
        candidates.push_back((program / ".." / "share" / "quor" / "assets").lexically_normal());
        candidates.push_back(program / "assets");
    }
#ifdef QUOR_SOURCE_DIR
    candidates.push_back(std::filesystem::path(QUOR_SOURCE_DIR) / "assets");
#endif
    return candidates;
}

std::filesystem::path DefaultAssetsDir()
{
    const auto candidates = AssetsCandidates();
    std::string tried;
    for (const auto& candidate : candidates) {
        std::error_code ec;
        // The error_code overload makes a candidate that cannot be examined count as missing, so
        // the search goes on instead of throwing.
        if (std::filesystem::is_directory(candidate, ec))
            return candidate;
        tried += (tried.empty() ? "" : ", ") + candidate.string();
    }
    throw LoadError("no game assets found (looked in " + tried + "); name the folder with --assets DIR");
}

std::filesystem::path DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "quor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quor";
    return std::filesystem::current_path() / "quor-data";
}

} // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), previous_(g_current),
      summary_(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object()))
{
    if (config_.assetsDir.empty())
        config_.assetsDir = DefaultAssetsDir();
    else if (std::error_code ec; !std::filesystem::is_directory(config_.assetsDir, ec))
        throw LoadError("the assets folder " + config_.assetsDir.string() + " does not exist");
    if (config_.dataDir.empty())
        config_.dataDir = DefaultDataDir();
    // Taken before the temporary files below are removed, so with locking on, a second program is
    // turned away before it could delete a file the first is still writing.
    if (config_.lockDataDir)
        dataFolderLock_ = std::make_unique<DataFolderLock>(config_.dataDir);
    // Set after the folder checks and the lock, which can throw: a constructor that throws gets no
    // destructor call to put previous_ back.
    g_current = this;
    if (config_.seed)
        Random::Seed(*config_.seed);
    // Saves killed half-way leave their temporary files behind; nothing else would ever remove them.
    if (const int removed = FileIO::RemoveStaleTemporaryFiles(config_.dataDir); removed > 0)
        Log::Info("[Engine] Removed " + std::to_string(removed) + " temporary files of interrupted saves");
    prefs_.Open(config_.dataDir / "prefs.json");
    resources_ = std::make_unique<Resources>(*this, config_.assetsDir);
    scenes_ = std::make_unique<SceneManager>(*this);
    world_ = std::make_unique<World>(*this);
}

Engine::~Engine()
{
    // Objects go first (their components may still reach subsystems), then the subsystems.
    world_.reset();
    scenes_.reset();
    resources_.reset();
    // Newest first: a subsystem that calls Get for another in its constructor is stored after it,
    // and so is destroyed before it.
    while (!subsystems_.empty())
        subsystems_.pop_back();
    subsystemIndex_.clear();
    g_current = previous_;
}

Engine& Engine::Current()
{
    if (!g_current) {
        Log::Error("[Engine] no engine is running");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// Subsystems get the phase in order of creation. The size is read again on each pass, so one
// created during the phase gets that phase too.
void Engine::RunPhase(FramePhase phase)
{
    // Index walk: a phase may create subsystems.
    for (std::size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->OnPhase(phase);
}

void Engine::RunFixedSteps()
{
    // Physics runs in scaled time: a slowed game takes proportionally shorter steps, so a scale
    // of 0.1 with a step of 0.002 still gives 50 steps per real second.
    constexpr int kMaxStepsPerFrame = 8;
    double& debt = time_.physicsDebt();
    int steps = 0;
    // With a step of 0.02, a debt of 0.05 runs two steps and carries about 0.01 over; the 1e-9
    // keeps rounding from putting off a step that is due.
    while (debt + 1e-9 >= time_.fixedDeltaTime()) {
        // At that same step a debt of 0.25 runs eight steps, 0.16 in all, and the remaining 0.09
        // is dropped.
        if (steps == kMaxStepsPerFrame) {
            debt = 0.0; // too far behind: drop the rest rather than stall every later frame
            break;
        }
        const float dt = time_.fixedDeltaTime();
        debt -= dt;
        time_.EnterFixedStep();
        world_->FixedUpdate();
        for (std::size_t i = 0; i < subsystems_.size(); ++i)
            subsystems_[i]->OnFixedStep(dt);
        time_.LeaveFixedStep();
        ++steps;
        ++physicsSteps_;
    }
}

void Engine::Step(std::optional<double> realSeconds)
{
    inFrame_ = true;
    scenes_->SetInFrame(true);
    time_.BeginFrame(realSeconds.value_or(config_.frameTime));
    RunPhase(FramePhase::Input);
    input_.BeginFrame();
    RunFixedSteps();
    world_->RunStarts();
    world_->Update();
    world_->tasks().Tick(time_);
    RunPhase(FramePhase::AfterUpdate);
    world_->LateUpdate();
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::Gui);
    world_->OnGUI();
    RunPhase(FramePhase::Present);
    // Comes after the last hook and Present, so objects destroyed during the frame can still be
    // reached until here.
    world_->FlushDestroyed();
    scenes_->SetInFrame(false);
    inFrame_ = false;
    scenes_->ProcessPending();
    RunPhase(FramePhase::EndOfFrame);
}

// A quit request lets the current frame finish and stops the loop before the next; one made
// earlier means no frame runs.
void Engine::RunFrames(int frames)
{
    for (int i = 0; i < frames && !quitRequested_; ++i)
        Step();
}

// ---- short forms -----------------------------------------------------------------------------

GameObject& Instantiate(const GameObject& original, std::optional<Vector3> position, std::optional<Vector3> euler,
                        Transform* parent)
{
    Engine& e = Engine::Current();
    // A parent takes the place of the scene: only one of the two is passed on.
    return e.world().Instantiate(original, parent ? nullptr : e.scenes().activeScene(), parent, position, euler);
}

GameObject& Instantiate(const GameObject& original, Transform& parent)
{
    return Engine::Current().world().Instantiate(original, nullptr, &parent);
}

GameObject* Instantiate(std::string_view templatePath, std::optional<Vector3> position, std::optional<Vector3> euler,
                        Transform* parent)
{
    GameObject* t = Engine::Current().resources().LoadTemplate(templatePath);
    return t ? &Instantiate(*t, position, euler, parent) : nullptr;
}

void Destroy(GameObject& object, float delay) { object.world().Destroy(object, delay); }
void Destroy(Component& component) { component.gameObject().world().Destroy(component); }
void DontDestroyOnLoad(GameObject& object) { object.engine().scenes().DontDestroyOnLoad(object); }

GameObject& CreateGameObject(std::string name, Transform* parent)
{
    Engine& e = Engine::Current();
    Scene* scene = e.scenes().activeScene();
    // Without a scene or a parent the object would have nowhere to go, so a scene is made for it.
    if (!scene && !parent)
        scene = &e.scenes().CreateScene("Untitled");
    return e.world().Create(std::move(name), parent ? nullptr : scene, parent ? &parent->gameObject() : nullptr);
}

} // namespace engine
