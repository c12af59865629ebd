#pragma once

#include "economy/Skin.h"
#include "economy/SkinSounds.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/anim/AnimationEventReceiver.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class RectTransform;
struct Sprite;
} // namespace engine

// The animated ninja of the item browser's skin panel. An authored animation moves the image
// through the default skin's sprites and calls the sound events; this swaps in the previewed
// skin's sprite of the same name and plays its sounds.
class SkinPreview : public engine::ComponentOf<SkinPreview>, public engine::AnimationEventReceiver {
public:
    engine::Handle<engine::Image> skinPreview;
    engine::Handle<engine::RectTransform> skinPreviewRt;

    std::vector<std::shared_ptr<const engine::Sprite>> skinSprites;
    SoundSet jumpSounds, jumpVoiceSounds, landSounds, doubleJumpVoiceSounds;

    void DescribeFields(engine::Fields& f) override;
    void AnimationEvents(engine::AnimationEventTable& events) override;

    // Loads the skin's sprites and preview sounds and greets with a double-jump shout.
    void LoadSkinPreview(const Skin& skin);
    // After the animators: the shown sprite becomes the previewed skin's sprite of the same name,
    // pivoted where that sprite's pivot is.
    void LateUpdate() override;

    void AnimEv_PlayJumpSoundWithVoiceover() { PlayJumpSound(true); }
    void AnimEv_PlayJumpSoundWithoutVoiceover() { PlayJumpSound(false); }
    void AnimEv_PlayLandSound();
    void PlayJumpSound(bool withVoiceover);
    void PlayDoubleJumpSound();
};
