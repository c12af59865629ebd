#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace engine {
class SpriteRenderer;
}

// A lantern's flicker: now and then, at random moments, its light takes a random strength.
class RandomAlpha : public engine::ComponentOf<RandomAlpha> {
public:
    engine::Handle<engine::SpriteRenderer> lanternRenderer;
    float flickerTimer = 0.0f;
    float frequency = 0.2f;

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
    void Update() override;
};
