/*
 * Fills the skin panel for one skin at a time and passes its button click back to whoever opened
 * it. ShowSkinPreview stores the skin and the callback, starts the animated preview, then sets the
 * name, border, tooltips and buttons from the skin's data and the locked flag. The panel takes no
 * decision about equipping or buying; the stored callback does whatever the click means. Each call
 * sets every border, tooltip and button anew, so nothing of the previous skin stays visible.
 */
#include "economy/SkinPreviewPanel.h"

#include "economy/CosmeticCatalogue.h"
#include "economy/ScreenParts.h"
#include "economy/Skin.h"
#include "economy/SkinPreview.h"
#include "platform/Fields.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "services/LocalizationManager.h"

#include <string>

using namespace engine;

void TraitTooltips::DescribeFields(Fields& f)
{
    f("Fast", Fast);
    f("Slow", Slow);
    f("Heavy", Heavy);
    f("Light", Light);
    f("Lucky", Lucky);
    f("Strong", Strong);
    f("Slowmo", Slowmo);
    f("Golddigger", Golddigger);
    f("Warmonger", Warmonger);
    f("ExtraLife", ExtraLife);
    f("BigBoned", BigBoned);
    f("Poor", Poor);
    f("Shurikens", Shurikens);
    f("Sfx", Sfx);
}

// Copies the handles but leaves out skin and onButtonClicked, so a copied panel starts with no
// skin and an empty callback until its own ShowSkinPreview. A new handle member must be added to
// this list as well, or copies will have it empty.
SkinPreviewPanel::SkinPreviewPanel(const SkinPreviewPanel& o)
    : ComponentOf(o), skinNameText(o.skinNameText), skinPreview(o.skinPreview),
      skinPreviewBorderHeroic(o.skinPreviewBorderHeroic), skinPreviewBorderMythical(o.skinPreviewBorderMythical),
      skinPreviewBorderLegendary(o.skinPreviewBorderLegendary), skinPreviewBorderEthereal(o.skinPreviewBorderEthereal),
      skinPreviewBorderTranscendent(o.skinPreviewBorderTranscendent), traitTooltips(o.traitTooltips),
      equipSkinButton(o.equipSkinButton), buySkinButton(o.buySkinButton), permaLockedButton(o.permaLockedButton),
      buySkinCostText(o.buySkinCostText)
{}

void SkinPreviewPanel::DescribeFields(Fields& f)
{
    f("skinNameText", skinNameText);
    f("skinPreview", skinPreview);
    f("skinPreviewBorderHeroic", skinPreviewBorderHeroic);
    f("skinPreviewBorderMythical", skinPreviewBorderMythical);
    f("skinPreviewBorderLegendary", skinPreviewBorderLegendary);
    f("skinPreviewBorderEthereal", skinPreviewBorderEthereal);
    f("skinPreviewBorderTranscendent", skinPreviewBorderTranscendent);
    f("traitTooltips", traitTooltips);
    f("equipSkinButton", equipSkinButton);
    f("buySkinButton", buySkinButton);
    f("buySkinCostText", buySkinCostText);
    f("permaLockedButton", permaLockedButton);
}

void SkinPreviewPanel::UiEvents(UiEventTable& events)
{
    events("PreviewPanelButtonClicked", [this] { PreviewPanelButtonClicked(); });
}

