/*
 * Applies the saved list of equipped ids to the player object. Awake subscribes to the record and
 * applies the list at once if data is loaded; later changes come through the same
 * OnCustomizationDataUpdated, which hands only items that differ from the applied ones to
 * ChangeSkin, AttachAccessory or AttachPlayerEffect. ChangeSkin merely stores the new sprites, and
 * LateUpdate then puts them on the renderer by matching names. An id missing from the catalogue
 * ends the pass and rewrites the saved list.
 */
#include "economy/PlayerCosmetics.h"

#include "economy/CosmeticCatalogue.h"
#include "economy/KeyNotFoundError.h"
#include "missions/framework/MissionController.h"
#include "missions/framework/MissionEvents.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/effects/LineRenderer.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "save/DataManager.h"
#include "shared/BasicCosmetics.h"

namespace {

constexpr const char* SKINS_FOLDER = "Customization/Skins/";
constexpr const char* ACCESSORIES_FOLDER = "Customization/Accessories/";
constexpr const char* PLAYER_EFFECTS_FOLDER = "Customization/PlayerEffects/";

SaveState& Record() { return DataManager::instance().saveState; }

} // namespace

// The renderer pointer stays null and the applied ids stay 0. A copied pointer would repaint the
// original's sprite, and copied ids would make the first list look already applied.
PlayerCosmetics::PlayerCosmetics(const PlayerCosmetics& other)
    : ComponentOf(other), accessoryAttachmentPoint(other.accessoryAttachmentPoint),
      playerEffectsAttachmentPoint(other.playerEffectsAttachmentPoint), lineEffect(other.lineEffect)
{}

// Only the authored references are listed; the applied state is rebuilt from the record.
void PlayerCosmetics::DescribeFields(engine::Fields& f)
{
    f("accessoryAttachmentPoint", accessoryAttachmentPoint);
    f("playerEffectsAttachmentPoint", playerEffectsAttachmentPoint);
    f("lineEffect", lineEffect);
}

void PlayerCosmetics::Awake()
{
    playerSpriteRenderer = GetComponent<engine::SpriteRenderer>();
    SaveState& record = Record();
    // The callback holds a raw this, so OnDestroy has to drop the subscription before the
    // component goes.
    equippedItemsSubscription = record.OnEquippedItemsUpdated.Subscribe(
        [this](const CosmeticItemList& list) { OnCustomizationDataUpdated(list); });
    // Without loaded data nothing is applied yet; the first update event does it.
    if (record.Data())
        OnCustomizationDataUpdated(record.EquippedCosmeticItems());
}

void PlayerCosmetics::OnDestroy() { equippedItemsSubscription.Reset(); }

void PlayerCosmetics::OnCustomizationDataUpdated(const CosmeticItemList& equippedItemList)
{
    engine::Log::Info("[CustomizationController] OnCustomizationDataUpdated()");
    // The list may be the record's own, which a reset below replaces: walk a copy.
    const std::vector<std::int32_t> ids = equippedItemList.itemIds;
    // Items before an unknown id stay applied and those after it are not reached: for ids 1, 99, 3
    // with 99 unknown, 1 is applied and 3 is not.
    try {
        for (std::int32_t id : ids) {
            const CosmeticItem& item = CosmeticCatalogue::GetItemFromId(id);
            // The Type test is what makes the casts below valid. Accessories and effects are
            // compared by id, skins by address, which relies on the catalogue returning the same
            // object for the same id.
            if (id != equippedAccessoryId && item.Type == CosmeticType::ACCESSORY) {
                AttachAccessory(item.ResourceName);
                equippedAccessoryId = id;
            } else if (&item != equippedSkin && item.Type == CosmeticType::SKIN) {
                ChangeSkin(static_cast<const Skin&>(item));
                equippedSkin = static_cast<const Skin*>(&item);
            } else if (id != equippedPlayerEffectId && item.Type == CosmeticType::PLAYER_EFFECT) {
                AttachPlayerEffect(static_cast<const PlayerEffect&>(item));
                equippedPlayerEffectId = id;
            }
        }
    } catch (const KeyNotFoundError& e) {
        // The exception's text is the bare key, so it serves as the missing id.
        ResetEquippedGear(e.what());
    }
    // Sent for each list, even if nothing changed or the gear was reset.
    Tallowby::Missions::MissionController::DispatchMissionEvent(Tallowby::Missions::MissionEvent_GearEquipped());
}

void PlayerCosmetics::ResetEquippedGear(const std::string& missingId)
{
    engine::Log::Error("The item with ID `" + missingId + "` does not exist in the current game. \n" +
                       "Your equipped gear will now be reset in order to prevent any additional errors.");
    // Written straight into the record: telling the listeners would re-apply a list mid-apply.
    if (DataStore* data = Record().Data())
        data->EquippedCosmeticItems.itemIds = {BasicCosmetics::DEFAULT_SKIN, BasicCosmetics::NO_ACCESSORY,
                                               BasicCosmetics::DEFAULT_PLAYER_EFFECT};
}

// Does not record the skin as equipped: the callers in this class set equippedSkin afterwards.
// Without a body among the parents the drag is left alone, while sprites and sounds still change.
void PlayerCosmetics::ChangeSkin(const Skin& skin)
{
    engine::Log::Info("[CustomizationController] ChangeSkin(" + skin.ResourceName + ")");
    equippedSkinSprites = engine().Get<engine::RenderSystem>().sprites().GetAtlas(SKINS_FOLDER + skin.ResourceName);
    if (auto* body = GetComponentInParent<engine::Rigidbody2D>())
        body->SetDrag(skin.DragValue());
    LoadSkinSounds(skin);
}

