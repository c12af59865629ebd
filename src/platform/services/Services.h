#pragma once

#include "platform/Handle.h"
#include "platform/Subsystem.h"
#include "platform/services/PlatformServices.h"

#include <memory>

namespace engine {

// The engine's way to the platform services. Made on first use (Engine::Get<Services>()), it
// builds the desktop services over the engine's data and assets folders and the player's
// preferences, with the overlays that show house ads and the game-services screens; a headless
// engine gets them offline, so headless runs stay reproducible and never reach the network
// (unless $QUOR_SERVICES_CONFIG names servers of a test to reach). At the start of every frame,
// before any component runs, it delivers the answers that have arrived.
class GameServicesOverlay;
class HouseAdOverlay;

class Services : public Subsystem {
public:
    explicit Services(Engine& engine);
    ~Services() override;

    // The services of the current engine; game code reaches them this way.
    static PlatformServices& Current();

    // Builds the desktop services on first use.
    PlatformServices& Platform();
    // Replaces the services (and removes the desktop overlays); tests install FakeServices.
    void Install(std::unique_ptr<PlatformServices> services);
    bool Installed() const { return services_ != nullptr; }

    void OnPhase(FramePhase phase) override;

private:
    void RemoveOverlays();

    Engine& engine_;
    Handle<HouseAdOverlay> adOverlay_;
    Handle<GameServicesOverlay> screensOverlay_;
    std::unique_ptr<PlatformServices> services_;
};

} // namespace engine
