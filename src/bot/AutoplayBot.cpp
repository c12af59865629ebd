#include "bot/AutoplayBot.h"

#include "frontend/SceneController.h"
#include "platform/ui/UiSystem.h"

#include "combat/Bullet.h"
#include "combat/RangedEnemy.h"
#include "economy/Skin.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/Camera.h"
#include "run/CameraController.h"
#include "run/EquippedSkin.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "world/LevelController.h"
#include "world/SlowMoTutorialEnforcer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <typeinfo>

using engine::Vector2;
using End = ArcOutcome::End;

namespace {

// Frames to leave a launch alone before thinking again, so it is seen leaving the surface.
constexpr int kFramesAfterLaunch = 4;

} // namespace

AutoplayBot::AutoplayBot(engine::Engine& engine)
    : engine_(engine), planner_(engine.Get<engine::PhysicsWorld>()), runLog_(engine),
      aimNoise_(engine.config().seed.value_or(1))
{}

Vector2 AutoplayBot::AsAimed(Vector2 drag)
{
    if (skill_.aimErrorDegrees <= 0.0f && skill_.dragErrorFraction <= 0.0f)
        return drag;
    std::normal_distribution<float> turn(0.0f, skill_.aimErrorDegrees * 3.14159265f / 180.0f);
    std::normal_distribution<float> stretch(1.0f, skill_.dragErrorFraction);
    const float angle = turn(aimNoise_);
    const float length = std::clamp(stretch(aimNoise_), 0.5f, 1.5f);
    const float c = std::cos(angle), s = std::sin(angle);
    return Vector2{drag.x * c - drag.y * s, drag.x * s + drag.y * c} * length;
}

float AutoplayBot::PixelsPerUnit() const
{
    engine::Camera* cam = engine::Camera::main();
    return cam ? engine_.input().screenSize().y / (2.0f * cam->orthographicSize) : 60.0f;
}

void AutoplayBot::Launch(Vector2 drag, int holdFrames)
{
    holdFrames_ = holdFrames;
    // Press low in the middle of the screen and pull by the drag; the release comes two frames on.
    const Vector2 screen = engine_.input().screenSize();
    pressAt_ = {screen.x * 0.5f, screen.y * 0.4f};
    releaseAt_ = pressAt_ - AsAimed(drag) * PixelsPerUnit();
    engine_.input().InjectPointer(engine::Input::PointerPhase::Down, pressAt_);
    gesture_ = Gesture::Pressed;
}

void AutoplayBot::AdvanceGesture()
{
    engine::Input& input = engine_.input();
    if (gesture_ == Gesture::Pressed) {
        input.InjectPointer(engine::Input::PointerPhase::Move, releaseAt_);
        gesture_ = Gesture::Dragged;
    } else if (gesture_ == Gesture::Dragged && holdFrames_ > 0) {
        --holdFrames_;
        input.InjectPointer(engine::Input::PointerPhase::Move, releaseAt_);
    } else if (gesture_ == Gesture::Dragged) {
        input.InjectPointer(engine::Input::PointerPhase::Up, releaseAt_);
        gesture_ = Gesture::None;
        framesToWait_ = kFramesAfterLaunch;
        framesOnSurface_ = 0;
    }
}

void AutoplayBot::TapToStart()
{
    if (--tapCooldown_ > 0)
        return;
    // The button a person would press: the home menu's endless button, play again or try again.
    SceneController* front = SceneController::instance();
    engine::GameObject* button = front ? front->VisiblePlayButton() : nullptr;
    if (!button)
        return;
    const auto target = engine_.Get<engine::UiSystem>().TapTargetOf(*button);
    if (!target.error.empty())
        return;
    engine::Input& input = engine_.input();
    input.InjectPointer(engine::Input::PointerPhase::Down, target.screen);
    input.InjectPointer(engine::Input::PointerPhase::Up, target.screen);
    tapCooldown_ = 30;
}

LaunchSituation AutoplayBot::Observe(GameController& gc, PlayerController& player, float ahead) const
{
    LaunchSituation s;
    s.self = &player.gameObject();
    const auto* rb = player.GetComponent<engine::Rigidbody2D>();
    const Vector2 velocity = rb ? rb->velocity() : Vector2{};
    s.gravity = -engine_.Get<engine::PhysicsWorld>().gravity().y * player.FlyingGravityScale();
    s.drag = rb ? rb->drag() : 0.0f;
    s.powerPerUnit = PlayerController::PLAYER_POWER_MULT * EquippedSkin().SpeedModifier();
    // Where the character will be when the launch is made.
    s.position = player.transform().position().xy();
    if (rb && rb->gravityScale() > 0.0f)
        s.position = s.position + velocity * ahead + Vector2{0, -0.5f * s.gravity * ahead * ahead};
    if (engine::Camera* cam = engine::Camera::main()) {
        const float y = cam->transform().position().y;
        s.viewBottom = y - cam->orthographicSize;
        s.viewTop = y + cam->orthographicSize;
    }
    if (CameraController* cam = gc.cameraController.get()) {
        // The chase term may grow while the character climbs: allow for some more.
        const float perSecond = cam->cameraSpeed * CameraController::SPEED_MULTIPLIER;
        s.scrollSpeed = 1.2f * std::max(perSecond, cam->CameraBaseSpeed() * CameraController::SPEED_MULTIPLIER);
    }
    ObserveShooting(s);
    if (auto movers = HazardForecast::Look(engine_.world(), engine_.Get<engine::PhysicsWorld>(), s.position,
                                           FORESIGHT_RANGE, engine_.time().time());
        !movers.empty())
        s.movers = std::make_shared<const std::vector<HazardTrack>>(std::move(movers));
    s.goal = OpenGoal(gc);
    return s;
}

