/*
 * Drives a development panel. UI events reach it by name through UiEvents, and opening the panel
 * pauses a running game and fills the dropdowns. Choosing a pool refills the mission lists, and a
 * change in any list runs the duplicate check that SetMissions also depends on. Setting missions
 * or spawning something closes the panel through ToggleDebugMenu, which lifts the pause that
 * opening it caused. Positions in the lists double as mission ids, so the options must keep the
 * order of the pool asset.
 */
#include "frontend/DebugMenu.h"

#include "frontend/Dropdown.h"
#include "missions/framework/MissionController.h"
#include "missions/framework/MissionPoolReader.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"
#include "run/GameController.h"
#include "save/DataManager.h"
#include "save/SaturatingMath.h"
#include "world/CoinSpawner.h"

using Tallowby::Missions::MissionController;

namespace {

const engine::Color WHITE = engine::Color::white();
const engine::Color RED{1.0f, 0.35f, 0.35f, 1.0f};

// Fills the first {0} only: "Collect {0} coins" with 50 becomes "Collect 50 coins". A text without
// the mark comes back unchanged.
std::string WithRequirement(std::string objective, int requirement)
{
    const auto slot = objective.find("{0}");
    if (slot != std::string::npos)
        objective.replace(slot, 3, std::to_string(requirement));
    return objective;
}

} // namespace

void DebugMenu::DescribeFields(engine::Fields& f)
{
    f("debugMenu", debugMenu);
    f("gameController", gameController);
    f("missionPoolDropdown", missionPoolDropdown);
    f("missionDropdownA", missionDropdownA);
    f("missionDropdownB", missionDropdownB);
    f("missionDropdownC", missionDropdownC);
}

void DebugMenu::Awake()
{
    if (!engine::Engine::Current().config().developmentBuild)
        engine::Destroy(gameObject());
}

void DebugMenu::Start()
{
    if (auto* panel = debugMenu.get())
        panel->SetActive(false);
    // A template placed in any scene: the run controller is found rather than referenced.
    if (!gameController)
        gameController = engine::Engine::Current().world().FindObjectOfType<GameController>();
    // The listeners capture a handle, so a change reported after the menu is destroyed finds
    // nothing to call.
    engine::Handle<DebugMenu> self(this);
    if (auto* pool = missionPoolDropdown.get())
        dropdownEvents_.push_back(pool->onValueChanged.Subscribe([self](int value) {
            if (auto* menu = self.get())
                menu->OnMissionPoolDropdownValueChanged(value);
        }));
    for (Dropdown* list : MissionDropdowns())
        dropdownEvents_.push_back(list->onValueChanged.Subscribe([self](int value) {
            if (auto* menu = self.get())
                menu->OnMissionDropdownValueChanged(value);
        }));
}

void DebugMenu::UiEvents(engine::UiEventTable& events)
{
    // Any text other than "false" opens the panel.
    events("ToggleDebugMenu", [this](const std::string& show) { ToggleDebugMenu(show != "false"); });
    events("SetMissions", [this] { SetMissions(); });
    events("SpawnCoin", [this] { SpawnCoin(); });
    events("SpawnPowerupRandom", [this] { SpawnPowerupRandom(); });
    events("SpawnPowerupShurikens", [this] { SpawnPowerupShurikens(); });
    events("SpawnPowerupSuperSlowmo", [this] { SpawnPowerupSuperSlowmo(); });
    events("SpawnPowerupTripleJump", [this] { SpawnPowerupTripleJump(); });
    events("ChangeCurrency", [](const std::string& amount) {
        // std::stoi throws for text that does not start with a number and for one too large for an
        // int. Both end in the log, with the balance untouched.
        try {
            ChangeCurrency(std::stoi(amount));
        } catch (const std::exception&) {
            engine::Log::Error("[DebugMenu] ChangeCurrency needs a whole number, got '" + amount + "'");
        }
    });
}

