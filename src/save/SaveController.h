#pragma once

#include "platform/Component.h"
#include "platform/Singleton.h"
#include "platform/Task.h"

// Turns the game's many "please save" requests into a stream of local saves: a request made
// while a save runs means one more save of the newest state afterwards, however many came in.
class SaveController : public engine::ComponentOf<SaveController>, public engine::Singleton<SaveController> {
public:
    // instance(): the registered controller; none before the first one was created.

    // Asks for a local save of the whole record. Makes the controller (on an object that survives
    // scene loads) when the scenes have none.
    static void SaveLocal();

    // When created: the first controller registers itself and survives scene loads; any later
    // one destroys its object.
    void Awake() override;
    // When destroyed: unregisters itself.
    void OnDestroy() override;

    bool IsSaving() const { return saving_; }
    bool NeedsToResave() const { return needsToResave; }

private:
    void RequestSave();
    void ForgetSaveProcess();
    engine::Task SaveProcess();

    engine::TaskId currentLocalSaveProcess = 0;
    bool saving_ = false;
    bool needsToResave = false;
};