std::optional<Vector2> AutoplayBot::OpenGoal(GameController& gc) const
{
    const LevelController* level = gc.CurrentGameMode == GameMode::LEVEL ? gc.CurrentLevelController() : nullptr;
    const engine::GameObject* goal = level ? level->finishTarget.get() : nullptr;
    if (!goal)
        return std::nullopt;
    return goal->transform().position().xy();
}

bool AutoplayBot::WantsPatientAim() const
{
    const auto* enforcer = engine_.world().FindObjectOfType<SlowMoTutorialEnforcer>();
    return enforcer && !(enforcer->reachedRequiredSlowMoTimeTotal && enforcer->reachedRequiredSlowMoTimeContiguous);
}

bool AutoplayBot::LevelDone(GameController& gc)
{
    const LevelController* level = gc.CurrentGameMode == GameMode::LEVEL ? gc.CurrentLevelController() : nullptr;
    if (!level || !level->levelFinished)
        return false;
    if (!engine_.quitRequested())
        engine::Log::Info("[AutoplayBot] the level is complete: nothing left to play");
    engine_.RequestQuit();
    return true;
}

void AutoplayBot::ObserveShooting(LaunchSituation& s) const
{
    // One pass over the world finds both, by the exact type: the bot looks every frame, and a
    // search by type apiece, casting every component, costs more than the rest of its looking.
    for (const auto& o : engine_.world().objects()) {
        if (o->isTemplate() || o->isDestroying() || !o->activeInHierarchy())
            continue;
        for (const auto& c : o->components()) {
            const std::type_info& type = typeid(*c);
            if (type == typeid(Bullet)) {
                if (const auto* body = o->GetComponent<engine::Rigidbody2D>())
                    s.bullets.emplace_back(o->transform().position().xy(), body->velocity());
            } else if (type == typeid(RangedEnemy)) {
                const auto* r = o->GetComponent<RangedEnemy>();
                if (r && !r->IsDead())
                    if (engine::GameObject* eye = r->eyePosition.get())
                        s.watchers.push_back(eye->transform().position().xy());
            }
        }
    }
}

void AutoplayBot::SearchAhead(const LaunchSituation& s, int framesLeft)
{
    int done = 0;
    if (!planner_.searching()) {
        // The view goes on rising and the bullets flying until the launch is made.
        LaunchSituation then = s;
        const float lead = engine_.time().unscaledDeltaTime() * static_cast<float>(framesLeft);
        then.viewBottom += s.scrollSpeed * lead;
        then.viewTop += s.scrollSpeed * lead;
        then.moversAfter += lead;
        for (auto& [at, velocity] : then.bullets)
            at = at + velocity * lead;
        planner_.BeginSearch(then);
        done = 1;
    }
    // The work is spread evenly over the frames left, this one counting.
    const int share = (planner_.searchWorkLeft() + done + framesLeft - 1) / framesLeft;
    if (share > done)
        planner_.ContinueSearch(share - done);
}

void AutoplayBot::ThinkOnSurface(const LaunchSituation& s)
{
    // Low in the view, or in a ranged enemy's sight, there is no time to lose.
    const bool pressed = LaunchPlanner::HeightAboveDoom(s, s.position, 0.0f) < LaunchPlanner::LOW_IN_VIEW;
    if (framesOnSurface_ == 0) {
        watchedHere_ = planner_.Watched(s, s.position);
        retryAt_ = 0;
        planner_.DropSearch(); // an earlier surface's, or one begun in the air
        searchInTheAir_ = false;
    }
    const bool hurried = pressed || watchedHere_;
    const int decideAt = std::max(hurried ? skill_.framesToAimPressed : skill_.framesToAim, retryAt_);
    if (++framesOnSurface_ < decideAt) {
        SearchAhead(s, decideAt - framesOnSurface_);
        return;
    }
    auto plan = planner_.searching() ? planner_.FinishSearch(s) : planner_.Choose(s);
    // With nothing good to do, waiting a little may open a way (an enemy turns, a bullet passes),
    // but not once the spikes come close: then any launch that does not kill at once is better,
    // a landing with no good way on or a parry that knocks the character off.
    const bool survives = plan && plan->outcome.end != End::Hazard && plan->outcome.end != End::Doom;
    if (plan && (LaunchPlanner::Acceptable(plan->value) || framesOnSurface_ >= skill_.framesBeforeAnyLaunch ||
                 (pressed && survives))) {
        Launch(plan->drag);
        return;
    }
    retryAt_ = framesOnSurface_ < skill_.framesBeforeAnyLaunch
                   ? std::min(framesOnSurface_ + FRAMES_BETWEEN_TRIES, skill_.framesBeforeAnyLaunch)
                   : framesOnSurface_ + 1;
}

