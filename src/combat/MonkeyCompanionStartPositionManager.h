#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Singleton.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
}

// Hands out the spots the monkeys stand on before a run starts, so that two of them never stand
// on the same one. Optional: without one in the scene, a monkey stands beside the character.
class MonkeyCompanionStartPositionManager : public engine::ComponentOf<MonkeyCompanionStartPositionManager>,
                                            public engine::Singleton<MonkeyCompanionStartPositionManager> {
public:
    static const std::array<engine::Vector3, 6> DEFAULT_OFFSETS_FROM_PLAYER;

    std::vector<engine::Handle<engine::GameObject>> positions;
    std::vector<engine::Handle<engine::GameObject>> availablePositions;

    void DescribeFields(engine::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    static engine::GameObject* GetRandomStartPosition(engine::Vector3 playerPosition);
    // False when the marker is not one of the manager's (a default one, which nobody takes back).
    static bool ReleasePosition(engine::GameObject* marker);
    // A new empty marker beside the character.
    static engine::GameObject* CreateDefaultPosition(engine::Vector3 playerPosition);

private:
    static MonkeyCompanionStartPositionManager* Find();
};
