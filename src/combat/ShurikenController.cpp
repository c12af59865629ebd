/*
 * Throws volleys of shurikens, where a pattern is a fixed list of directions and each direction
 * gets its own copy of one template blade. A known pattern goes through FireVolley, which walks
 * VolleyDirections and calls FireShurikenAtDirection for each entry. The template comes from the
 * equipped skin and is looked up once, by Start or by the first throw, whichever comes first.
 */
#include "combat/ShurikenController.h"

#include "combat/Shuriken.h"
#include "economy/Skin.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "run/EquippedSkin.h"
#include "run/PlayerController.h"

#include <array>
#include <string>

using engine::Vector3;

namespace {

constexpr Vector3 UP{0, 1, 0}, DOWN{0, -1, 0}, LEFT{-1, 0, 0}, RIGHT{1, 0, 0};
// The diagonals are about 1.41 long, not 1, so they have to be normalized before they reach
// Shuriken::Fire, which takes a unit vector.
constexpr Vector3 UP_RIGHT{1, 1, 0}, UP_LEFT{-1, 1, 0}, DOWN_RIGHT{1, -1, 0}, DOWN_LEFT{-1, -1, 0};

constexpr std::array COMPASS{UP, RIGHT, DOWN, LEFT};
constexpr std::array EIGHT{UP, RIGHT, DOWN, LEFT, UP_RIGHT, UP_LEFT, DOWN_RIGHT, DOWN_LEFT};
constexpr std::array THREE_UP{UP, UP_RIGHT, UP_LEFT};

} // namespace

std::span<const Vector3> ShurikenController::VolleyDirections(ShurikenFireStrategy fireStrategy)
{
    switch (fireStrategy) {
    case ShurikenFireStrategy::FIRE_COMPASS: return COMPASS;
    case ShurikenFireStrategy::FIRE_8: return EIGHT;
    case ShurikenFireStrategy::FIRE_3UP: return THREE_UP;
    }
    // Reached only by a value outside the enum; FireVolley then loops over nothing and throws no
    // blade.
    return {};
}

void ShurikenController::Start() { LoadShurikenTemplate(); }

// Also on demand: a volley may be asked for in the very frame the powerup switched the thrower on,
// before its first frame.
void ShurikenController::LoadShurikenTemplate()
{
    if (templateLoaded_)
        return;
    // Set before the attempt, so a failed load is not repeated, or logged again, on later throws.
    templateLoaded_ = true;
    const std::string& path = EquippedSkin().ShurikenPath;
    engine::GameObject* original = engine().resources().LoadTemplate(path);
    if (!original)
        return; // the store has logged the missing template
    shuriken = original->GetComponent<Shuriken>();
    if (!shuriken)
        engine::Log::Error("[ShurikenController] template without a Shuriken: " + path);
}

void ShurikenController::Fire(ShurikenFireStrategy fireStrategy, PlayerController& firedBy)
{
    switch (fireStrategy) {
    case ShurikenFireStrategy::FIRE_COMPASS: FireCompass(firedBy); return;
    case ShurikenFireStrategy::FIRE_8: Fire8(firedBy); return;
    case ShurikenFireStrategy::FIRE_3UP: Fire3Up(firedBy); return;
    }
    engine::Log::Error("ShurikenFireStrategy not found: " + std::to_string(static_cast<int>(fireStrategy)));
}

void ShurikenController::FireCompass(PlayerController& firedBy)
{
    FireVolley(ShurikenFireStrategy::FIRE_COMPASS, firedBy);
}
void ShurikenController::Fire8(PlayerController& firedBy) { FireVolley(ShurikenFireStrategy::FIRE_8, firedBy); }
void ShurikenController::Fire3Up(PlayerController& firedBy) { FireVolley(ShurikenFireStrategy::FIRE_3UP, firedBy); }

void ShurikenController::FireVolley(ShurikenFireStrategy fireStrategy, PlayerController& firedBy)
{
    for (const Vector3& direction : VolleyDirections(fireStrategy))
        FireShurikenAtDirection(direction, firedBy);
}

void ShurikenController::FireShurikenAtDirection(Vector3 directionToTarget, PlayerController& firedBy)
{
    LoadShurikenTemplate();
    // Empty when the load failed; the throw is then silently skipped.
    Shuriken* original = shuriken.get();
    if (!original)
        return;
    engine::GameObject& thrown = engine::Instantiate(original->gameObject(), transform().position());
    // The template was found through its Shuriken component, so the copy has one too and needs no
    // null check.
    Shuriken* blade = thrown.GetComponent<Shuriken>();
    blade->FiredBy = &firedBy;
    // (1, 1, 0) becomes about (0.71, 0.71, 0), which keeps diagonal blades at the same speed as
    // straight ones.
    blade->Fire(directionToTarget.normalized());
}
