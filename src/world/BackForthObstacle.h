#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Task.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

// A crusher shuttling between where it starts and an offset from there: out in forwardTime,
// back in backTime, after a first delay; it clangs at the far end.
class BackForthObstacle : public engine::ComponentOf<BackForthObstacle> {
public:
    float forwardTime = 1.0f;
    float backTime = 1.0f;
    engine::Vector3 targetOffset{};
    float delay = 0.0f;
    float delayTimer = 0.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> wallCollideSound;
    engine::Handle<engine::AudioSource> audioSource;

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
    bool MovingForward() const { return forward_; }
    // Where it will be `seconds` from now (the bot's look ahead).
    engine::Vector3 PredictLocalPosition(float seconds) const;

private:
    engine::Task Shuttle();
    // Units a second on the way to the far end or back.
    float Speed(bool forward) const;
    engine::Vector3 start_{};
    engine::Vector3 end_{};
    bool forward_ = true;
};
