#include "platform/services/Services.h"

#include "platform/Engine.h"
#include "platform/services/DesktopServices.h"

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
        services_ = std::make_unique<DesktopServices>(options);
    }
    return *services_;
}

void Services::Install(std::unique_ptr<PlatformServices> services)
{
    services_ = std::move(services);
}

void Services::OnPhase(FramePhase phase)
{
    if (phase == FramePhase::Input && services_)
        services_->Update(engine_.time().unscaledDeltaTime());
}

} // namespace engine
