#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Singleton.h"
#include "platform/ui/UiEventReceiver.h"

#include <string>
#include <vector>

class SaveConflictDialog;
namespace engine {
class GameObject;
class Text;
} // namespace engine

// The cloud rows of the settings screen: installs the cloud back end, offers the cloud buttons
// only when they can work (network, platform, signed-in player) and says why otherwise, lets a
// player who is not signed in sign in, and shows short alerts about cloud results.
class CloudSyncController : public engine::ComponentOf<CloudSyncController>,
                            public engine::UiEventReceiver,
                            public engine::Singleton<CloudSyncController> {
public:
    // Real seconds an alert stays up unless tapped away.
    static constexpr float ALERT_SECONDS = 3.0f;

    // Which cloud this build talks to: the game-services saved games, the key-value store, or
    // none.
    enum class CloudPlatform { SavedGames, KeyValueStore, None };
    static constexpr CloudPlatform PLATFORM = CloudPlatform::SavedGames;

    engine::Handle<engine::GameObject> cloudButtonContainer;
    engine::Handle<engine::GameObject> noNetworkText;
    engine::Handle<engine::GameObject> googlePlayNotLoggedInText;
    engine::Handle<engine::GameObject> iCloudNotLoggedInText;
    engine::Handle<SaveConflictDialog> conflictResolutionDialog;
    engine::Handle<engine::GameObject> cloudSyncAlert;
    engine::Handle<engine::Text> cloudSyncAlertText;
    // The dialogs that ask before a cloud request.
    engine::Handle<engine::GameObject> saveConfirmation;
    engine::Handle<engine::GameObject> loadConfirmation;

    // instance(): the registered panel, if any.
    // Shows the localized text of `messageKey` in the panel's alert; only logged without a panel.
    static void ShowCloudSyncAlert(const std::string& messageKey);

    void DescribeFields(engine::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void UiEvents(engine::UiEventTable& events) override;

    // Installs the saved-game back end, unless one is installed already.
    void SetCloudStorageStrategy();
    // Shows exactly the row that fits: the buttons, or why they are not offered.
    void RefreshPanel();
    // Signs the player in to game services; the panel follows the answer.
    void SignIn();
    void ShowConfirmation(bool save);
    void HideConfirmations();
    void HideAlert();

private:
    void ShowAlert(const std::string& messageKey);
    void MoveOverlaysToTheCanvas();

    std::vector<engine::Handle<engine::GameObject>> movedOverlays_;
    float alertShownFor_ = 0.0f;
    bool signingIn_ = false;
};
