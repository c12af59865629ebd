/*
 * Drives the monkey with two coroutines and a per-frame climb. Initialize must come first: it
 * stores the player, connects the sensor to a leap, finds the height marker and borrows a starting
 * spot, which Deinitialize gives back. StartMonkey then enables the climb in Update and sends the
 * body to its first wall. Leaps go through JumpToPoint, which refuses a new one while leapTask_
 * still runs, and Update stands still for that same time, so leap and climb don't move the monkey
 * together. A leap changes the body's local position, while the climb raises this component's own
 * transform.
 */
#include "combat/MonkeyCompanionController.h"

#include "combat/MonkeyCompanionStartPositionManager.h"
#include "combat/MonkeyCompanionTrigger.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "run/PlayerController.h"
#include "shared/Tags.h"

#include <algorithm>
#include <stdexcept>

using namespace engine;

namespace {

std::string PointName(MonkeyCompanionController::Point p) { return std::to_string(static_cast<int>(p)); }

} // namespace

// Copies just the authored set-up, the same fields DescribeFields lists, so a field added to one
// belongs in the other. Player, task ids, current wall and climbing state start from their
// defaults, which means a copy needs its own Initialize and doesn't mistake the original's leap
// for its own.
MonkeyCompanionController::MonkeyCompanionController(const MonkeyCompanionController& o)
    : ComponentOf(o), monkeyType(o.monkeyType), preferredWall(o.preferredWall), monkey(o.monkey),
      monkeyAnim(o.monkeyAnim), trigger(o.trigger), monkeyCollider(o.monkeyCollider),
      pitchedAudioSource(o.pitchedAudioSource), unpitchedAudioSource(o.unpitchedAudioSource),
      baseSoundPitch(o.baseSoundPitch), flavourSounds(o.flavourSounds), climbSounds(o.climbSounds),
      jumpSounds(o.jumpSounds), landSounds(o.landSounds), actionSounds(o.actionSounds), leftWallPoint(o.leftWallPoint),
      rightWallPoint(o.rightWallPoint)
{}

void MonkeyCompanionController::DescribeFields(Fields& f)
{
    f("monkeyType", monkeyType);
    f("preferredWall", preferredWall);
    f("monkey", monkey);
    f("monkeyAnim", monkeyAnim);
    f("trigger", trigger);
    f("monkeyCollider", monkeyCollider);
    f("pitchedAudioSource", pitchedAudioSource);
    f("unpitchedAudioSource", unpitchedAudioSource);
    f("baseSoundPitch", baseSoundPitch);
    f("flavourSounds", flavourSounds);
    f("climbSounds", climbSounds);
    f("jumpSounds", jumpSounds);
    f("landSounds", landSounds);
    f("actionSounds", actionSounds);
    f("leftWallPoint", leftWallPoint);
    f("rightWallPoint", rightWallPoint);
}

// An undefined type gives an empty tag, which the sensor takes as matching nothing, so such a
// monkey gets no leaps from it.
std::string MonkeyCompanionController::TriggeringTag() const
{
    switch (monkeyType) {
    case MonkeyType::COLLECTOR: return Tags::COIN;
    case MonkeyType::ATTACKER: return Tags::ENEMY;
    case MonkeyType::UNDEFINED: break;
    }
    Log::Error("Monkey has undefined type!");
    return {};
}

// The id alone is not enough: a leap that was stopped before it could clear leapTask_ would
// otherwise block later leaps for good.
bool MonkeyCompanionController::Jumping() const { return leapTask_ != 0 && IsCoroutineRunning(leapTask_); }

Transform* MonkeyCompanionController::MonkeyTransform() const
{
    GameObject* body = monkey.get();
    return body ? &body->transform() : nullptr;
}

void MonkeyCompanionController::SetTrigger(const char* name)
{
    if (Animator* anim = monkeyAnim.get())
        anim->SetTrigger(name);
}

void MonkeyCompanionController::SetColliderEnabled(bool enabled)
{
    if (Collider2D* body = monkeyCollider.get())
        body->SetEnabled(enabled);
}

void MonkeyCompanionController::Initialize(PlayerController& player)
{
    Player = &player;
    SetTrigger(ANIM_KEY_IDLE);
    SetColliderEnabled(false);
    if (MonkeyCompanionTrigger* sensor = trigger.get())
        sensor->Initialize(TriggeringTag(), [this] { OnTriggeringObjectEncountered(); });
    heightTarget = engine().world().Find(HEIGHT_TARGET_NAME);
    const Vector3 playerPosition = player.transform().position();
    transform().SetPosition(playerPosition + Vector3{0, INITIAL_Y_OFFSET_FROM_PLAYER, 0});
    if (Transform* body = MonkeyTransform()) {
        body->SetLocalScale(
            GetLocalScaleForJumpToPoint(Random::Range(0, 2) == 0 ? Point::LEFT_WALL : Point::RIGHT_WALL));
        // Placed after this transform has moved, so the world position holds even if the body
        // hangs below it.
        startingPosition = MonkeyCompanionStartPositionManager::GetRandomStartPosition(playerPosition);
        if (GameObject* start = startingPosition.get())
            body->SetPosition(start->transform().position());
    }
    // Stands as the climb target until Update takes one from the height marker, or for good if no
    // marker was found.
    actualTargetHeight = transform().position().y;
    chatterTask_ = StartCoroutine(Chatter());
}

