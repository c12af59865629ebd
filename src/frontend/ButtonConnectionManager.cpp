/*
 * Polls a web address in an endless coroutine and refreshes the buttons after each answer. The
 * sign-in state is read at that moment too, so a sign-in shows on the buttons only once the next
 * probe has answered.
 */
#include "frontend/ButtonConnectionManager.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/services/Services.h"

#include <memory>

void ButtonConnectionManager::DescribeFields(engine::Fields& f)
{
    f("btnAchieve", btnAchieve);
    f("btnLeader", btnLeader);
    f("btnRate", btnRate);
}

void ButtonConnectionManager::Awake() { DontDestroyOnLoad(gameObject()); }

void ButtonConnectionManager::Start()
{
    // The coroutine holds a handle rather than a pointer, so an answer that arrives after the
    // manager is gone is dropped.
    engine::Handle<ButtonConnectionManager> self(*this);
    StartCoroutine(repeatCheckInternetConnection([self](bool connected) {
        if (ButtonConnectionManager* manager = self.get())
            manager->setButtons(connected);
    }));
}

void ButtonConnectionManager::setButtons(bool isConnected)
{
    const bool signedIn = engine::Services::Current().Games().IsSignedIn();
    for (const auto* button : {&btnAchieve, &btnLeader})
        if (engine::GameObject* o = button->get())
            o->SetActive(signedIn);
    if (engine::GameObject* rate = btnRate.get())
        rate->SetActive(isConnected);
}

engine::Task ButtonConnectionManager::repeatCheckInternetConnection(std::function<void(bool)> callback)
{
    for (;;) {
        // Each round has its own shared result. Empty means no answer yet, while false means an
        // answer that failed.
        auto answered = std::make_shared<std::optional<bool>>();
        auto& services = engine::Services::Current();
        services.Web().Get(services.Settings().reachabilityProbeUrl,
                           [answered](const engine::WebResponse& response) { *answered = response.ok; });
        auto done = engine::WaitUntil([answered] { return answered->has_value(); });
        co_await done;
        callback(**answered);
        // The wait starts at the answer: a reply that takes 2 seconds puts the requests 7 seconds
        // apart.
        co_await engine::WaitForSecondsRealtime(PROBE_INTERVAL);
    }
}
