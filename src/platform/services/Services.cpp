#include "platform/services/Services.h"

#include "platform/Engine.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/overlays/GameServicesOverlay.h"
#include "platform/services/overlays/HouseAdOverlay.h"

namespace engine {

Services::Services(Engine& engine) : engine_(engine) {}

Services::~Services() = default;

PlatformServices& Services::Current()
{
    return Engine::Current().Get<Services>().Platform();
}

PlatformServices& Services::Platform()
{
    if (!services_) {
        auto options = DesktopServicesOptions::FromPreferences(engine_.dataDir(), engine_.assetsDir(), engine_.prefs());
        options.offline = engine_.config().headless;
        auto desktop = std::make_unique<DesktopServices>(options);
        adOverlay_ = HouseAdOverlay::Create(engine_, desktop->Ads());
        screensOverlay_ = GameServicesOverlay::Create(engine_, desktop->Account());
        services_ = std::move(desktop);
    }
    return *services_;
}

void Services::Install(std::unique_ptr<PlatformServices> services)
{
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
    if (phase == FramePhase::Input && services_)
        services_->Update(engine_.time().unscaledDeltaTime());
}

} // namespace engine