// Lists that are not set are left out, so callers need no null checks, but an index here is a
// place among the lists present: without B, index 1 is C.
std::vector<Dropdown*> DebugMenu::MissionDropdowns() const
{
    std::vector<Dropdown*> lists;
    for (const auto* list : {&missionDropdownA, &missionDropdownB, &missionDropdownC})
        if (auto* d = list->get())
            lists.push_back(d);
    return lists;
}

bool DebugMenu::IsGamePaused() const
{
    const auto* game = gameController.get();
    return game && game->isPaused;
}

void DebugMenu::PressPauseButton()
{
    if (auto* game = gameController.get())
        game->OnPauseButtonClicked();
}

// Opening pauses the run only if it is playing and not yet paused. Closing presses the pause
// button again only if the run was not paused beforehand and is paused now, so a pause the player
// made outlives the panel.
void DebugMenu::ToggleDebugMenu(bool show)
{
    auto* panel = debugMenu.get();
    if (!panel)
        return;
    if (show) {
        panel->SetActive(true);
        // Read before the button is pressed; afterwards the panel's own pause would look like the
        // player's and closing would not resume the run.
        wasPaused = IsGamePaused();
        const auto* game = gameController.get();
        if (!wasPaused && game && game->Playing)
            PressPauseButton();
        FillDropdowns();
        return;
    }
    panel->SetActive(false);
    if (!wasPaused && IsGamePaused())
        PressPauseButton();
}

// Returns an empty list for an id outside the pool names or a pool that does not load; the
// dropdowns then show no text and hold 0.
std::vector<std::string> DebugMenu::MissionOptions(int missionPoolId)
{
    std::vector<std::string> options;
    if (missionPoolId < 0 || missionPoolId >= static_cast<int>(MissionController::MISSION_POOL_NAMES.size()))
        return options;
    // The pool's asset, as the controller reads it: the lists work before any controller exists.
    const auto pool = Tallowby::Missions::MissionPoolAssets(engine::Engine::Current().resources())
                          .Load(std::string(MissionController::MISSION_POOL_PATH) +
                                std::string(MissionController::MISSION_POOL_NAMES[missionPoolId]));
    if (!pool)
        return options;
    for (const auto& mission : pool->Missions)
        options.push_back(WithRequirement(mission->Objective, mission->Requirement));
    return options;
}

void DebugMenu::FillDropdowns()
{
    const auto* controller = MissionController::instance();
    // Without a controller, or with a negative pool id, the panel starts from pool 0.
    const int pool = controller ? std::max(0, controller->CurrentMissionPoolId()) : 0;
    if (auto* pools = missionPoolDropdown.get()) {
        // The options go in before the value, because the dropdown clamps a value to the options
        // it has. Setting it silently also matters: a notification would run the pool listener,
        // which replaces the current missions with 0, 1, 2.
        pools->SetOptions({MissionController::MISSION_POOL_NAMES.begin(), MissionController::MISSION_POOL_NAMES.end()});
        pools->SetValueWithoutNotify(pool);
    }
    FillMissionDropdowns(pool, controller ? controller->CurrentMissionIds() : std::vector<int>{0, 1, 2});
}

// Gives every list the same options and its own selection. A list beyond the end of `selected`
// takes its own index, so with one id, 4, three lists get 4, 1, 2, as far as the pool has that
// many missions.
void DebugMenu::FillMissionDropdowns(int missionPoolId, const std::vector<int>& selected)
{
    const auto options = MissionOptions(missionPoolId);
    const auto lists = MissionDropdowns();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        lists[i]->SetOptions(options);
        lists[i]->SetValueWithoutNotify(i < selected.size() ? selected[i] : static_cast<int>(i));
    }
    // The values were set without notifying, so the check has to be run by hand to refresh the red
    // marks.
    ValidateMissions();
}

// Ids are positions within a pool, so the old choices mean nothing in the new one and the lists go
// back to its first three missions.
void DebugMenu::OnMissionPoolDropdownValueChanged(int newValue) { FillMissionDropdowns(newValue, {0, 1, 2}); }

