/*
 * Builds a player effect with its type fixed to PLAYER_EFFECT, the value PlayerCosmetics tests
 * before it casts an item back to PlayerEffect.
 */
#include "economy/PlayerEffect.h"

#include <utility>

PlayerEffect::PlayerEffect(std::int32_t itemId, CosmeticRarity rarity, CosmeticItemSource source, bool isDefaultItem,
                           std::string previewName, std::string resourceName, engine::Gradient lineGradient)
    : CosmeticItem(itemId, CosmeticType::PLAYER_EFFECT, rarity, source, isDefaultItem, std::move(previewName),
                   std::move(resourceName)),
      LineGradient(std::move(lineGradient))
{}
