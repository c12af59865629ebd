#pragma once

#include "economy/CosmeticItem.h"
#include "platform/effects/Gradient.h"

// A trail behind the ninja: a template of particles and a colour for the effect line.
class PlayerEffect : public CosmeticItem {
public:
    PlayerEffect(std::int32_t itemId, CosmeticRarity rarity, CosmeticItemSource source, bool isDefaultItem,
                 std::string previewName, std::string resourceName, engine::Gradient lineGradient);

    engine::Gradient LineGradient;
};
