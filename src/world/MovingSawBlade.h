#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <vector>

// A saw blade running along a path of nodes, round and round or back and forth; without path
// nodes of its own it takes its parent's children tagged "SawBladePathNode", in order.
class MovingSawBlade : public engine::ComponentOf<MovingSawBlade> {
public:
    std::vector<engine::Handle<engine::GameObject>> path; // the nodes, in order
    int pathIndex = 0;
    float SPEED = 2.0f; // units per frame at 60 frames per second, times speedMultiplier / 60
    bool isPingPong = false;
    int direction = 1;
    float speedMultiplier = 60.0f;

    void DescribeFields(engine::Fields& f) override;
    void Awake() override;
    void Update() override;

    // Where the blade will be every `step` seconds from now, `count` times, the first being now
    // (the bot's look ahead).
    std::vector<engine::Vector3> PredictPath(float step, int count) const;

private:
    // One step toward the target node; the index moves on once the node is reached.
    static void Advance(engine::Vector3& at, int& index, int& dir, float distance,
                        const std::vector<engine::Vector3>& nodes, bool pingPong);
    std::vector<engine::Vector3> NodePositions() const;
};
