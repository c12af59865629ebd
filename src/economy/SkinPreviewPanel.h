#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/UiEventReceiver.h"

#include <functional>

class Skin;
class SkinPreview;

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The tooltip objects, one per trait a skin can carry, and two for custom shurikens and sounds.
struct TraitTooltips {
    engine::Handle<engine::GameObject> Fast, Slow, Heavy, Light, Lucky, Strong, Slowmo, Golddigger, Warmonger,
        ExtraLife, BigBoned, Poor, Shurikens, Sfx;
    void DescribeFields(engine::Fields& f);
};

// The big panel of the skin row: the animated skin, its name, a border of its rarity, what its
// traits do, and one button that equips it, buys it or says it comes from missions.
class SkinPreviewPanel : public engine::ComponentOf<SkinPreviewPanel>, public engine::UiEventReceiver {
public:
    engine::Handle<engine::Text> skinNameText;
    engine::Handle<SkinPreview> skinPreview;
    engine::Handle<engine::GameObject> skinPreviewBorderHeroic, skinPreviewBorderMythical, skinPreviewBorderLegendary,
        skinPreviewBorderEthereal, skinPreviewBorderTranscendent;
    TraitTooltips traitTooltips;
    engine::Handle<engine::GameObject> equipSkinButton, buySkinButton, permaLockedButton;
    engine::Handle<engine::Text> buySkinCostText;
    const Skin* skin = nullptr;
    std::function<void()> onButtonClicked;

    SkinPreviewPanel() = default;
    SkinPreviewPanel(const SkinPreviewPanel& o);

    void DescribeFields(engine::Fields& f) override;
    void UiEvents(engine::UiEventTable& events) override;

    void ShowSkinPreview(const Skin& skinToPreview, bool isLocked, std::function<void()> buttonClickedCallback);
    void ShowTooltipsForTraits(const Skin& shown);
    void PreviewPanelButtonClicked();
    void PlayDoubleJumpSound();
};
