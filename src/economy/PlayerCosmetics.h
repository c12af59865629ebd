#pragma once

#include "economy/PlayerEffect.h"
#include "economy/Skin.h"
#include "economy/SkinSounds.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "save/CosmeticItemList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class LineRenderer;
class SpriteRenderer;
struct Sprite;
} // namespace engine

// Dresses the player character in what the record says is equipped: the skin's sprites, drag and
// sounds, the accessory and the player effect with its trail colour. The record stays the truth;
// what is applied lives only here.
class PlayerCosmetics : public engine::ComponentOf<PlayerCosmetics> {
public:
    // ---- authored -----------------------------------------------------------------------------
    engine::Handle<engine::GameObject> accessoryAttachmentPoint;
    engine::Handle<engine::GameObject> playerEffectsAttachmentPoint;
    engine::Handle<engine::LineRenderer> lineEffect;

    // ---- the equipped skin's sounds; the player picks a random clip when the moment comes -----
    SoundSet attackSounds, jumpSounds, jumpVoiceSounds, doubleJumpSounds, doubleJumpVoiceSounds, deathVoiceSounds,
        deathSounds, shurikenThrowSounds, landSounds;

    PlayerCosmetics() = default;
    // Copies the authored references only: a copy applies its own equipment when it wakes.
    PlayerCosmetics(const PlayerCosmetics& other);

    void DescribeFields(engine::Fields& f) override;

    // When created: finds the sprite renderer, listens to equipment changes and applies the
    // saved equipped list.
    void Awake() override;
    // When destroyed: stops listening.
    void OnDestroy() override;
    // After the animators: the animated default sprite is swapped for the equipped skin's sprite
    // of the same name.
    void LateUpdate() override;

    // Applies a list of equipped ids; already applied items are skipped. An id the catalogue does
    // not know resets the saved equipment to the starting items.
    void OnCustomizationDataUpdated(const CosmeticItemList& equippedItemList);
    void ChangeSkin(const Skin& skin);
    void AttachAccessory(const std::string& accessoryResourceName);
    void AttachPlayerEffect(const PlayerEffect& playerEffect);
    // A random accessory, skin and effect, for show: the record is not touched.
    void RandomisePlayer();

    const Skin* EquippedSkin() const { return equippedSkin; }
    // The first child of the player effect: the player lights it while a jump is charged.
    engine::GameObject* BoostEffect() const;
    std::int32_t EquippedAccessoryId() const { return equippedAccessoryId; }
    std::int32_t EquippedPlayerEffectId() const { return equippedPlayerEffectId; }
    const std::vector<std::shared_ptr<const engine::Sprite>>& EquippedSkinSprites() const
    {
        return equippedSkinSprites;
    }

private:
    void ResetEquippedGear(const std::string& missingId);
    void LoadSkinSounds(const Skin& skin);
    static void DestroyChildren(engine::GameObject& point);
    // The template's copy at the point's position and rotation, as the point's child; null when
    // there is no such template (quietly: a missing item art is no error of the player's).
    static engine::GameObject* InstantiateAt(const std::string& templatePath, engine::GameObject& point);

    engine::SpriteRenderer* playerSpriteRenderer = nullptr;
    std::vector<std::shared_ptr<const engine::Sprite>> equippedSkinSprites;
    const Skin* equippedSkin = nullptr;
    // 0 is no catalogue id, so the first list applies everything.
    std::int32_t equippedAccessoryId = 0;
    std::int32_t equippedPlayerEffectId = 0;
    engine::Handle<engine::GameObject> _boostEffect;
    engine::Event<const CosmeticItemList&>::Subscription equippedItemsSubscription;
};
