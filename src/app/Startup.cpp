/*
 * Prepares the game before its first scene: the saved record comes first, then the bot's skill,
 * then the run request that carries the chosen mode. A level request is checked against the level
 * set and throws a LoadError when it cannot be met.
 */
#include "app/GameHooks.h"

#include "app/SaveStartup.h"
#include "bot/AutoplayBot.h"
#include "frontend/RunRequest.h"
#include "platform/Engine.h"
#include "platform/LoadError.h"
#include "world/LevelSet.h"

namespace {

// --mode level:SET:N names a level that must exist: a bad one stops the program with its reason.
void RequestLevel(engine::Engine& engine, const Options& options)
{
    // ParseLevelMode admits just two set names, so whatever is not Wastelands is Classic here.
    const LevelSetIdentifier id =
        options.levelSet == "Wastelands" ? LevelSetIdentifier::Wastelands : LevelSetIdentifier::Classic;
    const LevelSet* set = LevelSet::GetLevelSet(id);
    const std::string asked = "--mode level:" + options.levelSet + ":" + std::to_string(options.levelNumber);
    if (!set)
        throw engine::LoadError(asked + ": the level set cannot be read");
    // Only the upper bound needs checking, as parsing has refused numbers below 1; the last level
    // itself is allowed.
    if (options.levelNumber > set->NumberOfLevels())
        throw engine::LoadError(asked + ": the set has " + std::to_string(set->NumberOfLevels()) + " levels");
    RunRequest& request = engine.Get<RunRequest>();
    request.levelSet = set;
    request.levelNumber = options.levelNumber;
}

} // namespace

void StartUpGame(engine::Engine& engine, const Options& options)
{
    StartUpSavedRecord(engine);
    if (options.autoplay)
        engine.Get<AutoplayBot>().SetSkill(BotSkill::Named(options.botSkill).value_or(BotSkill::Default()));
    if (options.mode == "endless")
        engine.Get<RunRequest>().endlessAtOnce = true;
    engine.Get<RunRequest>().developmentBuild = options.dev;
    if (options.mode == "level")
        RequestLevel(engine, options);
}

void ShutDownGame(engine::Engine& engine) {}

std::string DefaultFirstScene(engine::Engine& engine)
{
    // Falls back to the sandbox when there is no Loading scene.
    return engine.scenes().Exists("Loading") ? "Loading" : "Sandbox";
}
