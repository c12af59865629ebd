#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "shared/ShurikenFireStrategy.h"

#include <span>

class PlayerController;
class Shuriken;

// The character's shuriken thrower, on a child object that is active only while the shuriken
// powerup is: each launch in the air throws a volley in the equipped skin's pattern, with the
// skin's shuriken.
class ShurikenController : public engine::ComponentOf<ShurikenController> {
public:
    // The volley's template, loaded from the equipped skin's shuriken path.
    engine::Handle<Shuriken> shuriken;

    // The directions of a pattern in throwing order (up is +y); empty for an unknown pattern.
    static std::span<const engine::Vector3> VolleyDirections(ShurikenFireStrategy fireStrategy);

    // Throws one shuriken along each direction of the pattern.
    void Fire(ShurikenFireStrategy fireStrategy, PlayerController& firedBy);
    void FireCompass(PlayerController& firedBy);
    void Fire8(PlayerController& firedBy);
    void Fire3Up(PlayerController& firedBy);
    // One shuriken from the controller's position; the direction need not be of unit length.
    void FireShurikenAtDirection(engine::Vector3 directionToTarget, PlayerController& firedBy);

    // The first frame the shurikens are switched on for this character: loads the template.
    void Start() override;

private:
    void LoadShurikenTemplate();
    void FireVolley(ShurikenFireStrategy fireStrategy, PlayerController& firedBy);

    bool templateLoaded_ = false;
};