// A marker the manager doesn't take back was made for this monkey alone, so it is destroyed here.
// The handle is reset afterwards, which makes a second call do nothing.
void MonkeyCompanionController::Deinitialize()
{
    GameObject* start = startingPosition.get();
    if (start && !MonkeyCompanionStartPositionManager::ReleasePosition(start))
        Destroy(*start);
    startingPosition.Reset();
}

Task MonkeyCompanionController::Chatter()
{
    for (;;) {
        // The wait is 4 s give or take 2, so between 2 and 6 s, and then a sound follows in about
        // six cases out of ten.
        co_await WaitForSeconds(FLAVOUR_SOUND_INTERVAL +
                                Random::Range(-FLAVOUR_SOUND_INTERVAL_VARIANCE, FLAVOUR_SOUND_INTERVAL_VARIANCE));
        if (Random::Value() < FLAVOUR_SOUND_CHANCE)
            PlayRandomSound(flavourSounds, true);
    }
}

// The art faces the right wall unmirrored; a negative x scale turns it to the left one. START has
// no facing and throws.
Vector3 MonkeyCompanionController::GetLocalScaleForJumpToPoint(Point targetPoint) const
{
    switch (targetPoint) {
    case Point::RIGHT_WALL: return {1, 1, 1};
    case Point::LEFT_WALL: return {-1, 1, 1};
    case Point::START: break;
    }
    throw std::invalid_argument("No local scale defined for MonkeyPosition: " + PointName(targetPoint));
}

// START throws here too, so a leap can only aim at a wall. A wall whose point object is gone gives
// the local origin instead.
Vector3 MonkeyCompanionController::GetLocalPositionForTargetPoint(Point targetPoint) const
{
    const Handle<GameObject>* wall = targetPoint == Point::RIGHT_WALL  ? &rightWallPoint
                                     : targetPoint == Point::LEFT_WALL ? &leftWallPoint
                                                                       : nullptr;
    if (!wall)
        throw std::invalid_argument("No local position defined for MonkeyPosition: " + PointName(targetPoint));
    const GameObject* point = wall->get();
    return point ? point->transform().localPosition() : Vector3{};
}

void MonkeyCompanionController::StartMonkey()
{
    monkeying = true;
    // The first leap starts after 0.25 to 0.75 s, so several monkeys don't set off in step.
    // preferredWall has to be one of the two walls.
    JumpToPoint(preferredWall, INITIAL_PAUSE + Random::Range(-INITIAL_PAUSE_VARIANCE, INITIAL_PAUSE_VARIANCE),
                INITIAL_JUMP_TIME, 0.0f, ANIM_KEY_IDLE);
}

void MonkeyCompanionController::OnTriggeringObjectEncountered() { JumpToOppositeWall(); }

// From START this picks the left wall. currentPoint changes only on landing, so it still names the
// old wall while a leap is under way.
void MonkeyCompanionController::JumpToOppositeWall()
{
    JumpToPoint(currentPoint == Point::LEFT_WALL ? Point::RIGHT_WALL : Point::LEFT_WALL, PAUSE_BEFORE_JUMP, JUMP_TIME,
                PAUSE_AFTER_JUMP, ANIM_KEY_CLIMB_IDLE);
}

void MonkeyCompanionController::JumpToPoint(Point targetPoint, float pauseBeforeJumpTime, float jumpTime,
                                            float pauseAfterJumpTime, const std::string& pauseBeforeJumpAnimation)
{
    // Requests made during a leap are dropped, not queued. The leap counts as running until its
    // last wait is over, long after the landing.
    if (Jumping() || !isActiveAndEnabled())
        return;
    leapTask_ =
        StartCoroutine(Leap(targetPoint, pauseBeforeJumpTime, jumpTime, pauseAfterJumpTime, pauseBeforeJumpAnimation));
}

