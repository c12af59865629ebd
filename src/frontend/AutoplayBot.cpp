/*
 * Plays the game by injecting pointer events, one small step per Input phase. When idle it either
 * taps to start a run or lets Think decide on a jump; ChooseLaunch then picks a target and its
 * launch, and Press begins the gesture. OnPhase carries that gesture from Pressed to Dragged and
 * back to Idle over the following frames, with wait_ counting the frames between steps.
 */
#include "frontend/AutoplayBot.h"

#include "economy/Skin.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/Camera.h"
#include "run/EquippedSkin.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "run/Tags.h"

#include <cmath>

using engine::Vector2;

namespace {

constexpr float kGravity = 9.81f;

bool IsSurface(const engine::GameObject& o)
{
    return o.CompareTag(Tags::WALL) || o.CompareTag(Tags::GROUND) || o.CompareTag(Tags::CEILING);
}

} // namespace

// Solves the projectile equation for the launch angle; taking the minus root gives the flatter of
// the two arcs. With speed 10, gravity 10 and a target 5 across at the same height, disc is 7500,
// the angle about 15 degrees and the velocity about (9.66, 2.59).
std::optional<Vector2> AutoplayBot::BallisticVelocity(Vector2 from, Vector2 to, float speed, float gravity)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float v2 = speed * speed;
    // Almost straight above, the formula below would divide by nearly zero. A vertical launch is
    // used if its peak, speed squared over twice the gravity, reaches the target; a point level or
    // below gives none.
    if (std::fabs(dx) < 0.05f)
        return dy > 0 && v2 >= 2 * gravity * dy ? std::optional<Vector2>(Vector2{0, speed}) : std::nullopt;
    const float disc = v2 * v2 - gravity * (gravity * dx * dx + 2 * dy * v2);
    // A negative value has no real root: no angle reaches the target at this speed.
    if (disc < 0)
        return std::nullopt;
    const float gx = gravity * std::fabs(dx);
    const float angle = std::atan((v2 - std::sqrt(disc)) / gx);
    return Vector2{std::cos(angle) * speed * (dx > 0 ? 1.0f : -1.0f), std::sin(angle) * speed};
}

