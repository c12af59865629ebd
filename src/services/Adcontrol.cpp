/*
 * Keeps one interstitial ad requested ahead and shows it on demand. Start initializes the service
 * before the first request; each request replaces the held ad, and after a show the next one is
 * requested at once, so a later call can find it loaded.
 */
#include "services/Adcontrol.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/Services.h"

using engine::Log;

Adcontrol* Adcontrol::Find() { return engine::Engine::Current().world().FindObjectOfType<Adcontrol>(); }

void Adcontrol::Start()
{
    engine::DontDestroyOnLoad(gameObject());
    auto& services = engine::Services::Current();
    services.Interstitials().Initialize(services.Settings().interstitialAppId);
    RequestInterstitial();
    // Shows only if the load just requested has already completed; otherwise this logs and
    // returns.
    ShowInterstitial();
}

void Adcontrol::RequestInterstitial()
{
    // These subscriptions belong to the ad about to be replaced, so they go before it does.
    adEvents_.clear();
    failedEvent_.Reset();
    interstitial_ = engine::Services::Current().Interstitials().CreateInterstitial(
        engine::Services::Current().Settings().interstitialAdUnitId);
    // The handler keeps only the pointer, so each line must outlive it, as string literals do.
    auto logs = [](const char* line) { return [line] { Log::Info(line); }; };
    adEvents_.push_back(interstitial_->Loaded.Subscribe(logs("HandleInterstitialLoaded event received")));
    adEvents_.push_back(interstitial_->Opened.Subscribe(logs("HandleInterstitialOpened event received")));
    adEvents_.push_back(interstitial_->Closed.Subscribe(logs("HandleInterstitialClosed event received")));
    adEvents_.push_back(
        interstitial_->LeftApplication.Subscribe(logs("HandleInterstitialLeftApplication event received")));
    failedEvent_ = interstitial_->FailedToLoad.Subscribe([](const std::string& message) {
        Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
    });
    interstitial_->Load();
}

void Adcontrol::ShowInterstitial()
{
    if (!IsInterstitialLoaded()) {
        Log::Info("Interstitial is not ready yet");
        return;
    }
    interstitial_->Show();
    RequestInterstitial();
}
