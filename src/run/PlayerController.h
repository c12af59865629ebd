#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "shared/EquippableModType.h"
#include "shared/PowerupEnum.h"

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Collider2D;
class CapsuleCollider2D;
class LineRenderer;
class Rigidbody2D;
struct RaycastHit2D;
class SpriteRenderer;
} // namespace engine

class CameraShake;
class EquippedMods;
class GameController;
class KillController;
class LevelController;
class PlayerCosmetics;
class PowerupManager;
class Skin;

// The ninja: a rigid body moved only by slingshot launches. Press, drag, release: the character
// flies opposite to the drag, clings to the first floor, wall or ceiling it touches, and may
// launch twice before touching one again (three times with the triple jump). Aiming in the air
// slows time down. Hazards cost an extra life or kill.
class PlayerController : public engine::ComponentOf<PlayerController> {
public:
    static constexpr float PLAYER_MAGNITUDE = 3.0f;
    static constexpr float PLAYER_POWER_MULT = 5.0f;
    static constexpr float MINIMUM_INPUT_THRESHOLD = 0.5f;
    static constexpr int MAX_JUMPS_DEFAULT = 2;
    static constexpr float SLOW_MO_TIMESCALE_DEFAULT = 0.3f;
    static constexpr float SLOW_MO_TIMESCALE_POWERUP = 0.1f;
    static constexpr float HELD_TIME_THRESHOLD_FOR_SFX_DISTORTION = 0.1f;
    static constexpr float CORNER_DISTANCE_THRESHOLD = 0.85f;
    static constexpr engine::Vector3 PLAYER_FEET_OFFSET{0.0f, -0.25f, 0.0f};
    static constexpr engine::Vector3 PLAYER_HEAD_OFFSET{0.0f, 0.25f, 0.0f};
    static constexpr int MIN_SCORE = 10;
    static constexpr float FLASH_TIME_SEC = 0.1f;
    static constexpr float BONUS_LIFE_INVULNERABILITY_DURATION = 3.0f;
    static constexpr float EFFECT_SECONDS = 2.0f; // how long a spawned effect lives

    // Raised once when the character dies; its object is gone at the end of that frame.
    engine::Event<> Died;

    // ---- authored ------------------------------------------------------------------------------
    std::string explosion; // effect templates created at the character's position
    std::string landingEffect;
    std::string boost;
    engine::Handle<engine::Animator> characterAnimator;
    engine::Handle<engine::SpriteRenderer> characterArt;
    engine::Handle<engine::GameObject> shurikenController;
    engine::Handle<KillController> killController;
    engine::Handle<engine::Animator> slashEffect;
    engine::Handle<engine::Animator> invulnerabilityFlashAnimator;
    engine::Handle<engine::LineRenderer> trajectory;
    // The rising sound of an aim in the air, one picked at random per aim; the slow ones while
    // the super slow motion is on.
    std::vector<std::shared_ptr<engine::AudioClip>> chargeUp;
    std::vector<std::shared_ptr<engine::AudioClip>> chargeUpSlow;
    engine::Handle<engine::AudioSource> chargeSFXSource;
    std::shared_ptr<engine::AudioClip> hitSaw;    // heard at the camera when a saw cuts
    std::shared_ptr<engine::AudioClip> reachGoal; // heard at the camera at a level's goal
    void DescribeFields(engine::Fields& f) override;

    // ---- run state -----------------------------------------------------------------------------
    engine::Vector3 currentCornerCheckOffest{};
    int maxJumps = MAX_JUMPS_DEFAULT;
    float slowMoTimescale = SLOW_MO_TIMESCALE_DEFAULT;
    int jumpCount = 0;
    bool isLanded = false;
    bool isCharging = false;
    bool collidersOff = false;
    bool hasGameStarted = false;
    bool levelComplete = false;
    bool wasPaused = false;
    int bonusLives = 0;
    float invulnerabilityTime = 0.0f;
    bool tickLevelTimer = false;
    float collisionStayRetriggerFrequency = 0.6f;
    float collisionStayRetriggerTimer = 0.0f;
    float flash = 0.0f;

    int CurrencyCollected = 0;
    int Kills = 0;
    int Height = 0;
    int TotalJumps = 0;
    int TotalDoubleJumps = 0;
    float RealTimeSinceFirstJump = 0.0f;
    int CoinsMissed = 0;
    int PowerupsCollected = 0;
    int PowerupsMissed = 0;

    // 3 per unit of best height plus 75 per kill; 10 or less counts as nothing.
    int Score() const;
    GameController* CurrentGameController() const { return gameController_; }
    LevelController* CurrentLevelController() const;
    // In level mode: the level whose card the first release dismisses and whose goal freezes
    // the character (LevelComplete follows its LevelCompleted).
    void SetLevelController(LevelController* level);
    PowerupManager* Powerups() const { return powerups_; }
    bool ShouldApplySlowMotionFX() const;
    bool IsPlayerControllerUpdating() const;
    CameraShake* CamShaker() const;
    void SetCamShaker(CameraShake* shaker);
    // The character's gear mods and appearance; null on a bare character built without them.
    class EquippedMods* EquippedMods() const { return mods_; }
    PlayerCosmetics* Cosmetics() const { return cosmetics_; }
    // The trajectory shown while aiming (empty when not aiming): the character and the aim point.
    const std::vector<engine::Vector3>& TrajectoryPoints() const { return trajectoryPoints_; }
    const std::vector<engine::Handle<engine::Collider2D>>& HazardsDuringInvulnerability() const
    {
        return hazardsDuringInvulnerability_;
    }

