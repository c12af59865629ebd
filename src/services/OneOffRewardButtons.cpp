// The addresses and badges of the two one-off reward buttons.
#include "platform/Fields.h"
#include "platform/services/Services.h"
#include "save/DataManager.h"
#include "services/FacebookButton.h"
#include "services/FeaturedGameButton.h"

std::string FacebookButton::Address() const { return engine::Services::Current().Settings().facebookPageUrl; }

std::string FeaturedGameButton::Address() const
{
    // REFERRER is appended straight after the package id with no separator, so it has to bring its
    // own.
    return "market://details?id=" + engine::Services::Current().Settings().featuredGamePackageId + REFERRER;
}

void FeaturedGameButton::DescribeFields(engine::Fields& f)
{
    OneOffRewardButton::DescribeFields(f);
    f("settingsRewardImage", settingsRewardImage);
}

void FeaturedGameButton::UpdateBadges()
{
    // The base call handles rewardImage; the second badge reads the same claimed flag, so both go
    // out together after a payment or a reload.
    OneOffRewardButton::UpdateBadges();
    ShowBadge(settingsRewardImage, !IsClaimed(DataManager::instance().saveState));
}