void SkinPreviewPanel::ShowSkinPreview(const Skin& skinToPreview, bool isLocked,
                                       std::function<void()> buttonClickedCallback)
{
    // Kept as a pointer, not a copy, so the skin has to outlive its time in this panel.
    skin = &skinToPreview;
    onButtonClicked = std::move(buttonClickedCallback);
    // Loading also plays the skin's double-jump shout, so opening a preview is heard as well as
    // seen.
    if (SkinPreview* preview = skinPreview.get())
        preview->LoadSkinPreview(skinToPreview);
    SetLabel(skinNameText, LocalizationManager::instance().GetLocalizedValue("item_name_text_" +
                                                                             std::to_string(skinToPreview.itemId)));

    // The tests exclude each other, so at most one border is lit. A rarity other than these five
    // hides them all.
    const CosmeticRarity rarity = skinToPreview.Rarity;
    SetShown(skinPreviewBorderHeroic, rarity == CosmeticRarity::HERO);
    SetShown(skinPreviewBorderMythical, rarity == CosmeticRarity::MYTHICAL);
    SetShown(skinPreviewBorderLegendary, rarity == CosmeticRarity::LEGENDARY);
    SetShown(skinPreviewBorderEthereal, rarity == CosmeticRarity::ETHEREAL);
    SetShown(skinPreviewBorderTranscendent, rarity == CosmeticRarity::TRANSCENDENT);
    ShowTooltipsForTraits(skinToPreview);

    // An unlocked skin gets the equip button whatever its source. A locked one gets the buy button
    // when its source is DEFAULT and the permanently locked button when it is MISSIONS; with
    // another source none of the three is shown.
    const bool forSale = skinToPreview.Source == CosmeticItemSource::DEFAULT;
    SetShown(equipSkinButton, !isLocked);
    SetShown(buySkinButton, isLocked && forSale);
    // The price is written even while the buy button is hidden, and depends on the rarity alone,
    // so two skins of one rarity cost the same.
    SetLabel(buySkinCostText, std::to_string(CosmeticCatalogue::ItemCostForRarity(rarity)));
    SetShown(permaLockedButton, isLocked && skinToPreview.Source == CosmeticItemSource::MISSIONS);
    // The click sound is told whether the skin is unlocked, the opposite of the isLocked flag
    // passed in.
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayItemButtonClick(!isLocked);
}

// Works from the skin passed in, not from the stored one. Each tooltip is switched on or off by
// its own test, so a skin with FAST and LUCKY shows two and a skin without traits may still show
// those for shurikens or sounds.
void SkinPreviewPanel::ShowTooltipsForTraits(const Skin& shown)
{
    const auto has = [&](PlayerTraits t) { return shown.HasTrait(t); };
    SetShown(traitTooltips.Fast, has(PlayerTraits::FAST));
    SetShown(traitTooltips.Slow, has(PlayerTraits::SLOW));
    SetShown(traitTooltips.Heavy, has(PlayerTraits::HEAVY));
    SetShown(traitTooltips.Light, has(PlayerTraits::LIGHT));
    SetShown(traitTooltips.Lucky, has(PlayerTraits::LUCKY));
    SetShown(traitTooltips.Strong, has(PlayerTraits::STRONG));
    SetShown(traitTooltips.Slowmo, has(PlayerTraits::SLOWMO));
    SetShown(traitTooltips.Golddigger, has(PlayerTraits::GOLDDIGGER));
    SetShown(traitTooltips.Warmonger, has(PlayerTraits::WARMONGER));
    SetShown(traitTooltips.ExtraLife, has(PlayerTraits::EXTRA_LIFE));
    SetShown(traitTooltips.BigBoned, has(PlayerTraits::BIG_BONED));
    SetShown(traitTooltips.Poor, has(PlayerTraits::POOR));
    // A golddigger's or warmonger's own tooltip already tells of its shurikens.
    SetShown(traitTooltips.Shurikens,
             shown.HasCustomShurikens() && !has(PlayerTraits::GOLDDIGGER) && !has(PlayerTraits::WARMONGER));
    SetShown(traitTooltips.Sfx, shown.HasCustomSfx());
}

void SkinPreviewPanel::PreviewPanelButtonClicked()
{
    // Before the first ShowSkinPreview, or when it was given no callback, the function is empty,
    // and calling an empty std::function throws.
    if (onButtonClicked)
        onButtonClicked();
}

// Repeats the shout from the set that the last LoadSkinPreview filled, without loading anything
// again.
void SkinPreviewPanel::PlayDoubleJumpSound()
{
    if (SkinPreview* preview = skinPreview.get())
        preview->PlayDoubleJumpSound();
}
