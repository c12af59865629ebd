/*
 * Turns a skin's traits into the numbers and flags that gameplay reads. The trait methods search
 * the list anew on each call, and where traits conflict, the order of the tests decides. A
 * modifier of 1 changes nothing.
 */
#include "economy/Skin.h"

#include <algorithm>
#include <utility>

Skin::Skin(std::int32_t itemId, CosmeticRarity rarity, CosmeticItemSource source, bool isDefaultItem,
           std::string previewName, std::string resourceName, std::vector<PlayerTraits> traits)
    : CosmeticItem(itemId, CosmeticType::SKIN, rarity, source, isDefaultItem, std::move(previewName),
                   std::move(resourceName)),
      Traits(std::move(traits))
{}

bool Skin::HasTrait(PlayerTraits trait) const { return std::find(Traits.begin(), Traits.end(), trait) != Traits.end(); }

int Skin::BonusLives() const { return HasTrait(PlayerTraits::EXTRA_LIFE) ? 1 : 0; }

// Heavy traits win: HEAVY with LIGHT gives 0.5, and no weight trait gives 0.2.
float Skin::DragValue() const
{
    if (HasTrait(PlayerTraits::HEAVY) || HasTrait(PlayerTraits::BIG_BONED))
        return 0.5f;
    if (HasTrait(PlayerTraits::LIGHT))
        return 0.15f;
    return 0.2f;
}

// FAST is tested first, so FAST with BIG_BONED gives 1.1, not 0.8.
float Skin::SpeedModifier() const
{
    if (HasTrait(PlayerTraits::FAST))
        return 1.1f;
    if (HasTrait(PlayerTraits::SLOW) || HasTrait(PlayerTraits::BIG_BONED))
        return 0.8f;
    return 1.0f;
}

// LUCKY with POOR gives 1.1; POOR without a lucky trait gives 0, which wipes out whatever it
// multiplies.
float Skin::LuckModifier() const
{
    if (HasTrait(PlayerTraits::LUCKY) || HasTrait(PlayerTraits::GOLDDIGGER))
        return 1.1f;
    if (HasTrait(PlayerTraits::POOR))
        return 0.0f;
    return 1.0f;
}

float Skin::SlowMotionModifier() const { return HasTrait(PlayerTraits::SLOWMO) ? 0.75f : 1.0f; }

float Skin::PowerupModifier() const { return HasTrait(PlayerTraits::WARMONGER) ? 1.75f : 1.0f; }

bool Skin::IsStrong() const { return HasTrait(PlayerTraits::STRONG); }

bool Skin::IsGolddigger() const { return HasTrait(PlayerTraits::GOLDDIGGER); }

bool Skin::IsWarmonger() const { return HasTrait(PlayerTraits::WARMONGER); }

// One folder that differs from the default is enough.
bool Skin::HasCustomSfx() const
{
    for (const std::string* folder : {&JumpVOPath, &DoubleJumpVOPath, &DeathVOPath, &JumpSFXPath, &DoubleJumpSFXPath,
                                      &DeathSFXPath, &AttackSFXPath, &LandSFXPath, &ShurikenThrowSFXPath}) {
        if (*folder != DEFAULT_SFX_PATH)
            return true;
    }
    return false;
}

// A custom picture or a custom strategy counts on its own.
bool Skin::HasCustomShurikens() const
{
    return ShurikenPath != DEFAULT_SHURIKEN_PATH || ShurikenStrategy != DEFAULT_SHURIKEN_STRATEGY;
}
