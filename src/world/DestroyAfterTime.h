#pragma once

#include "platform/Component.h"

// Removes its object a while after it was created (effects that play once). LandEffect is the
// landing dust's, half a second.
class DestroyAfterTime : public engine::ComponentOf<DestroyAfterTime> {
public:
    float TIME_SECONDS = 1.0f;

    void DescribeFields(engine::Fields& f) override;
    void Awake() override;
};

class LandEffect : public engine::ComponentOf<LandEffect> {
public:
    static constexpr float LIFETIME_SECONDS = 0.5f;
    void Awake() override;
};
