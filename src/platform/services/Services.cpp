/*
 * Owns the platform services and builds them, with their two overlays, when Platform is first
 * called. Game code arrives through Current, which finds this subsystem on the running engine.
 * OnPhase then updates the services once per Input phase, and Install swaps in another set after
 * taking the overlays down.
 */
#include "platform/services/Services.h"

#include "platform/Engine.h"
#ifdef __EMSCRIPTEN__
#include "platform/services/browser/BrowserServices.h"
#else
#include "platform/services/DesktopServices.h"
#endif
#include "platform/services/overlays/GameServicesOverlay.h"
#include "platform/services/overlays/HouseAdOverlay.h"

namespace engine {

Services::Services(Engine& engine) : engine_(engine) {}

Services::~Services() = default;

PlatformServices& Services::Current() { return Engine::Current().Get<Services>().Platform(); }

PlatformServices& Services::Platform()
{
    if (!services_) {
#ifdef __EMSCRIPTEN__
        auto platform = std::make_unique<BrowserServices>(engine_.dataDir(), engine_.assetsDir(), engine_.prefs());
#else
        auto options = DesktopServicesOptions::FromPreferences(engine_.dataDir(), engine_.assetsDir(), engine_.prefs());
        // A headless engine is offline unless an override file is named.
        options.offline = engine_.config().headless && !ServiceSettings::OverrideFile();
        auto platform = std::make_unique<DesktopServices>(options);
#endif
        // The overlays are made while the concrete type is still at hand. Moving the unique_ptr
        // afterwards does not move the object, so references to its ads and account stay valid.
        adOverlay_ = HouseAdOverlay::Create(engine_, platform->Ads());
        screensOverlay_ = GameServicesOverlay::Create(engine_, platform->Account());
        services_ = std::move(platform);
    }
    return *services_;
}

void Services::Install(std::unique_ptr<PlatformServices> services)
{
    // The overlays were created over the old services' ads and account, so they must be detached
    // before the assignment below destroys those. With a null argument, the next Platform call
    // builds the default set again.
    RemoveOverlays();
    services_ = std::move(services);
}

void Services::RemoveOverlays()
{
    if (auto* overlay = adOverlay_.get()) {
        overlay->Detach();
        Destroy(overlay->gameObject());
    }
    if (auto* overlay = screensOverlay_.get()) {
        overlay->Detach();
        Destroy(overlay->gameObject());
    }
}

void Services::OnPhase(FramePhase phase)
{
    // Checks the pointer instead of calling Platform, so a frame never builds services that nobody
    // has asked for.
    if (phase == FramePhase::Input && services_)
        services_->Update(engine_.time().unscaledDeltaTime());
}

} // namespace engine
