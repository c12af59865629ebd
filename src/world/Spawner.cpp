/*
 * Builds an endless column of chunks and keeps it ahead of the camera. Awake sorts the chunk files
 * into weighted draw tables by difficulty, and Reset clears the last run and lays the opening
 * chunks. From then on Update retires the lowest chunk once it is below the view and has
 * SpawnChunk put a new one on top at chunkCeiling. Each spawn also runs MilestoneCheck, which
 * raises difficulty and camera speed and grants guaranteed spawns by score. Update also builds
 * templates in the background, one a frame.
 */
#include "world/Spawner.h"

#include "economy/Skin.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneFile.h"
#include "platform/render/Camera.h"
#include "run/CameraController.h"
#include "run/EquippedSkin.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "world/EndlessDifficultyConfig.h"

#include <algorithm>
#include <limits>
#include <sstream>

using engine::GameObject;

namespace {

std::size_t Index(Chunk::Difficulty d) { return static_cast<std::size_t>(d); }

// Chunks are laid and retired only while the active scene has one of these names.
bool IsMainOrEndless(const std::string& name) { return name == "ZezirIdizadAdozOvav" || name == "Endless"; }

// A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
std::string FormatFloat(float v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

} // namespace

void Spawner::DescribeFields(engine::Fields& f)
{
    f("chunks", chunks);
    f("gameController", gameController);
    f("cameraController", cameraController);
}

void Spawner::Awake()
{
    sceneLoaded_ = engine().scenes().sceneLoaded.Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
    // The active scene may have been loaded before the subscription existed, so it is checked once
    // directly.
    if (engine::Scene* active = engine().scenes().activeScene())
        mainOrEndlessSceneActive_ = IsMainOrEndless(active->name());
    CreateTicketDictionaries();
}

void Spawner::OnSceneLoaded(engine::Scene&)
{
    // The active scene decides, not the one just loaded, since a scene can be loaded without
    // becoming active.
    engine::Scene* active = engine().scenes().activeScene();
    mainOrEndlessSceneActive_ = active && IsMainOrEndless(active->name());
}

// The tables need only each chunk's difficulty and weight, read from the head of its file: the
// templates themselves (most of a start-up's building) are built when first drawn, or one a
// frame in the meantime (BuildNextTemplate).
void Spawner::CreateTicketDictionaries()
{
    // chunks, templates_ and kinds_ run in parallel: one index means the same chunk in all three.
    templates_.assign(chunks.size(), nullptr);
    kinds_.clear();
    nextTemplateToBuild_ = 0;
    for (const std::string& path : chunks) {
        std::optional<Chunk> kind;
        if (auto entry = engine().resources().PeekRootComponent(path, "Chunk")) {
            kind.emplace();
            engine::SceneFile::ReadComponentFields(*entry, path + ".json: the root's Chunk", *kind);
        } else {
            engine::Log::Error("[Spawner] chunk template '" + path + "' has no Chunk");
        }
        // A chunk that could not be read still takes a place, as an empty entry, so that later
        // indices keep matching.
        kinds_.push_back(std::move(kind));
    }
    for (int d = 0; d <= static_cast<int>(Chunk::Difficulty::INSANE); ++d)
        CreateTicketDictionaryEntry(static_cast<Chunk::Difficulty>(d));
}

// Lists running sums of the weights beside the chunk indices they belong to. Weights 5, 0 and 3
// give thresholds 5, 5 and 8, so there are 8 tickets.
void Spawner::CreateTicketDictionaryEntry(Chunk::Difficulty chunkDifficulty)
{
    auto& thresholds = ticketThresholds_[Index(chunkDifficulty)];
    auto& mapping = ticketMapping_[Index(chunkDifficulty)];
    thresholds.clear();
    mapping.clear();
    int sum = 0;
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        const std::optional<Chunk>& c = kinds_[i];
        if (!c || c->difficulty != chunkDifficulty)
            continue;
        sum += static_cast<int>(c->weighting);
        thresholds.push_back(sum);
        mapping.push_back(static_cast<int>(i));
    }
}

Chunk* Spawner::Template(std::size_t index)
{
    if (!templates_[index]) {
        GameObject* built = engine().resources().LoadTemplate(chunks[index]);
        templates_[index] = built ? built->GetComponent<Chunk>() : nullptr;
        if (!templates_[index])
            engine::Log::Error("[Spawner] chunk template '" + chunks[index] + "' has no Chunk");
    }
    return templates_[index];
}

// Passes over templates already built by a draw and chunks without a readable kind. The index
// moves on even when a build fails, so a bad file is not tried here again.
void Spawner::BuildNextTemplate()
{
    while (nextTemplateToBuild_ < templates_.size() &&
           (templates_[nextTemplateToBuild_] || !kinds_[nextTemplateToBuild_]))
        ++nextTemplateToBuild_;
    if (nextTemplateToBuild_ < templates_.size())
        Template(nextTemplateToBuild_++);
}