    // ---- operations ----------------------------------------------------------------------------
    void Initialize(GameController& gameController);
    void OnGameStarted();
    void OnGameEnded();
    void HandleOnPowerupStateChanged(PowerupEnum type, bool enabled);
    void ActivatePermaPowerups();
    void TogglePermaPowerup(EquippableModType modType, PowerupEnum powerupType);
    void ScoreEnemy() { ++Kills; }
    void StandUp();
    void UpdateTrajectory(engine::Vector3 trajectoryEnd);
    void RemoveTrajectory();
    void EnableEffects(bool active);
    void SetColliders(bool active);
    void TurnOnCollider();
    bool CornerCheck(engine::Vector3 rayCastOffset);
    // Slow motion scales the physics step with the clock: step = scale x the normal step.
    void AdjustTime(float t);
    // The one way back to normal time (scale 1, the normal step), for every path that ends slow
    // motion.
    void RestoreNormalTime();

    void TakeDamage(engine::Collider2D& damager);
    void Kill();
    void GameOver();
    void CheckAchievements();
    void LevelComplete();
    void Slash();
    void Deflect();
    void FlashScreen();
    bool IsDead() const { return dead_; }
    // The gravity scale switched on at each launch (the body's is 0 while it clings).
    float FlyingGravityScale() const { return gravityScale_; }
    // The tag of the hazard that killed the character ("Spikes", "DoomSpikes", "Bullet"...);
    // empty while it lives or when it was killed from outside the world.
    const std::string& CauseOfDeath() const { return causeOfDeath_; }

    // ---- hooks ---------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnGUI() override;

private:
    static constexpr float NORMAL_FIXED_DELTA_TIME = 0.02f;
    // A trigger's tag and what touching it does to the character.
    struct ContactRule {
        const char* tag;
        void (PlayerController::*respond)(engine::Collider2D& other);
    };
    static const std::array<ContactRule, 6> CONTACT_RULES;
    void ReachGoal(engine::Collider2D& goal);
    void BrushEnemy(engine::Collider2D& enemy);
    void HitSaw(engine::Collider2D& saw);
    void HitBullet(engine::Collider2D& bullet);
    void FallToDoomSpikes(engine::Collider2D& spikes);

    engine::Vector3 PointerWorld() const;
    engine::Vector3 CameraPosition() const;
    engine::Vector2 Drag() const;
    void HandleInput();
    void Launch();
    void EndSlowMotion(bool dispatchEvent);
    // Once, at full volume: just in front of the main camera, where the listener is.
    void PlayAtCamera(const std::shared_ptr<engine::AudioClip>& clip) const;
    void StartChargeSound();
    void StopChargeSound();
    // The muffle of a long aim in super slow motion, on the live audio manager.
    void SetLowPass(bool on) const;
    // Everything but the character itself along one corner probe ray, 0.85 long.
    std::vector<engine::RaycastHit2D> ProbeHits(engine::Vector2 origin, engine::Vector2 direction);
    void AdvanceInvulnerability();
    void Land(engine::Vector2 normal);
    void SetAnimBool(const char* name, bool value);
    void SetAnimTrigger(const char* name);
    void SetAnimFloat(const char* name, float value);
    void SpawnEffect(const std::string& templatePath, engine::Vector3 eulerAngles = {});
    bool ModEquipped(EquippableModType type) const;
    void PlayJumpSounds(bool inTheAir) const;
    // With the shuriken powerup on: a volley in the skin's pattern, and the skin's throw sound.
    void ThrowShurikens();
    void PlayDeathSound() const;

    GameController* gameController_ = nullptr;
    PowerupManager* powerups_ = nullptr;
    class EquippedMods* mods_ = nullptr;
    PlayerCosmetics* cosmetics_ = nullptr;
    engine::Rigidbody2D* rb_ = nullptr;
    engine::CapsuleCollider2D* playerCapsule_ = nullptr;
    engine::Handle<CameraShake> camShaker_;
    engine::Event<PowerupEnum, bool>::Subscription powerupSubscription_;
    engine::Event<>::Subscription slashSubscription_;
    engine::Handle<LevelController> levelController_;
    engine::Event<>::Subscription levelCompleteSubscription_;
    std::vector<engine::Handle<engine::Collider2D>> hazardsDuringInvulnerability_;
    std::vector<engine::Vector3> trajectoryPoints_;
    float holdStartTime_ = -std::numeric_limits<float>::infinity();
    // The current press began on a button or panel: it belongs to the interface, not to a launch.
    bool pressOnUi_ = false;
    // The press of the current drag was this character's: a tap that started the run, or one made
    // while no launch was allowed, is held and released without aiming from a stale start point.
    bool aimPressed_ = false;
    engine::Vector3 mouseInitialPos_{}, mouseEndPos_{}, camInitialPos_{}, camCurrentPos_{}, camDif_{};
    engine::Vector3 colliderOffPos_{};
    float gravityScale_ = 1.0f; // the authored gravity, switched on at each launch
    bool cancelled_ = false;    // the last release was too short to launch
    bool dead_ = false;
    std::string causeOfDeath_;
};
