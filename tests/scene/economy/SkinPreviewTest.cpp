/*
 * Checks that the skin preview greets with a skin's voice, shows that skin's sprites and plays its
 * sounds as the animation runs. The fixture builds only what the preview needs: an audio manager,
 * a canvas, and one object with an image, an animator and the preview itself. A test loads a skin,
 * steps the engine so that the animator can act, and then reads the image or the audio history.
 * Each read of the history empties it, so sounds from loading must be taken out before those of
 * the animation are judged.
 */
#include "economy/SkinPreview.h"
#include "economy/CosmeticCatalogue.h"
#include "economy/RegisterEconomyComponents.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSetup.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSetup.h"
#include "services/AudioManager.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

// Shares its name with the shop's panel component; the unnamed namespace keeps the two types apart
// when the tests are linked into one program.
struct SkinPreviewPanel : ::testing::Test {
    SkinPreviewPanel()
    {
        // The null backend gives the canvas a 540 by 960 screen without opening a window, and is
        // set before the canvas is built.
        engine->Get<engine::RenderSystem>().SetBackend(std::make_unique<engine::NullRenderBackend>(540, 960));
        engine::RegisterRenderComponents(engine->components());
        engine::RegisterUiComponents(engine->components());
        engine::RegisterAnimComponents(engine->components());
        RegisterEconomyComponents(engine->components());
        auto& audio = engine::CreateGameObject("Audio");
        audio.AddComponent<AudioManager>().voiceoverSource = &audio.AddComponent<engine::AudioSource>();
        auto& canvas = engine::CreateGameObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::CanvasScaler>();
        canvas.AddComponent<engine::Canvas>();
        auto& o = engine::CreateGameObject("Preview", &canvas.transform());
        rt = &o.AddComponent<engine::RectTransform>();
        // With both anchors on the same point, sizeDelta is the whole size, so the rectangle is
        // 256 units square whatever the canvas measures.
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->sizeDelta = {256, 256};
        image = &o.AddComponent<engine::Image>();
        image->sprite = engine::SpriteRef("Customization/Skins/quor/idle_0");
        o.AddComponent<engine::Animator>().controller = "Animators/Customization/SkinPreview";
        preview = &o.AddComponent<SkinPreview>();
        preview->skinPreview = image;
        preview->skinPreviewRt = rt;
        engine.Step();
    }

    // The clips started since the last look, by resource path.
    std::vector<std::string> Played()
    {
        auto& audio = engine->Get<engine::Audio>();
        std::vector<std::string> out;
        for (const auto& r : audio.history())
            out.push_back(r.clip);
        audio.ClearHistory();
        return out;
    }
    static bool AnyIn(const std::vector<std::string>& clips, const std::string& folder)
    {
        // Searching backwards from position 0 can match only at the start, so this asks whether a
        // clip's path begins with the folder.
        return std::any_of(clips.begin(), clips.end(), [&](const std::string& c) { return c.rfind(folder, 0) == 0; });
    }

    testing_support::TestEngine engine;
    engine::RectTransform* rt = nullptr;
    engine::Image* image = nullptr;
    SkinPreview* preview = nullptr;
};

// The cast is unchecked, so the id must belong to a skin.
const Skin& SkinOf(std::int32_t id) { return static_cast<const Skin&>(CosmeticCatalogue::GetItemFromId(id)); }

} // namespace

TEST_F(SkinPreviewPanel, LoadingASkinGreetsWithItsVoiceAndShowsItsSprites)
{
    Played();
    // The greeting is part of loading: it is looked for before any frame is stepped.
    preview->LoadSkinPreview(SkinOf(101)); // kunoichi, the Hannya voice
    EXPECT_TRUE(AnyIn(Played(), "Customization/Skins/SFX/DoubleJumpVO/Hannya/"));
    EXPECT_EQ(preview->skinSprites.size(), 13u);

    // The image takes the skin's sprite only once the animator has run, so one frame has to pass.
    engine.Step();
    const engine::Sprite* shown = image->sprite.get();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->texture, preview->skinSprites.front()->texture);
    // The sprite's pivot in pixels over the rectangle: 64 of 256.
    EXPECT_FLOAT_EQ(rt->pivot.x, 0.25f);
    EXPECT_FLOAT_EQ(rt->pivot.y, 0.25f);
}

TEST_F(SkinPreviewPanel, TheAnimationsEventsPlayTheSkinsJumpAndLandSounds)
{
    preview->LoadSkinPreview(SkinOf(147)); // pixel: its own jump and land sounds, its own voice
    // Throws away the greeting that loading started, so that what is heard below comes from the
    // running animation.
    Played();
    std::vector<std::string> heard;
    // 360 frames give the animation time to reach both its jump and its landing.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        engine.Step();
        for (const std::string& clip : Played())
            heard.push_back(clip);
    }
    EXPECT_TRUE(AnyIn(heard, "Customization/Skins/SFX/JumpSFX/Pixel/"));
    EXPECT_TRUE(AnyIn(heard, "Customization/Skins/SFX/JumpVO/Pixel/"));
    EXPECT_TRUE(AnyIn(heard, "Customization/Skins/SFX/LandSFX/Pixel/"));
    // The skin's sounds must replace the default jump sound, not play along with it.
    EXPECT_FALSE(AnyIn(heard, "Customization/Skins/SFX/JumpSFX/Default/"));
}
