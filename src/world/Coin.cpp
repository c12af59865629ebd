#include "world/Coin.h"

#include "combat/MonkeyCompanionController.h"
#include "missions/framework/MissionController.h"
#include "missions/framework/MissionEvents.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider2D.h"
#include "run/EquippedMods.h"
#include "run/PlayerController.h"
#include "services/AudioManager.h"
#include "shared/Tags.h"

using namespace Tallowby::Missions;

void Coin::DescribeFields(engine::Fields& f)
{
    f("collectEffect", collectEffect);
    f("collectSFX", collectSFX);
}

void Coin::OnTriggerEnter2D(engine::Collider2D& other)
{
    // Two colliders may enter in the same step; the coin counts once. A coin going with its
    // scene is not missed.
    if (gone_ || gameObject().isDestroying() || other.gameObject().isDestroying())
        return;
    engine::GameObject& o = other.gameObject();
    if (o.CompareTag(Tags::PLAYER)) {
        if (auto* player = o.GetComponentInParent<PlayerController>())
            CollectCoin(*player);
    } else if (o.CompareTag(Tags::MONKEY_COLLECTOR)) {
        auto* monkey = o.GetComponentInParent<MonkeyCompanionController>();
        if (PlayerController* player = monkey ? monkey->Player.get() : nullptr) {
            CollectCoin(*player);
            monkey->PlayActionSound();
        }
    } else if (o.CompareTag(Tags::DESPAWNER)) {
        gone_ = true;
        MissionController::DispatchMissionEvent(MissionEvent_MissedCoin());
        engine::Destroy(gameObject());
    }
}

void Coin::CollectCoin(PlayerController& player)
{
    if (gone_)
        return;
    gone_ = true;
    // The character's gear mirrors the record's equipped mods; it holds the one coin-value rule.
    const EquippedMods* mods = player.EquippedMods();
    const int value = mods ? mods->CoinValue() : 1;
    player.CurrencyCollected += value;
    MissionController::DispatchMissionEvent(MissionEvent_CollectedCoin(value));
    if (!collectEffect.empty())
        engine::Instantiate(collectEffect, transform().position());
    if (collectSFX) {
        // The pickup sound keeps its pitch in slow motion.
        if (AudioManager* audio = AudioManager::instance())
            audio->PlayTimescaleIndependentSFX(collectSFX);
        else
            engine().Get<engine::Audio>().PlayClipAtPoint(collectSFX, transform().position());
    }
    engine::Destroy(gameObject());
}