GameObject* Spawner::ChunkOfDifficulty(Chunk::Difficulty target)
{
    const auto& thresholds = ticketThresholds_[Index(target)];
    const auto& mapping = ticketMapping_[Index(target)];
    // A difficulty whose chunks are missing or all have weight 0 has no ticket to draw.
    if (thresholds.empty() || thresholds.back() <= 0) {
        engine::Log::Error(std::string("[Spawner] no chunk of difficulty ") + DifficultyName(target));
        return nullptr;
    }
    // With thresholds 5, 5 and 8 the draw is 0 to 7: a 4 stops at the first entry, while a 5
    // passes both fives and takes the third, so a weight of 0 is not drawn.
    const int t = engine::Random::Range(0, thresholds.back());
    std::size_t index = 0;
    while (index < thresholds.size() && t >= thresholds[index])
        ++index;
    Chunk* original = Template(static_cast<std::size_t>(mapping[index]));
    if (!original)
        return nullptr;
    return &engine::Instantiate(original->gameObject());
}

void Spawner::SpawnChunk(Chunk::Difficulty target)
{
    GameObject* chunk = ChunkOfDifficulty(target);
    if (!chunk)
        return;
    // About half the chunks are mirrored left to right, which gives more variety from the same
    // templates.
    if (engine::Random::Value() > 0.5f) {
        engine::Vector3 s = chunk->transform().localScale();
        s.x = -s.x;
        chunk->transform().SetLocalScale(s);
    }
    const float height = chunk->GetComponent<Chunk>()->height;
    if (GameObject* container = WorldContainer.get())
        chunk->transform().SetParent(&container->transform(), false);
    // A chunk's origin is at its middle: with the ceiling at 20 and a height of 10 it goes to y
    // 25, and the ceiling becomes 30.
    chunk->transform().SetLocalPosition({0, chunkCeiling + height / 2.0f, 0});
    loadedChunks_.emplace_back(*chunk);
    chunkCeiling += height;
    ++chunksSpawned_;
    // START serves the opening chunk alone; without this step the loop in SpawnChunks would keep
    // asking for it.
    if (difficulty == Chunk::Difficulty::START)
        difficulty = Chunk::Difficulty::EASY;
    if (GameController* gc = gameController.get())
        if (PlayerController* p = gc->Player())
            MilestoneCheck(static_cast<float>(p->Score()));
}

void Spawner::SpawnChunks()
{
    engine::Log::Info("[Spawner] SpawnChunks()");
    if (!mainOrEndlessSceneActive_)
        return;
    difficulty = Chunk::Difficulty::START;
    SpawnChunk(Chunk::Difficulty::START);
    // difficulty is read afresh on each pass, because SpawnChunk may have raised it.
    for (int i = 1; i < CHUNKS_TO_SPAWN; ++i)
        SpawnChunk(difficulty);
}

void Spawner::Update()
{
    BuildNextTemplate();
    if (!mainOrEndlessSceneActive_ || loadedChunks_.empty())
        return;
    if (!oldestChunk_)
        if (GameObject* head = loadedChunks_.front().get())
            oldestChunk_ = head->GetComponent<Chunk>();
    Chunk* oldest = oldestChunk_.get();
    engine::Camera* camera = GetComponent<engine::Camera>();
    CameraController* rig = cameraController.get();
    if (!oldest || !camera)
        return;
    const float rigY = rig ? rig->transform().position().y : transform().position().y;
    // The right side is the view's lower edge: with the rig at 50 and a size of 10 it is 40, so a
    // chunk whose ceiling is at 40 stays and one at 39 goes.
    if (oldest->ceiling() >= rigY - camera->orthographicSize)
        return;
    // Drawn before SpawnChunk runs its milestone check, so a rise in difficulty takes effect from
    // the next chunk.
    const Chunk::Difficulty target = DifficultyVariation();
    // Retired chunks are released: nothing refers to them once they are below the view.
    if (GameObject* head = loadedChunks_.front().get())
        engine::Destroy(*head);
    loadedChunks_.pop_front();
    SpawnChunk(target);
    // The cached handle still refers to the retired chunk and must move to the new head, or the
    // next frame would test the wrong one.
    oldestChunk_ = nullptr;
    if (!loadedChunks_.empty())
        if (GameObject* head = loadedChunks_.front().get())
            oldestChunk_ = head->GetComponent<Chunk>();
}

