#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Task.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

// A button that pushes the record to the cloud or pulls it from there. Input is blocked for the
// whole request, and a second tap meanwhile is ignored.
class CloudSyncButton : public engine::ComponentOf<CloudSyncButton> {
public:
    enum class SyncRequest : int { Save = 0, Load = 1 };

    SyncRequest request = SyncRequest::Save;
    // Hidden when the request ends (the dialog that asked before it).
    engine::Handle<engine::GameObject> confirmationDialog;

    void DescribeFields(engine::Fields& f) override;
    // Binds the click of the button on this object.
    void Awake() override;
    // Running requests stop; input comes back.
    void OnDisable() override;

    void SyncWithCloud();
    void OnComplete();
    bool RequestInProgress() const { return requestInProgress; }

private:
    engine::Task Request();
    void Finish();

    bool requestInProgress = false;
    engine::Event<>::Subscription click_;
};
