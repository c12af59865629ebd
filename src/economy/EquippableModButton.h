/*
 * Declares a mod tile that draws into authored references and reports clicks through a callback.
 * The owner sets the mod and the callback before Start runs, then calls the refresh methods as the
 * record changes.
 */
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <functional>

struct EquippableMod;
struct EquippableModList;
class LocalizedText;

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

// One gear mod in the gear screen: icon, name, owned and equipped badges, and its coin price
// while it is locked.
class EquippableModButton : public engine::ComponentOf<EquippableModButton> {
public:
    static constexpr engine::Color MOD_BACKGROUND_TINT_UNLOCKED{1, 1, 1, 1};
    static constexpr engine::Color MOD_BACKGROUND_TINT_LOCKED{0.3f, 0.3f, 0.3f, 1};

    engine::Handle<LocalizedText> modNameText;
    engine::Handle<engine::Image> modBackground, modImage;
    engine::Handle<engine::GameObject> ownedText, ownedIndicator, equippedIndicator, lockPanelCoins;
    engine::Handle<engine::Text> lockCoinCostText;
    std::function<void(EquippableModButton& button, bool isLocked)> OnModButtonClicked;

    EquippableModButton() = default;
    EquippableModButton(const EquippableModButton& o);

    void DescribeFields(engine::Fields& f) override;
    void Start() override;

    const EquippableMod* Mod() const { return mod_; }
    // Keeps the address and not a copy, so the mod must outlive the tile; a temporary must not be
    // passed.
    void SetMod(const EquippableMod& mod) { mod_ = &mod; }
    // The state found by the last RefreshLockStatus, and true before the first one. It does not
    // follow the record by itself, so refresh after a purchase before asking.
    bool IsLocked() const { return isLocked_; }

    void RefreshLockStatus();
    void RefreshEquippedStatus(const EquippableModList& equipped);

private:
    const EquippableMod* mod_ = nullptr;
    bool isLocked_ = true;
    engine::Event<>::Subscription clickSubscription_;
};
