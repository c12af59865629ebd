/*
 * When the player enters the trigger, adds the powerup through the character's PowerupManager and
 * destroys the pickup, even if no manager was found.
 */
#include "world/SlowMoTutorialPowerupGranter.h"

#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "run/PlayerController.h"
#include "run/PowerupManager.h"
#include "shared/Tags.h"

void SlowMoTutorialPowerupGranter::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (!other.gameObject().CompareTag(Tags::PLAYER))
        return;
    // The touching collider may belong to a child of the character, hence the search through its
    // parents.
    auto* player = other.GetComponentInParent<PlayerController>();
    if (PowerupManager* powerups = player ? player->Powerups() : nullptr)
        powerups->AddPowerup(PowerupEnum::SUPER_SLOW_MO, DURATION_SECONDS, false);
    engine::Destroy(gameObject());
}