// The animation name is taken by value because the coroutine outlives the caller's string, often a
// temporary built from a constant.
Task MonkeyCompanionController::Leap(Point targetPoint, float pauseBeforeJumpTime, float jumpTime,
                                     float pauseAfterJumpTime, std::string pauseBeforeJumpAnimation)
{
    Transform* body = MonkeyTransform();
    if (!body) {
        leapTask_ = 0;
        co_return;
    }
    // Start and target are both local positions, read before the pause; Update doesn't climb in
    // the meantime.
    const Vector3 start = body->localPosition();
    const Vector3 target = GetLocalPositionForTargetPoint(targetPoint);
    if (Animator* anim = monkeyAnim.get())
        anim->SetTrigger(pauseBeforeJumpAnimation);
    co_await WaitForSeconds(pauseBeforeJumpTime);

    body->SetLocalScale(GetLocalScaleForJumpToPoint(targetPoint));
    SetTrigger(ANIM_KEY_JUMP);
    SetColliderEnabled(true);
    if (Random::Value() < JUMP_SOUND_CHANCE)
        PlayRandomSound(jumpSounds, true);
    // The fraction is clamped because a frame can overshoot: with a jump time of 0.5 s and frames
    // of 0.2 s the timer reads 0.2, 0.4, 0.6, giving fractions 0.4, 0.8 and 1. The last step
    // doesn't wait for another frame, so landing follows at once. A jump time of zero skips the
    // loop and its division.
    for (float timer = 0; timer < jumpTime;) {
        timer += engine().time().deltaTime();
        body->SetLocalPosition(Vector3::Lerp(start, target, std::clamp(timer / jumpTime, 0.0f, 1.0f)));
        if (timer < jumpTime)
            co_await NextFrame();
    }
    body->SetLocalPosition(target);
    currentPoint = targetPoint;
    SetTrigger(ANIM_KEY_CLIMB_IDLE);
    PlayRandomSound(landSounds, true);
    SetColliderEnabled(false);
    co_await WaitForSeconds(pauseAfterJumpTime);

    // Without a player there is nobody to climb after, so monkeying is cleared and Update stays
    // idle from here on.
    if (!Player) {
        monkeying = false;
        leapTask_ = 0;
        co_return;
    }
    // The monkey waits on its wall until the ninja has caught up with it.
    co_await WaitUntil([this] {
        const PlayerController* p = Player.get();
        const Transform* b = MonkeyTransform();
        return !p || !b || p->transform().position().y >= b->position().y;
    });
    // Update sends this trigger only when isClimbing changes, and a leap leaves that flag alone,
    // so the climb animation has to be restarted here.
    SetTrigger(ANIM_KEY_CLIMB);
    PlayRandomSound(climbSounds, false);
    leapTask_ = 0;
}

void MonkeyCompanionController::Update()
{
    if (!monkeying || Jumping())
        return;
    const Transform* body = MonkeyTransform();
    if (!body)
        return;
    const float monkeyY = body->position().y;
    if (const GameObject* marker = heightTarget.get()) {
        const float markerY = marker->transform().position().y;
        // The target moves only once the marker is 2 or more units ahead, so small camera
        // movements don't make the monkey twitch. With the body at 10 and the marker at 12, the
        // new target lies between 11 and 13; with the marker at 11.5 the old one stays.
        if (markerY - monkeyY >= MIN_CLIMB_DISTANCE)
            actualTargetHeight = markerY + Random::Range(-CLIMB_HEIGHT_VARIANCE, CLIMB_HEIGHT_VARIANCE);
    }
    const bool climbing = actualTargetHeight > monkeyY;
    if (climbing) {
        // Speed grows with the distance left: 2.5 units below the target gives 2.5 * 2 + 2 = 7
        // units per second and an animation speed of 1.75. The base speed keeps the last stretch
        // from slowing to nothing.
        const float speed = (actualTargetHeight - monkeyY) * CLIMB_SPEED_DISTANCE_MULTIPLIER + BASE_CLIMB_SPEED;
        transform().SetPosition(transform().position() + Vector3{0, speed * engine().time().deltaTime(), 0});
        if (Animator* anim = monkeyAnim.get())
            anim->SetFloat(ANIM_KFLOAT_CLIMB_SPEED, speed * CLIMB_ANIM_SPEED);
    }
    // Triggers are sent only when climbing starts or stops; sent every frame they would keep
    // restarting the animation.
    if (climbing && !isClimbing) {
        SetTrigger(ANIM_KEY_CLIMB);
        if (Random::Value() < CLIMB_SOUND_CHANCE)
            PlayRandomSound(climbSounds, false);
    } else if (!climbing && isClimbing) {
        SetTrigger(ANIM_KEY_CLIMB_IDLE);
    }
    isClimbing = climbing;
}

void MonkeyCompanionController::PlayRandomSound(const Clips& sounds, bool randomPitch)
{
    if (sounds.empty())
        return;
    const auto& clip = sounds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(sounds.size())))];
    // Two sources are used so that a random pitch set for one sound doesn't carry over to those
    // meant to play unchanged.
    AudioSource* source = (randomPitch ? pitchedAudioSource : unpitchedAudioSource).get();
    if (!source)
        return;
    if (randomPitch)
        source->pitch = baseSoundPitch + Random::Range(-SOUND_PITCH_VARIANCE, SOUND_PITCH_VARIANCE);
    source->PlayOneShot(clip);
}

void MonkeyCompanionController::PlayActionSound() { PlayRandomSound(actionSounds, false); }
