/*
 * Ties each economy component class to the string under which the registry knows it, so that scene
 * and template files can name components as text.
 */
#include "economy/RegisterEconomyComponents.h"

#include "economy/ChestPage.h"
#include "economy/ChestRewardPanel.h"
#include "economy/ChestShopManager.h"
#include "economy/CosmeticGallery.h"
#include "economy/CurrencyBalance.h"
#include "economy/DailyLoginRewardsChecker.h"
#include "economy/DailyRewardButton.h"
#include "economy/DailyRewardsScreen.h"
#include "economy/EquipmentAnalytics.h"
#include "economy/EquipmentUI.h"
#include "economy/EquippableModButton.h"
#include "economy/EquippableModButtonScroller.h"
#include "economy/HorizontalItemButtonScroller.h"
#include "economy/HorizontalItemButtonScrollerWithSkinPreview.h"
#include "economy/ItemButton.h"
#include "economy/PlayerCosmetics.h"
#include "economy/SkinPreview.h"
#include "economy/SkinPreviewPanel.h"
#include "economy/UnseenItemCategoryIndicator.h"
#include "platform/ComponentRegistry.h"

// The strings are part of the file format: if a class is renamed, its string has to stay, or files
// that use the old name no longer match. A new component needs its header above and a line here.
// The call belongs before the loading of any scene or template that names one of these components.
void RegisterEconomyComponents(engine::ComponentRegistry& registry)
{
    registry.Register<PlayerCosmetics>("PlayerCosmetics");
    registry.Register<SkinPreview>("SkinPreview");
    registry.Register<CosmeticGallery>("CosmeticGallery");
    registry.Register<CurrencyBalance>("CurrencyBalance");
    registry.Register<ItemButton>("ItemButton");
    registry.Register<HorizontalItemButtonScroller>("HorizontalItemButtonScroller");
    // Registered under its own full name, apart from HorizontalItemButtonScroller, so a file picks
    // one or the other by the exact string.
    registry.Register<HorizontalItemButtonScrollerWithSkinPreview>("HorizontalItemButtonScrollerWithSkinPreview");
    registry.Register<SkinPreviewPanel>("SkinPreviewPanel");
    registry.Register<UnseenItemCategoryIndicator>("UnseenItemCategoryIndicator");
    registry.Register<ChestShopManager>("ChestShopManager");
    registry.Register<ChestRewardPanel>("ChestRewardPanel");
    registry.Register<ChestPage>("ChestPage");
    registry.Register<EquippableModButton>("EquippableModButton");
    registry.Register<EquippableModButtonScroller>("EquippableModButtonScroller");
    registry.Register<EquipmentUI>("EquipmentUI");
    registry.Register<EquipmentAnalytics>("EquipmentAnalytics");
    registry.Register<DailyLoginRewardsChecker>("DailyLoginRewardsChecker");
    registry.Register<DailyRewardsScreen>("DailyRewardsScreen");
    registry.Register<DailyRewardButton>("DailyRewardButton");
}
