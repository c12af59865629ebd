#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Task.h"

#include <functional>

namespace engine {
class GameObject;
}

// Shows the buttons that need the network or a signed-in player only when they can work: the
// achievements and leaderboard buttons while the player is signed in to the game services, the
// rate button while a probe of a public page succeeds (every 5 seconds, for the whole session).
class ButtonConnectionManager : public engine::ComponentOf<ButtonConnectionManager> {
public:
    static constexpr float PROBE_INTERVAL = 5.0f;

    engine::Handle<engine::GameObject> btnAchieve;
    engine::Handle<engine::GameObject> btnLeader;
    engine::Handle<engine::GameObject> btnRate;
    void DescribeFields(engine::Fields& f) override;

    void Awake() override;
    void Start() override;

    void setButtons(bool isConnected);
    // GETs the probe page, calls back with whether it answered, waits, and again, for good.
    static engine::Task repeatCheckInternetConnection(std::function<void(bool)> callback);
};
