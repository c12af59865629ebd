#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Task.h"

#include <memory>
#include <string>
#include <vector>

class MonkeyCompanionTrigger;
class PlayerController;

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Collider2D;
class GameObject;
} // namespace engine

// A monkey that climbs the shaft beside the ninja, clinging to one wall and keeping near a
// height marker in the view. When its sensor meets a coin (the collector) or an enemy (the
// attacker) it leaps to the other wall, and only during that leap its body collects the coins or
// kills the enemies it passes, for its player. It chatters now and then.
class MonkeyCompanionController : public engine::ComponentOf<MonkeyCompanionController> {
public:
    enum class MonkeyType : int { UNDEFINED = 0, COLLECTOR = 1, ATTACKER = 2 };
    enum class Point : int { START = 0, LEFT_WALL = 1, RIGHT_WALL = 2 };
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

    static constexpr const char* ANIM_KEY_IDLE = "Idle";
    static constexpr const char* ANIM_KEY_CLIMB = "Climb";
    static constexpr const char* ANIM_KEY_CLIMB_IDLE = "ClimbIdle";
    static constexpr const char* ANIM_KEY_JUMP = "Jump";
    static constexpr const char* ANIM_KFLOAT_CLIMB_SPEED = "ClimbSpeed";
    static constexpr float CLIMB_ANIM_SPEED = 0.25f;
    static constexpr float INITIAL_PAUSE = 0.5f;
    static constexpr float INITIAL_PAUSE_VARIANCE = 0.25f;
    static constexpr float INITIAL_JUMP_TIME = 0.25f;
    static constexpr float PAUSE_BEFORE_JUMP = 0.3f;
    static constexpr float JUMP_TIME = 0.5f;
    static constexpr float PAUSE_AFTER_JUMP = 0.3f;
    static constexpr float INITIAL_Y_OFFSET_FROM_PLAYER = 4.0f;
    static constexpr float MIN_CLIMB_DISTANCE = 2.0f;
    static constexpr float CLIMB_HEIGHT_VARIANCE = 1.0f;
    static constexpr float BASE_CLIMB_SPEED = 2.0f;
    static constexpr float CLIMB_SPEED_DISTANCE_MULTIPLIER = 2.0f;
    static constexpr float SOUND_PITCH_VARIANCE = 0.1f;
    static constexpr float FLAVOUR_SOUND_INTERVAL = 4.0f;
    static constexpr float FLAVOUR_SOUND_INTERVAL_VARIANCE = 2.0f;
    static constexpr float FLAVOUR_SOUND_CHANCE = 0.6f;
    static constexpr float JUMP_SOUND_CHANCE = 0.5f;
    static constexpr float CLIMB_SOUND_CHANCE = 0.2f;
    static constexpr const char* HEIGHT_TARGET_NAME = "MonkeyTargetHeight";

    MonkeyType monkeyType = MonkeyType::UNDEFINED;
    Point preferredWall = Point::RIGHT_WALL;
    engine::Handle<engine::GameObject> monkey;
    engine::Handle<engine::Animator> monkeyAnim;
    engine::Handle<MonkeyCompanionTrigger> trigger;
    engine::Handle<engine::Collider2D> monkeyCollider;
    engine::Handle<engine::AudioSource> pitchedAudioSource, unpitchedAudioSource;
    float baseSoundPitch = 1.0f;
    Clips flavourSounds, climbSounds, jumpSounds, landSounds, actionSounds;
    engine::Handle<engine::GameObject> leftWallPoint, rightWallPoint;
    engine::Handle<engine::GameObject> heightTarget;
    engine::Handle<engine::GameObject> startingPosition;
    Point currentPoint = Point::START;
    float actualTargetHeight = 0.0f;
    bool monkeying = false;
    bool isClimbing = false;
    engine::Handle<PlayerController> Player;

    MonkeyCompanionController() = default;
    MonkeyCompanionController(const MonkeyCompanionController& o);

    void DescribeFields(engine::Fields& f) override;
    // Follows the height marker while started and not leaping.
    void Update() override;

    void Initialize(PlayerController& player);
    void Deinitialize();
    void StartMonkey();
    // A coin or an enemy the leaping body took.
    void PlayActionSound();

    bool Jumping() const;
    // "Coin" for the collector, "Enemy" for the attacker.
    std::string TriggeringTag() const;

    void JumpToPoint(Point targetPoint, float pauseBeforeJumpTime, float jumpTime, float pauseAfterJumpTime,
                     const std::string& pauseBeforeJumpAnimation);
    void JumpToOppositeWall();
    void OnTriggeringObjectEncountered();
    engine::Vector3 GetLocalPositionForTargetPoint(Point targetPoint) const;
    engine::Vector3 GetLocalScaleForJumpToPoint(Point targetPoint) const;
    void PlayRandomSound(const Clips& sounds, bool randomPitch);

private:
    engine::Task Leap(Point targetPoint, float pauseBeforeJumpTime, float jumpTime, float pauseAfterJumpTime,
                      std::string pauseBeforeJumpAnimation);
    engine::Task Chatter();
    void SetTrigger(const char* name);
    void SetColliderEnabled(bool enabled);
    engine::Transform* MonkeyTransform() const;

    engine::TaskId leapTask_ = 0;
    engine::TaskId chatterTask_ = 0;
};
