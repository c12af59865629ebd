/*
 * Runs the cloud panel. Awake registers it as the singleton, lifts its overlays onto the canvas,
 * installs the saved-game back end when there is none, and hides the alert and the confirmations;
 * OnEnable then picks the row to show. Save conflicts reach the dialog through a callback handed
 * to the back end. ShowCloudSyncAlert lets code without a reference to the panel raise an alert,
 * which Update takes down again.
 */
#include "save/CloudSyncController.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "save/DataManager.h"
#include "save/GooglePlaySaveStrategy.h"
#include "save/SaveConflictDialog.h"
#include "save/iCloudStorageStrategy.h"
#include "services/LocalizationManager.h"

using engine::Log;

namespace {

// An unset handle, or one whose object is gone, is skipped, so a scene may leave out a row or a
// dialog.
void Show(const engine::Handle<engine::GameObject>& object, bool shown)
{
    if (auto* o = object.get())
        o->SetActive(shown);
}

} // namespace

void CloudSyncController::DescribeFields(engine::Fields& f)
{
    f("cloudButtonContainer", cloudButtonContainer);
    f("noNetworkText", noNetworkText);
    f("googlePlayNotLoggedInText", googlePlayNotLoggedInText);
    f("iCloudNotLoggedInText", iCloudNotLoggedInText);
    f("conflictResolutionDialog", conflictResolutionDialog);
    f("cloudSyncAlert", cloudSyncAlert);
    f("cloudSyncAlertText", cloudSyncAlertText);
    f("saveConfirmation", saveConfirmation);
    f("loadConfirmation", loadConfirmation);
}

void CloudSyncController::Awake()
{
    TakeInstance();
    MoveOverlaysToTheCanvas();
    if (!DataManager::instance().saveState.CloudStorageStrategy())
        SetCloudStorageStrategy();
    Show(cloudSyncAlert, false);
    HideConfirmations();
}

void CloudSyncController::OnDestroy()
{
    ReleaseInstance();
    // They left the panel's tree, so they do not go with it by themselves.
    for (auto& overlay : movedOverlays_)
        if (auto* object = overlay.get())
            engine::Destroy(*object);
}

void CloudSyncController::MoveOverlaysToTheCanvas()
{
    // The rows may sit deep in a screen, under siblings drawn after them; the dialogs and the
    // alert belong over everything, centred on the screen.
    auto* canvas = GetComponentInParent<engine::Canvas>();
    // Without a canvas above, or with the panel on the canvas object itself, the overlays stay
    // where they are. movedOverlays_ then stays empty and OnDestroy has nothing extra to destroy.
    if (!canvas || &canvas->gameObject() == &gameObject())
        return;
    auto* conflict = conflictResolutionDialog.get();
    // This handle points to a component, so its game object is fetched to join the others in the
    // loop. A null passes through and is skipped there.
    engine::GameObject* dialog = conflict ? &conflict->gameObject() : nullptr;
    for (engine::GameObject* object : {saveConfirmation.get(), loadConfirmation.get(), dialog, cloudSyncAlert.get()}) {
        if (!object)
            continue;
        object->transform().SetParent(&canvas->transform(), false);
        movedOverlays_.push_back(object);
    }
}

void CloudSyncController::SetCloudStorageStrategy()
{
    // The back end outlives the panel: a choice still waiting for a dialog that is gone keeps
    // both copies (the dialog gives it back undecided).
    engine::Handle<SaveConflictDialog> dialog = conflictResolutionDialog;
    // The outer `resolver` is the callback given to the strategy; the parameter of the same name
    // is the single conflict to settle. It is moved away only when the dialog exists, so the
    // fallback below can still call Abandon on it.
    auto resolver = [dialog](std::shared_ptr<engine::SavedGameConflictResolver> resolver,
                             engine::SavedGameHandle original, engine::Bytes originalData,
                             engine::SavedGameHandle unmerged, engine::Bytes unmergedData) {
        if (auto* d = dialog.get()) {
            d->ConflictResolverGPG(std::move(resolver), std::move(original), std::move(originalData),
                                   std::move(unmerged), std::move(unmergedData));
            return;
        }
        Log::Warning("[CloudSyncController] No conflict dialog to ask, both saves kept");
        resolver->Abandon();
    };
    DataManager::instance().saveState.SetCloudStorageStrategy(
        std::make_shared<GooglePlaySaveStrategy>(engine::Services::Current().SavedGames(), resolver));
}

