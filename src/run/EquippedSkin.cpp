/*
 * Looks up the equipped skin id, where 0 means none, and resolves it through the catalogue. An id
 * that throws or names another kind of item falls through to the default.
 */
#include "run/EquippedSkin.h"

#include "economy/CosmeticCatalogue.h"
#include "economy/Skin.h"
#include "platform/Engine.h"
#include "save/DataManager.h"
#include "shared/BasicCosmetics.h"

const Skin& EquippedSkin()
{
    int id = BasicCosmetics::DEFAULT_SKIN;
    if (engine::Engine::HasCurrent()) {
        SaveState& save = DataManager::instance().saveState;
        if (save.Data())
            if (int equipped = save.GetEquippedCosmeticItemByType(CosmeticType::SKIN); equipped != 0)
                id = equipped;
    }
    try {
        if (auto* skin = dynamic_cast<const Skin*>(&CosmeticCatalogue::GetItemFromId(id)))
            return *skin;
    } catch (const std::exception&) {
    }
    // The default id must name a Skin, or this cast throws.
    return dynamic_cast<const Skin&>(CosmeticCatalogue::GetItemFromId(BasicCosmetics::DEFAULT_SKIN));
}
