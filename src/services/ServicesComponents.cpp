/*
 * Enters the service components in the registry, each under a string that equals its class name.
 * The string is written apart from the type, so renaming a class leaves the name used in scene
 * files as it was, while changing a string breaks the scenes that hold the old one.
 */
#include "services/ServicesComponents.h"

#include "platform/ComponentRegistry.h"
#include "services/AdServiceInitializer.h"
#include "services/Adcontrol.h"
#include "services/AudioManager.h"
#include "services/FacebookButton.h"
#include "services/FeaturedGameButton.h"
#include "services/LocalNotificationScheduler.h"
#include "services/LocalizationButton.h"
#include "services/LocalizedText.h"
#include "services/LocalizedTextMesh.h"
#include "services/MuteLogic.h"
#include "services/RateButton.h"
#include "services/RecordingToggleButton.h"
#include "services/RewardedAdCurrencyButton.h"
#include "services/SocialButtons.h"

void RegisterServicesComponents(engine::ComponentRegistry& registry)
{
    registry.Register<AudioManager>("AudioManager");
    registry.Register<MuteLogic>("MuteLogic");
    registry.Register<RecordingToggleButton>("RecordingToggleButton");
    registry.Register<LocalizedText>("LocalizedText");
    // Adds nothing to LocalizedText, but is a type of its own and so needs its own entry.
    registry.Register<LocalizedTextMesh>("LocalizedTextMesh");
    registry.Register<LocalizationButton>("LocalizationButton");
    registry.Register<RewardedAdCurrencyButton>("RewardedAdCurrencyButton");
    registry.Register<AdServiceInitializer>("AdServiceInitializer");
    registry.Register<Adcontrol>("Adcontrol");
    // The shared base OneOffRewardButton has pure virtual methods and cannot be created, so the
    // concrete buttons are registered instead.
    registry.Register<FacebookButton>("FacebookButton");
    registry.Register<FeaturedGameButton>("FeaturedGameButton");
    registry.Register<RateButton>("RateButton");
    registry.Register<LeaderboardButton>("LeaderboardButton");
    registry.Register<AchievementButton>("AchievementButton");
    registry.Register<SocialController>("SocialController");
    registry.Register<LocalNotificationScheduler>("LocalNotificationScheduler");
}