void CloudSyncController::OnEnable() { RefreshPanel(); }

void CloudSyncController::RefreshPanel()
{
    // Hiding every row first means each path below has just one to show, and the early return
    // cannot leave an old one up.
    for (const auto* row : {&cloudButtonContainer, &noNetworkText, &googlePlayNotLoggedInText, &iCloudNotLoggedInText})
        Show(*row, false);
    auto& services = engine::Services::Current();
    // Tested before sign-in, so a player who is both offline and signed out is told about the
    // network.
    if (services.SavedGames().RequiresNetwork() && !services.Network().IsInternetReachable()) {
        Show(noNetworkText, true);
        return;
    }
    switch (PLATFORM) {
    case CloudPlatform::KeyValueStore: {
        // The cast gives null for a missing strategy as well as for one of another type. In both
        // cases the availability query is skipped and the not-logged-in row is shown.
        const bool available =
            dynamic_cast<iCloudStorageStrategy*>(DataManager::instance().saveState.CloudStorageStrategy()) &&
            iCloudStorageStrategy::isICloudAvailable();
        Show(available ? cloudButtonContainer : iCloudNotLoggedInText, true);
        break;
    }
    case CloudPlatform::SavedGames:
        Show(services.Games().IsSignedIn() ? cloudButtonContainer : googlePlayNotLoggedInText, true);
        break;
    case CloudPlatform::None: break;
    }
}

void CloudSyncController::SignIn()
{
    if (signingIn_)
        return;
    // Set before the call, so a callback that runs at once still has the last word on the flag.
    signingIn_ = true;
    Log::Info("[CloudSyncController] SignIn()");
    engine::Handle<CloudSyncController> self(this);
    engine::Services::Current().Games().SignIn([self](bool success) {
        // The answer may arrive after the panel was destroyed; then there is nothing left to
        // update.
        auto* panel = self.get();
        if (!panel)
            return;
        panel->signingIn_ = false;
        if (!success) {
            Log::Warning("[CloudSyncController] Sign-in failed");
            panel->ShowAlert("cloud_sign_in_failed");
        }
        // Runs after a failure too, since network or sign-in state may have changed while waiting.
        panel->RefreshPanel();
    });
}

void CloudSyncController::ShowCloudSyncAlert(const std::string& messageKey)
{
    Log::Info("[CloudSyncController] ShowCloudSyncAlert(" + messageKey + ")");
    if (CloudSyncController* panel = instance())
        panel->ShowAlert(messageKey);
}

void CloudSyncController::ShowAlert(const std::string& messageKey)
{
    if (auto* label = cloudSyncAlertText.get())
        label->text = LocalizationManager::instance().GetLocalizedValue(messageKey);
    Show(cloudSyncAlert, true);
    // Each alert gets its full time: one raised 2 s after another stays 3 s more, so the box is up
    // for 5 s in all.
    alertShownFor_ = 0.0f;
}

void CloudSyncController::HideAlert() { Show(cloudSyncAlert, false); }

void CloudSyncController::Update()
{
    auto* alert = cloudSyncAlert.get();
    if (!alert || !alert->activeSelf())
        return;
    // Unscaled time keeps a paused or slowed game from holding the alert on screen.
    alertShownFor_ += engine::Engine::Current().time().unscaledDeltaTime();
    if (alertShownFor_ > ALERT_SECONDS)
        HideAlert();
}

void CloudSyncController::ShowConfirmation(bool save)
{
    // Hiding both first keeps the save and load dialogs from being up together.
    HideConfirmations();
    Show(save ? saveConfirmation : loadConfirmation, true);
}

void CloudSyncController::HideConfirmations()
{
    Show(saveConfirmation, false);
    Show(loadConfirmation, false);
}

void CloudSyncController::UiEvents(engine::UiEventTable& events)
{
    // The handlers capture a bare this, so the table must not call them once the panel is gone.
    events("SignIn", [this] { SignIn(); });
    // Any text other than "save" opens the load dialog.
    events("ShowConfirmation", [this](const std::string& which) { ShowConfirmation(which == "save"); });
    events("HideConfirmations", [this] { HideConfirmations(); });
    events("HideAlert", [this] { HideAlert(); });
}
