#pragma once

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>

class PlayerController;

// A coin lying in the world: the character (or a collecting monkey, for its player) takes it; the
// despawner below the view removes it as missed.
class Coin : public engine::ComponentOf<Coin> {
public:
    std::string collectEffect; // template created where the coin was taken
    std::shared_ptr<engine::AudioClip> collectSFX;

    // Worth two with the double-coins mod.
    void CollectCoin(PlayerController& player);

    void DescribeFields(engine::Fields& f) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool gone_ = false;
};
