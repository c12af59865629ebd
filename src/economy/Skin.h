#pragma once

#include "economy/CosmeticItem.h"
#include "shared/PlayerTraits.h"
#include "shared/ShurikenFireStrategy.h"

#include <string>
#include <vector>

// A skin: the ninja's look, with gameplay traits, its own sound folders and maybe its own shurikens.
class Skin : public CosmeticItem {
public:
    static constexpr const char* DEFAULT_SFX_PATH = "Default";
    static constexpr const char* DEFAULT_SHURIKEN_PATH = "Projectiles/Shuriken";
    static constexpr ShurikenFireStrategy DEFAULT_SHURIKEN_STRATEGY = ShurikenFireStrategy::FIRE_COMPASS;

    Skin(std::int32_t itemId, CosmeticRarity rarity, CosmeticItemSource source, bool isDefaultItem,
         std::string previewName, std::string resourceName, std::vector<PlayerTraits> traits);

    // Each query tests the traits in a fixed order and the first match decides, so a skin with
    // two traits pulling one value apart gets the earlier rule's value.
    int BonusLives() const;
    float DragValue() const;
    float SpeedModifier() const;
    float LuckModifier() const;
    float SlowMotionModifier() const;
    float PowerupModifier() const;
    bool IsStrong() const;
    bool IsGolddigger() const;
    bool IsWarmonger() const;
    bool HasTrait(PlayerTraits trait) const;

    // Any of the nine sound folders is not "Default".
    bool HasCustomSfx() const;
    // Another shuriken template or another volley pattern than the plain one.
    bool HasCustomShurikens() const;

    std::vector<PlayerTraits> Traits;
    std::string ShurikenPath = DEFAULT_SHURIKEN_PATH;
    ShurikenFireStrategy ShurikenStrategy = DEFAULT_SHURIKEN_STRATEGY;

    std::string ShurikenThrowSFXPath = DEFAULT_SFX_PATH;
    std::string AttackSFXPath = DEFAULT_SFX_PATH;
    std::string JumpSFXPath = DEFAULT_SFX_PATH;
    std::string JumpVOPath = DEFAULT_SFX_PATH;
    std::string DoubleJumpSFXPath = DEFAULT_SFX_PATH;
    std::string DoubleJumpVOPath = DEFAULT_SFX_PATH;
    std::string DeathSFXPath = DEFAULT_SFX_PATH;
    std::string DeathVOPath = DEFAULT_SFX_PATH;
    std::string LandSFXPath = DEFAULT_SFX_PATH;
};
