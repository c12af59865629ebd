/*
 * Lends starting markers to monkeys and takes them back. Awake copies the authored list into a
 * free list; GetRandomStartPosition removes a marker from that list and ReleasePosition returns
 * it, while the authored list stays whole as the record of which markers belong here. Callers use
 * the static methods and need not know whether a manager exists, since a fresh default marker
 * stands in when there is none or it has run out.
 */
#include "combat/MonkeyCompanionStartPositionManager.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"

#include <algorithm>

using namespace engine;

const std::array<Vector3, 6> MonkeyCompanionStartPositionManager::DEFAULT_OFFSETS_FROM_PLAYER{
    Vector3{-0.4f, -0.4f, 0}, Vector3{0.4f, -0.4f, 0},  Vector3{-0.6f, -0.4f, 0},
    Vector3{0.6f, -0.4f, 0},  Vector3{-0.8f, -0.4f, 0}, Vector3{0.8f, -0.4f, 0}};

void MonkeyCompanionStartPositionManager::DescribeFields(Fields& f) { f("positions", positions); }

void MonkeyCompanionStartPositionManager::Awake()
{
    TakeInstance();
    availablePositions = positions;
}

void MonkeyCompanionStartPositionManager::OnDestroy() { ReleaseInstance(); }

MonkeyCompanionStartPositionManager* MonkeyCompanionStartPositionManager::Find()
{
    // The world is searched only when no instance is registered; with no current engine the answer
    // is null.
    if (auto* manager = instance())
        return manager;
    return Engine::HasCurrent() ? Engine::Current().world().FindObjectOfType<MonkeyCompanionStartPositionManager>()
                                : nullptr;
}

GameObject* MonkeyCompanionStartPositionManager::GetRandomStartPosition(Vector3 playerPosition)
{
    MonkeyCompanionStartPositionManager* manager = Find();
    if (!manager) {
        Log::Info("Couldn't find instance of MonkeyCompanionStartPositionManager - Using default position for monkey!");
        return CreateDefaultPosition(playerPosition);
    }
    auto& free = manager->availablePositions;
    // Markers destroyed since they were listed are dropped first, so the pick below can't return
    // null.
    std::erase_if(free, [](const Handle<GameObject>& marker) { return !marker; });
    if (free.empty()) {
        Log::Info("MonkeyCompanionStartPositionManager ran out of positions - Using default position for monkey!");
        return CreateDefaultPosition(playerPosition);
    }
    const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())));
    GameObject* marker = free[pick].get();
    // Taking the marker off the free list is what keeps a second monkey from getting it.
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
    return marker;
}

// A false result leaves the marker with the caller, who then has to dispose of it. That also
// happens when no manager can be found.
bool MonkeyCompanionStartPositionManager::ReleasePosition(GameObject* marker)
{
    MonkeyCompanionStartPositionManager* manager = Find();
    if (!manager || !marker)
        return false;
    auto& free = manager->availablePositions;
    // Only the manager's own markers go back; a default one belongs to nobody.
    const bool ownMarker = std::find(manager->positions.begin(), manager->positions.end(),
                                     Handle<GameObject>(marker)) != manager->positions.end();
    if (!ownMarker)
        return false;
    // Releasing twice must not list a marker twice, or two monkeys could be given the same one.
    if (std::find(free.begin(), free.end(), Handle<GameObject>(marker)) == free.end())
        free.emplace_back(marker);
    return true;
}

// The caller owns the new object. With the player at (2, 5) and the fourth offset picked, the
// marker stands at (2.6, 4.6).
GameObject* MonkeyCompanionStartPositionManager::CreateDefaultPosition(Vector3 playerPosition)
{
    const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(DEFAULT_OFFSETS_FROM_PLAYER.size())));
    GameObject& marker = CreateGameObject("MonkeyStartPosition");
    marker.transform().SetPosition(playerPosition + DEFAULT_OFFSETS_FROM_PLAYER[pick]);
    return &marker;
}