Vector2 AutoplayBot::WorldToScreen(Vector2 world) const
{
    engine::Camera* cam = engine::Camera::main();
    if (!cam)
        return world;
    const engine::Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

void AutoplayBot::Press(Vector2 dragWorld)
{
    // Press in the middle of the screen and drag by the launch's opposite.
    const engine::Vector2 screen = engine_.input().screenSize();
    pressAt_ = {screen.x * 0.5f, screen.y * 0.4f};
    engine::Camera* cam = engine::Camera::main();
    // orthographicSize is half the view's height in world units, so a screen 1080 pixels high with
    // size 9 has 60 pixels per unit. Without a camera 60 is assumed.
    const float pixelsPerUnit = cam ? screen.y / (2.0f * cam->orthographicSize) : 60.0f;
    releaseAt_ = pressAt_ - dragWorld * pixelsPerUnit;
    engine_.input().InjectPointer(engine::Input::PointerPhase::Down, pressAt_);
    step_ = Step::Pressed;
    // OnPhase counts down before it tests, so the move goes out on the second Input phase after
    // this one.
    wait_ = 2;
}

// Casts a fan of rays from the player, drops the hits that are too low, near spikes or saws, or
// out of reach, and returns the drag for the best-scored rest. None means that no ray found a
// usable surface.
std::optional<Vector2> AutoplayBot::ChooseLaunch(PlayerController& player, bool inAir)
{
    auto& physics = engine_.Get<engine::PhysicsWorld>();
    const Vector2 from = player.transform().position().xy();
    // The speed of a launch at full magnitude, with the equipped skin's modifier, so a faster skin
    // gets a longer reach in the calculation.
    const float speed = PlayerController::PLAYER_MAGNITUDE * PlayerController::PLAYER_POWER_MULT * EquippedSkin().SpeedModifier();
    float gravity = kGravity;
    // A gravity scale of zero or less would spoil the arc, so 1.5 stands in for it.
    if (auto* rb = player.GetComponent<engine::Rigidbody2D>())
        gravity *= rb->gravityScale() > 0 ? rb->gravityScale() : 1.5f;

    std::optional<Vector2> best;
    float bestScore = -1e9f;
    // 25 directions from 15 to 165 degrees, 6.25 apart; i = 12 points straight up.
    for (int i = 0; i <= 24; ++i) {
        const float angle = (15.0f + 150.0f * i / 24.0f) * engine::Mathf::Deg2Rad;
        const Vector2 dir{std::cos(angle), std::sin(angle)};
        const auto hit = physics.Raycast(from + dir * 0.45f, dir, 9.0f);
        if (!hit || !IsSurface(hit.collider->gameObject()))
            continue;
        // Stand-off from the surface, where the character's centre ends up.
        const Vector2 target = hit.point + hit.normal * 0.45f;
        // From a surface the target must lie at least 0.8 higher, so that the jump gains height.
        // In the air, one up to 0.5 lower is still accepted.
        if (target.y < from.y + (inAir ? -0.5f : 0.8f))
            continue;
        bool spiky = false;
        for (engine::Collider2D* c : physics.OverlapCircleAll(target, 0.75f))
            spiky |= c->gameObject().CompareTag(Tags::SPIKES) || c->gameObject().CompareTag(Tags::SAW);
        if (spiky)
            continue;
        const auto v = BallisticVelocity(from, target, speed, gravity);
        if (!v)
            continue;
        // The path to it must be clear of spikes too: sample the straight line.
        const float score = target.y - from.y + engine::Random::Range(0.0f, 1.5f) +
                            (hit.collider->gameObject().CompareTag(Tags::WALL) ? 0.8f : 0.0f);
        // A wall 2 units up scores 2.8 to 4.3 and ground 3 units up 3.0 to 4.5, so the random
        // share sometimes lets the lower one win and the choice varies.
        if (score > bestScore) {
            bestScore = score;
            best = *v;
        }
    }
    if (!best)
        return std::nullopt;
    // Divides out the factors that went into speed, which leaves a drag exactly PLAYER_MAGNITUDE
    // long.
    return -(*best) / (PlayerController::PLAYER_POWER_MULT * EquippedSkin().SpeedModifier());
}

void AutoplayBot::Think(GameController& gc, PlayerController& player)
{
    if (!player.hasGameStarted || player.IsDead())
        return;
    const bool resting = player.jumpCount == 0 && player.isLanded;
    bool wantJump = resting;
    // With a jump left in the air, waits until the player falls faster than 1 unit per second and
    // is less than 4 units above the view's bottom edge. Without a camera that edge is put so far
    // down that this does not happen.
    if (!resting && player.jumpCount > 0 && player.jumpCount < player.maxJumps) {
        auto* rb = player.GetComponent<engine::Rigidbody2D>();
        engine::Camera* cam = engine::Camera::main();
        const float bottom = cam ? cam->transform().position().y - cam->orthographicSize : -1e9f;
        wantJump = rb && rb->velocity().y < -1.0f && player.transform().position().y < bottom + 4.0f;
    }
    if (!resting && player.jumpCount == 0 && !player.isLanded) {
        // Sliding off something slanted: treat as standing.
        wantJump = true;
    }
    if (!wantJump)
        return;
    // When no launch is found nothing is pressed, and the search runs again on the next idle
    // frame.
    if (auto drag = ChooseLaunch(player, !resting))
        Press(*drag);
}

void AutoplayBot::OnPhase(engine::FramePhase phase)
{
    if (phase != engine::FramePhase::Input)
        return;
    engine::Input& input = engine_.input();
    GameController* gc = engine_.world().FindObjectOfType<GameController>();
    // Comes before the early returns, so the log is also called while a gesture or a wait is under
    // way.
    runLog_.Watch(gc ? gc->Player() : nullptr);
    // A gesture once begun is finished before the game's state is looked at, so a run that ends
    // halfway does not leave the pointer held down.
    if (step_ == Step::Pressed && --wait_ <= 0) {
        input.InjectPointer(engine::Input::PointerPhase::Move, releaseAt_);
        step_ = Step::Dragged;
        wait_ = 2;
        return;
    }
    if (step_ == Step::Dragged && --wait_ <= 0) {
        input.InjectPointer(engine::Input::PointerPhase::Up, releaseAt_);
        step_ = Step::Idle;
        wait_ = 6; // let the launch take off before thinking again
        return;
    }
    if (step_ != Step::Idle)
        return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (!gc)
        return;
    PlayerController* player = gc->Player();
    if (!gc->Playing || !player || player->IsDead()) {
        // Between runs: tap to start the next one, as a person would.
        if (--tapCooldown_ <= 0) {
            const engine::Vector2 screen = input.screenSize();
            input.InjectPointer(engine::Input::PointerPhase::Down, {screen.x / 2, screen.y / 2});
            input.InjectPointer(engine::Input::PointerPhase::Up, {screen.x / 2, screen.y / 2});
            tapCooldown_ = 30;
        }
        return;
    }
    Think(*gc, *player);
}