std::optional<LaunchPlan> AutoplayBot::SearchInTheAir(const LaunchSituation& next, const LaunchSituation& now)
{
    // In the air the search takes two frames: the launches are traced from where the character
    // will be `next` frame, and judged there from where it is `now`.
    if (!planner_.searching()) {
        // The two frames share the work: every launch and half the landings in the first.
        planner_.BeginSearch(next);
        planner_.ContinueSearch(LaunchPlanner::LAUNCH_SETS - 1 + LaunchPlanner::FOLLOW_UPS_JUDGED / 2);
        searchInTheAir_ = true;
        return std::nullopt;
    }
    searchInTheAir_ = false;
    return planner_.FinishSearch(now);
}

void AutoplayBot::ThinkInTheAir(GameController& gc, PlayerController& player, float ahead)
{
    const auto* rb = player.GetComponent<engine::Rigidbody2D>();
    if (!rb)
        return;
    const LaunchSituation s = Observe(gc, player, ahead);
    const ArcOutcome now = planner_.TraceArc(s, rb->velocity());
    const bool doomed = now.end == End::Hazard || now.end == End::Parried || now.end == End::Doom;
    const bool landsLow =
        now.end == End::Lands && LaunchPlanner::HeightAboveDoom(s, now.point, now.time) < LaunchPlanner::UNSAFE_IN_VIEW;
    const bool fallingAway = now.end == End::Open && rb->velocity().y < 0.0f;
    // A level that asks for a long aim in the air gets one near the top of each flight.
    const bool practise = WantsPatientAim() && rb->velocity().y < 1.0f && now.end != End::Goal;
    // Someone new to the game sees where an arc leads only a moment after it does.
    framesSeeingDanger_ = doomed || landsLow || fallingAway ? framesSeeingDanger_ + 1 : 0;
    const bool seesDanger = framesSeeingDanger_ > skill_.reactionFrames;
    if (!seesDanger && !practise) {
        planner_.DropSearch();
        return;
    }
    // A jump is only spent when it leads somewhere better than the arc already flown.
    const float frame = engine_.time().unscaledDeltaTime();
    auto plan = SearchInTheAir(planner_.searching() ? s : Observe(gc, player, ahead + frame), s);
    if (plan && practise && !doomed && LaunchPlanner::Acceptable(plan->value))
        Launch(plan->drag, FRAMES_TO_HOLD_AIM);
    else if (plan && plan->value > planner_.Value(s, now) + 1.0f)
        Launch(plan->drag, practise ? FRAMES_TO_HOLD_AIM : 0);
}

void AutoplayBot::Think(GameController& gc, PlayerController& player)
{
    if (!player.hasGameStarted || player.IsDead())
        return;
    const bool resting = player.jumpCount == 0 && player.isLanded;
    if (resting) {
        framesSeeingDanger_ = 0;
        ThinkOnSurface(Observe(gc, player, 0.0f));
        return;
    }
    framesOnSurface_ = 0;
    if (planner_.searching() && !searchInTheAir_)
        planner_.DropSearch(); // the surface's, left by a knock
    if (player.jumpCount == 0) {
        // Knocked off or sliding down something slanted: the first launch is still there.
        const LaunchSituation s = Observe(gc, player, 0.0f);
        if (auto plan = SearchInTheAir(s, s))
            Launch(plan->drag);
        return;
    }
    if (player.jumpCount < player.maxJumps) {
        // The launch leaves from where the character is once the gesture is done: two frames at
        // full speed (this one and the first held one) and one slowed down for aiming.
        const float frame = engine_.time().unscaledDeltaTime();
        ThinkInTheAir(gc, player, frame * (2.0f + player.slowMoTimescale));
    }
}

void AutoplayBot::OnPhase(engine::FramePhase phase)
{
    if (phase != engine::FramePhase::Input)
        return;
    GameController* gc = engine_.world().FindObjectOfType<GameController>();
    PlayerController* player = gc ? gc->Player() : nullptr;
    runLog_.Watch(player);
    if (gesture_ != Gesture::None) {
        AdvanceGesture();
        return;
    }
    if (framesToWait_ > 0) {
        --framesToWait_;
        return;
    }
    if (!gc || LevelDone(*gc))
        return;
    if (!gc->Playing || !player || player->IsDead()) {
        // Between runs: tap to start the next one, as a person would.
        framesOnSurface_ = 0;
        TapToStart();
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    Think(*gc, *player);
    const auto spent = std::chrono::steady_clock::now() - started;
    thinkingTime_ += spent;
    longestThought_ = std::max(longestThought_, spent);
}