// Each set is replaced whole, so no clip of the previous skin remains.
void PlayerCosmetics::LoadSkinSounds(const Skin& skin)
{
    attackSounds = SkinSounds::Load(skin, "AttackSFX");
    jumpSounds = SkinSounds::Load(skin, "JumpSFX");
    jumpVoiceSounds = SkinSounds::Load(skin, "JumpVO");
    doubleJumpSounds = SkinSounds::Load(skin, "DoubleJumpSFX");
    doubleJumpVoiceSounds = SkinSounds::Load(skin, "DoubleJumpVO");
    deathVoiceSounds = SkinSounds::Load(skin, "DeathVO");
    deathSounds = SkinSounds::Load(skin, "DeathSFX");
    shurikenThrowSounds = SkinSounds::Load(skin, "ShurikenThrowSFX");
    landSounds = SkinSounds::Load(skin, "LandSFX");
}

void PlayerCosmetics::DestroyChildren(engine::GameObject& point)
{
    for (engine::Transform* child : point.transform().children())
        engine::Destroy(child->gameObject());
}

// Only the point's z rotation is carried over: a rotationZ of 90 becomes {0, 0, 90}.
engine::GameObject* PlayerCosmetics::InstantiateAt(const std::string& templatePath, engine::GameObject& point)
{
    engine::Engine& e = engine::Engine::Current();
    if (!e.resources().Exists(templatePath))
        return nullptr;
    engine::GameObject* prefab = e.resources().LoadTemplate(templatePath);
    if (!prefab)
        return nullptr;
    engine::Transform& at = point.transform();
    return &engine::Instantiate(*prefab, at.position(), engine::Vector3{0, 0, at.rotationZ()}, &at);
}

void PlayerCosmetics::AttachAccessory(const std::string& accessoryResourceName)
{
    engine::Log::Info("[CustomizationController] AttachAccessory(" + accessoryResourceName + ")");
    engine::GameObject* point = accessoryAttachmentPoint.get();
    if (!point)
        return;
    // Cleared before the name is tested, so an item without a resource name takes the old
    // accessory off and leaves the point bare.
    DestroyChildren(*point);
    if (accessoryResourceName.empty())
        return;
    InstantiateAt(ACCESSORIES_FOLDER + accessoryResourceName, *point);
}

void PlayerCosmetics::AttachPlayerEffect(const PlayerEffect& playerEffect)
{
    engine::Log::Info("[CustomizationController] AttachPlayerEffect(" + playerEffect.ResourceName + ")");
    if (engine::GameObject* point = playerEffectsAttachmentPoint.get()) {
        DestroyChildren(*point);
        if (!playerEffect.ResourceName.empty()) {
            engine::GameObject* effect = InstantiateAt(PLAYER_EFFECTS_FOLDER + playerEffect.ResourceName, *point);
            // The template's first child is taken as the boost object, so the order of children in
            // the template matters. It starts hidden.
            if (effect && effect->transform().childCount() > 0) {
                engine::GameObject& boost = effect->transform().GetChild(0).gameObject();
                _boostEffect = &boost;
                boost.SetActive(false);
            }
        }
    }
    // Outside the block above, so the trail takes its colour even without an attachment point or a
    // template.
    if (engine::LineRenderer* line = lineEffect.get())
        line->colorGradient = playerEffect.LineGradient;
}

engine::GameObject* PlayerCosmetics::BoostEffect() const { return _boostEffect.get(); }

void PlayerCosmetics::LateUpdate()
{
    if (equippedSkinSprites.empty() || !playerSpriteRenderer)
        return;
    const engine::Sprite* shown = playerSpriteRenderer->sprite.get();
    if (!shown)
        return;
    // If the animator shows a sprite named "run_1", the skin's own "run_1" replaces it. A name the
    // atlas lacks leaves the animated sprite in place, and a sprite that is already the skin's is
    // not assigned again.
    for (const auto& sprite : equippedSkinSprites) {
        if (sprite->name == shown->name && sprite.get() != shown) {
            playerSpriteRenderer->sprite = engine::SpriteRef(sprite);
            break;
        }
    }
}

// The applied ids and skin are recorded as in a normal update, so the next list from the record
// sees the difference and puts the saved gear back. The casts rely on the catalogue returning an
// id of the requested type.
void PlayerCosmetics::RandomisePlayer()
{
    const auto& accessory =
        CosmeticCatalogue::GetItemFromId(CosmeticCatalogue::GetRandomCosmeticItemIdByType(CosmeticType::ACCESSORY));
    AttachAccessory(accessory.ResourceName);
    equippedAccessoryId = accessory.itemId;
    const auto& skin = static_cast<const Skin&>(
        CosmeticCatalogue::GetItemFromId(CosmeticCatalogue::GetRandomCosmeticItemIdByType(CosmeticType::SKIN)));
    ChangeSkin(skin);
    equippedSkin = &skin;
    const auto& effect = static_cast<const PlayerEffect&>(CosmeticCatalogue::GetItemFromId(
        CosmeticCatalogue::GetRandomCosmeticItemIdByType(CosmeticType::PLAYER_EFFECT)));
    AttachPlayerEffect(effect);
    equippedPlayerEffectId = effect.itemId;
}
