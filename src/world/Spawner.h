#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "world/Chunk.h"

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class CameraController;
class GameController;
namespace engine {
class Camera;
class Scene;
enum class LoadSceneMode;
} // namespace engine

// Keeps three endless chunks alive: when the lowest has scrolled below the view it goes and a new
// one, drawn by weight from the run's difficulty (give or take a step), is stacked on top. Score
// milestones raise the difficulty and the scroll speed and promise guaranteed pickups.
class Spawner : public engine::ComponentOf<Spawner> {
public:
    static constexpr int CHUNKS_TO_SPAWN = 3;

    std::vector<std::string> chunks; // template paths
    engine::Handle<GameController> gameController;
    engine::Handle<CameraController> cameraController;
    engine::Handle<engine::GameObject> WorldContainer;

    Chunk::Difficulty difficulty = Chunk::Difficulty::START;
    float chunkCeiling = 0.0f;
    float nextDifficultyMilestone = 1250.0f;
    float nextSpeedMilestone = 250.0f;
    float nextGuaranteedCoinMilestone = 100.0f;
    float nextGuaranteedPowerupMilestone = 500.0f;
    int guaranteedCoinMilestonesReached = 0;
    int guaranteedPowerupMilestonesReached = 0;

    // Whether the active scene is the home or the endless one; level scenes switch spawning off.
    bool mainOrEndlessSceneActive() const { return mainOrEndlessSceneActive_; }
    const std::deque<engine::Handle<engine::GameObject>>& loadedChunks() const { return loadedChunks_; }
    std::size_t chunksSpawned() const { return chunksSpawned_; }

    void SpawnChunks();
    void Reset();
    void MilestoneCheck(float score);
    void SpawnChunk(Chunk::Difficulty target);
    Chunk::Difficulty DifficultyVariation() const;
    engine::GameObject* ChunkOfDifficulty(Chunk::Difficulty target);
    void CreateTicketDictionaries();

    void DescribeFields(engine::Fields& f) override;
    void Awake() override;
    void Update() override;

private:
    void CreateTicketDictionaryEntry(Chunk::Difficulty chunkDifficulty);
    void OnSceneLoaded(engine::Scene& scene);
    // The chunk template at an index of `chunks`, built on first use.
    Chunk* Template(std::size_t index);
    void BuildNextTemplate();

    std::array<std::vector<int>, 6> ticketThresholds_;
    std::array<std::vector<int>, 6> ticketMapping_;
    std::vector<std::optional<Chunk>> kinds_; // each chunk's difficulty and weight, from its file
    std::vector<Chunk*> templates_;           // built so far
    std::size_t nextTemplateToBuild_ = 0;
    std::deque<engine::Handle<engine::GameObject>> loadedChunks_;
    engine::Handle<Chunk> oldestChunk_;
    engine::Event<engine::Scene&, engine::LoadSceneMode>::Subscription sceneLoaded_;
    bool mainOrEndlessSceneActive_ = false;
    std::size_t chunksSpawned_ = 0;
};
