#pragma once

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"
#include "shared/PowerupEnum.h"

#include <memory>

// A powerup lying in the world: the character picks it up, the despawner below the view
// removes it as missed.
class Powerup : public engine::ComponentOf<Powerup> {
public:
    PowerupEnum type = PowerupEnum::TRIPLE_JUMP;
    float duration = 20.0f; // the spawner overwrites it
    std::shared_ptr<engine::AudioClip> collectSFX;

    void DescribeFields(engine::Fields& f) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool taken_ = false;
};