void DebugMenu::OnMissionDropdownValueChanged(int) { ValidateMissions(); }

bool DebugMenu::ValidateMissions()
{
    const auto lists = MissionDropdowns();
    for (Dropdown* list : lists)
        list->SetColor(WHITE);
    // With the values 2, 5, 2 the pair A-B passes and A-C matches, so A and C turn red and B stays
    // white. When all three are equal, only A and B are marked, as the search stops at the first
    // pair.
    for (std::size_t i = 0; i < lists.size(); ++i)
        for (std::size_t j = i + 1; j < lists.size(); ++j)
            if (lists[i]->value() == lists[j]->value()) {
                lists[i]->SetColor(RED);
                lists[j]->SetColor(RED);
                return false;
            }
    return true;
}

// Both refusals return before anything is changed and leave the panel open, so the choice can be
// corrected.
void DebugMenu::SetMissions()
{
    if (!ValidateMissions()) {
        engine::Log::Warning("[DebugMenu] The same mission is chosen twice, missions not set");
        return;
    }
    auto* controller = MissionController::instance();
    if (!controller) {
        engine::Log::Warning("[DebugMenu] No mission controller, missions not set");
        return;
    }
    const auto* pools = missionPoolDropdown.get();
    // Without a pool list the controller's current pool is started again.
    const int pool = pools ? pools->value() : controller->CurrentMissionPoolId();
    if (pool >= 0 && pool < static_cast<int>(MissionController::MISSION_POOL_NAMES.size()))
        controller->StartNewMissionPool(pool);
    std::vector<int> missions;
    for (const Dropdown* list : MissionDropdowns())
        missions.push_back(list->value());
    // The ids refer to the pool just started, so this call has to follow StartNewMissionPool.
    controller->DEBUG_SetMissions(missions);
    ToggleDebugMenu(false);
}

// Picks a random point around the main camera, or around the world's origin if there is none. A
// camera at x 10 gives an x between 9.5 and 10.5. The camera's own depth is discarded and z is set
// to 0.
engine::Vector3 DebugMenu::SpawnPosition() const
{
    const auto* camera = engine::Camera::main();
    engine::Vector3 at = camera ? camera->transform().position() : engine::Vector3{};
    at.x += engine::Random::Range(-SPAWN_POSITION_VARIANCE, SPAWN_POSITION_VARIANCE);
    at.y += engine::Random::Range(-SPAWN_POSITION_VARIANCE, SPAWN_POSITION_VARIANCE);
    at.z = 0;
    return at;
}

// Builds a spawner on a new object instead of creating a coin directly, so the coin comes about
// through the same component that a level can use. Closing the panel afterwards resumes a run that
// opening it had paused.
void DebugMenu::SpawnCoin()
{
    auto& marker = engine::CreateGameObject("Debug Coin Spawner");
    marker.transform().SetPosition(SpawnPosition());
    auto& spawner = marker.AddComponent<CoinSpawner>();
    spawner.coinSpawnChance = CoinSpawnChance::ALWAYS;
    spawner.gameController = gameController;
    ToggleDebugMenu(false);
}

// Shared by the four public spawn calls, which differ only in the type they pass.
void DebugMenu::SpawnPowerup(PowerupSpawner::PowerupType type)
{
    auto& marker = engine::CreateGameObject("Debug Powerup Spawner");
    marker.transform().SetPosition(SpawnPosition());
    auto& spawner = marker.AddComponent<PowerupSpawner>();
    spawner.spawnedPowerup = type;
    spawner.objectSpawnChance = 100.0f;
    spawner.duration = SPAWNED_POWERUP_DURATION;
    spawner.gameController = gameController;
    ToggleDebugMenu(false);
}

void DebugMenu::ChangeCurrency(int amount)
{
    auto& state = DataManager::instance().saveState;
    // A balance of 30 changed by -50 would be -20 and is stored as 0.
    state.SetCurrencyBalance(std::max(0, SaturatingAdd(state.CurrencyBalance(), amount)));
}
