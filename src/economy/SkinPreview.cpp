/*
 * Shows a chosen skin on an image whose animation runs through another skin's sprites.
 * LoadSkinPreview fills the sprite list and four sound sets; from then on LateUpdate replaces the
 * animated sprite by name, and the animation's events play from those sets. Until a skin is loaded
 * the list is empty and the image stays as the animation left it.
 */
#include "economy/SkinPreview.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void SkinPreview::DescribeFields(engine::Fields& f)
{
    f("skinPreview", skinPreview);
    f("skinPreviewRt", skinPreviewRt);
}

void SkinPreview::AnimationEvents(engine::AnimationEventTable& events)
{
    events("AnimEv_PlayJumpSoundWithVoiceover", [this] { AnimEv_PlayJumpSoundWithVoiceover(); });
    events("AnimEv_PlayJumpSoundWithoutVoiceover", [this] { AnimEv_PlayJumpSoundWithoutVoiceover(); });
    events("AnimEv_PlayLandSound", [this] { AnimEv_PlayLandSound(); });
}

void SkinPreview::LoadSkinPreview(const Skin& skin)
{
    // Both the sprites and the sounds are replaced together, so a second call switches the preview
    // to another skin with nothing left over from the last.
    skinSprites = engine().Get<engine::RenderSystem>().sprites().GetAtlas("Customization/Skins/" + skin.ResourceName);
    jumpSounds = SkinSounds::Load(skin, "JumpSFX");
    jumpVoiceSounds = SkinSounds::Load(skin, "JumpVO");
    landSounds = SkinSounds::Load(skin, "LandSFX");
    doubleJumpVoiceSounds = SkinSounds::Load(skin, "DoubleJumpVO");
    // Has to follow the loading of doubleJumpVoiceSounds, or the shout would come from the
    // previous skin's set.
    PlayDoubleJumpSound();
}

void SkinPreview::LateUpdate()
{
    engine::Image* image = skinPreview.get();
    if (skinSprites.empty() || !image)
        return;
    const engine::Sprite* shown = image->sprite.get();
    if (!shown)
        return;
    for (const auto& sprite : skinSprites) {
        // The sprite name is the link between the two skins. A frame with no namesake in the
        // loaded atlas keeps the sprite the animation set.
        if (sprite->name != shown->name)
            continue;
        image->sprite = engine::SpriteRef(sprite);
        if (engine::RectTransform* rt = skinPreviewRt.get()) {
            // The sprite's pivot in pixels over the rectangle's own size (before any scale above
            // it, so that a preview scaled up to fill its frame keeps the pivot where it belongs).
            const engine::Vector2 size = rt->size();
            // The pivot is a fraction of the rectangle, not of the sprite: pivotX 0.5 on a sprite
            // 200 wide in a rectangle 100 wide gives 1.0. The size test above keeps an unsized
            // rectangle from dividing by zero.
            if (size.x > 0 && size.y > 0)
                rt->pivot = {sprite->pivotX * sprite->rect.w / size.x, sprite->pivotY * sprite->rect.h / size.y};
        }
        break;
    }
}

void SkinPreview::PlayJumpSound(bool withVoiceover)
{
    SkinSounds::PlayRandomSound(jumpSounds);
    if (withVoiceover)
        SkinSounds::PlayRandomVoiceoverSound(jumpVoiceSounds);
}

void SkinPreview::AnimEv_PlayLandSound() { SkinSounds::PlayRandomSound(landSounds); }

void SkinPreview::PlayDoubleJumpSound() { SkinSounds::PlayRandomVoiceoverSound(doubleJumpVoiceSounds); }
