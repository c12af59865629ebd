/*
 * Runs one cloud request as a coroutine per click. Request raises requestInProgress and closes the
 * input gate, awaits the SaveState operation, and Finish undoes both. OnDisable undoes them for a
 * request cut off midway, because a stopped coroutine does not get as far as Finish.
 */
#include "save/CloudSyncButton.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputGate.h"
#include "save/DataManager.h"

using engine::Log;

void CloudSyncButton::DescribeFields(engine::Fields& f)
{
    f("request", request);
    f("confirmationDialog", confirmationDialog);
}

void CloudSyncButton::Awake()
{
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Handle<CloudSyncButton> self(this);
        // The handle, unlike a bare this, lets a late click find that the button is gone.
        click_ = button->onClick.Subscribe([self] {
            if (auto* b = self.get())
                b->SyncWithCloud();
        });
    }
}

void CloudSyncButton::OnDisable()
{
    // An idle button leaves the gate alone, so disabling it cannot reopen input that something
    // else has blocked.
    if (!requestInProgress)
        return;
    StopAllCoroutines();
    requestInProgress = false;
    engine::InputGate::Current().Toggle(true);
}

void CloudSyncButton::SyncWithCloud() { StartCoroutine(Request()); }

void CloudSyncButton::OnComplete() { Log::Info("[CloudSyncButton] Load complete"); }

void CloudSyncButton::Finish()
{
    engine::InputGate::Current().Toggle(true);
    requestInProgress = false;
}

engine::Task CloudSyncButton::Request()
{
    if (requestInProgress) {
        Log::Warning("Cloud sync request already in progress");
        co_return;
    }
    requestInProgress = true;
    engine::InputGate::Current().Toggle(false);
    auto& state = DataManager::instance().saveState;
    engine::Handle<CloudSyncButton> self(this);
    switch (request) {
    case SyncRequest::Load:
        co_await state.LoadCloud([self] {
            if (auto* b = self.get())
                b->OnComplete();
        });
        break;
    case SyncRequest::Save: co_await state.SaveCloud(); break;
    default:
        // A scene fault: say so loudly, but never leave the player's input blocked.
        Finish();
        Log::Error("[CloudSyncButton] request out of range: " + std::to_string(static_cast<int>(request)));
        co_return;
    }
    // Finish comes before the dialog is hidden. If this button sits inside the dialog, hiding may
    // run OnDisable, which then finds no request to stop.
    Finish();
    if (auto* dialog = confirmationDialog.get())
        dialog->SetActive(false);
}