// Strays at most one step from the current difficulty. The easier roll is made only if the harder
// one fails: with both chances at 0.2, harder comes up 20% of the time and easier 16%. Below
// MEDIUM nothing easier is drawn.
Chunk::Difficulty Spawner::DifficultyVariation() const
{
    const int d = static_cast<int>(difficulty);
    if (difficulty <= Chunk::Difficulty::EXTREME &&
        engine::Random::Value() > 1.0f - EndlessDifficultyConfig::CHANCE_TO_SPAWN_HARDER_CHUNK)
        return static_cast<Chunk::Difficulty>(d + 1);
    if (difficulty < Chunk::Difficulty::MEDIUM)
        return difficulty;
    if (engine::Random::Value() > 1.0f - EndlessDifficultyConfig::CHANCE_TO_SPAWN_EASIER_CHUNK)
        return static_cast<Chunk::Difficulty>(d - 1);
    return difficulty;
}

// Each kind of milestone advances at most once per call, so a score that leaps past several
// catches up over the following chunks.
void Spawner::MilestoneCheck(float score)
{
    const std::string at = std::to_string(static_cast<int>(score));
    if (difficulty <= Chunk::Difficulty::EXTREME && score > nextDifficultyMilestone) {
        difficulty = static_cast<Chunk::Difficulty>(static_cast<int>(difficulty) + 1);
        nextDifficultyMilestone += EndlessDifficultyConfig::DIFFICULTY_INCREASE_MILESTONE;
        engine::Log::Info(std::string("DIFFICULTY INCREASED TO ") + DifficultyName(difficulty) + " AT " + at);
    }
    // Comes after the difficulty step, so that the speed increase is looked up for the new
    // difficulty.
    if (score > nextSpeedMilestone) {
        if (CameraController* cam = cameraController.get()) {
            cam->IncreaseCameraDifficulty(EndlessDifficultyConfig::SpeedIncreaseForDifficulty(difficulty));
            engine::Log::Info("SPEED INCREASED TO " + FormatFloat(cam->CameraBaseSpeed()) + " AT " + at);
        }
        nextSpeedMilestone += EndlessDifficultyConfig::SPEED_INCREASE_MILESTONE;
    }
    GameController* gc = gameController.get();
    if (score > nextGuaranteedCoinMilestone) {
        if (gc)
            gc->GuaranteedCoinSpawnsWaiting += 1;
        // Counted up before the lookup, so the first grant uses entry 1, and from the sixth on the
        // gap stays at entry 6. A luck of 2 halves the gap.
        const int k = ++guaranteedCoinMilestonesReached;
        const float luck = EquippedSkin().LuckModifier();
        const float gap = static_cast<float>(EndlessDifficultyConfig::GUARANTEED_COIN_MILESTONES[std::min(k, 6)]);
        // A luck of 0 (the poor trait) makes the gap endless: only the first milestone is reached.
        nextGuaranteedCoinMilestone += luck > 0.0f ? gap / luck : std::numeric_limits<float>::infinity();
        engine::Log::Info("GUARANTEED COIN GRANTED AT " + at);
    }
    if (score > nextGuaranteedPowerupMilestone) {
        if (gc)
            gc->GuaranteedPowerupSpawnsWaiting += 1;
        const int k = ++guaranteedPowerupMilestonesReached;
        nextGuaranteedPowerupMilestone += EndlessDifficultyConfig::GUARANTEED_POWERUP_MILESTONES[std::min(k, 1)];
        engine::Log::Info("GUARANTEED POWERUP GRANTED AT " + at);
    }
}

// The counters and chunkCeiling must be restored before SpawnChunks, since spawning places chunks
// from that ceiling and checks the score against those milestones. In any other scene the old
// chunks are still cleared, but no new ones are laid.
void Spawner::Reset()
{
    engine::Log::Info("[Spawner] Reset()");
    chunkCeiling = 0.0f;
    nextDifficultyMilestone = EndlessDifficultyConfig::DIFFICULTY_INCREASE_MILESTONE;
    nextSpeedMilestone = EndlessDifficultyConfig::SPEED_INCREASE_MILESTONE;
    guaranteedCoinMilestonesReached = 0;
    nextGuaranteedCoinMilestone = 100.0f;
    guaranteedPowerupMilestonesReached = 0;
    nextGuaranteedPowerupMilestone = 500.0f;
    if (GameController* gc = gameController.get()) {
        // A run starts with one guaranteed coin already waiting, but no powerup.
        gc->GuaranteedCoinSpawnsWaiting = 1;
        gc->GuaranteedPowerupSpawnsWaiting = 0;
    }
    for (auto& h : loadedChunks_)
        if (GameObject* c = h.get())
            engine::Destroy(*c);
    loadedChunks_.clear();
    oldestChunk_ = nullptr;
    SpawnChunks();
}
