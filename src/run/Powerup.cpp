#include "run/Powerup.h"

#include "missions/framework/MissionController.h"
#include "missions/framework/MissionEvents.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider2D.h"
#include "run/PlayerController.h"
#include "run/PowerupManager.h"
#include "shared/Tags.h"

using namespace Tallowby::Missions;

void Powerup::DescribeFields(engine::Fields& f)
{
    // Files name a component by "type", so the powerup's own type needs another key.
    f("powerupType", type);
    f("duration", duration);
    f("collectSFX", collectSFX);
}

void Powerup::OnTriggerEnter2D(engine::Collider2D& other)
{
    // Two colliders may enter in the same step; the pickup counts once.
    if (taken_)
        return;
    engine::GameObject& o = other.gameObject();
    if (o.CompareTag(Tags::PLAYER)) {
        auto* player = o.GetComponentInParent<PlayerController>();
        if (!player)
            return;
        taken_ = true;
        if (collectSFX)
            engine().Get<engine::Audio>().PlayClipAtPoint(collectSFX, transform().position());
        player->Powerups()->AddPowerup(type, duration, false);
        ++player->PowerupsCollected;
        engine::Destroy(gameObject());
    } else if (o.CompareTag(Tags::DESPAWNER)) {
        taken_ = true;
        MissionController::DispatchMissionEvent(MissionEvent_MissedPowerup(type));
        engine::Destroy(gameObject());
    }
}
