/*
 * Turns pointer drags into launches, and contacts into landings, damage or death. Update collects
 * a press, HandleInput previews the aim and slows time in the air, and Launch sets the velocity
 * and raises jumpCount; Land holds the character to the surface and sets that count back to 0.
 * Triggers go through CONTACT_RULES, where invulnerability and bonus lives may stand between a
 * hazard and Kill, which announces Died. Initialize has to come before the first launch for the
 * camera controller to be switched on, and OnGameStarted before Update handles any aim.
 */
#include "run/PlayerController.h"

#include "combat/ShurikenController.h"
#include "economy/PlayerCosmetics.h"
#include "economy/Skin.h"
#include "economy/SkinSounds.h"
#include "missions/framework/MissionController.h"
#include "missions/framework/MissionEvents.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/effects/LineRenderer.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiSystem.h"
#include "run/CameraController.h"
#include "run/CameraShake.h"
#include "run/EquippedMods.h"
#include "run/EquippedSkin.h"
#include "run/GameController.h"
#include "run/HighScoreController.h"
#include "run/KillController.h"
#include "run/PowerupManager.h"
#include "services/AudioManager.h"
#include "shared/Tags.h"
#include "world/LevelController.h"

#include <cmath>

using namespace engine;
using namespace Tallowby::Missions;

namespace {

// The tolerance absorbs rounding in contact normals; a normal tilted by one degree is already
// about 0.017 away from its axis and does not match.
bool Near(Vector2 a, Vector2 b) { return (a - b).magnitude() < 0.00001f; }

} // namespace

void PlayerController::DescribeFields(Fields& f)
{
    f("explosion", explosion);
    f("landingEffect", landingEffect);
    f("boost", boost);
    f("characterAnimator", characterAnimator);
    f("characterArt", characterArt);
    f("shurikenController", shurikenController);
    f("killController", killController);
    f("slashEffect", slashEffect);
    f("invulnerabilityFlashAnimator", invulnerabilityFlashAnimator);
    f("trajectory", trajectory);
    f("chargeUp", chargeUp);
    f("chargeUpSlow", chargeUpSlow);
    f("chargeSFXSource", chargeSFXSource);
    f("hitSaw", hitSaw);
    f("reachGoal", reachGoal);
}

// ---- derived values ----------------------------------------------------------------------------

int PlayerController::Score() const
{
    // A height of 12 and 2 kills make 3 * 12 + 75 * 2 = 186. A total at or below MIN_SCORE counts
    // as 0.
    const int score =
        static_cast<int>(GameController::POINTS_PER_HEIGHT_UNIT * Height) + GameController::POINTS_PER_ENEMY * Kills;
    return score <= MIN_SCORE ? 0 : score;
}

bool PlayerController::ShouldApplySlowMotionFX() const
{
    // Measured in real time, since the hold itself slows the game clock.
    const float held = engine().time().realtimeSinceStartup() - holdStartTime_;
    return held > HELD_TIME_THRESHOLD_FOR_SFX_DISTORTION && powerups_ &&
           powerups_->IsActive(PowerupEnum::SUPER_SLOW_MO);
}

bool PlayerController::IsPlayerControllerUpdating() const
{
    return hasGameStarted && engine().time().timeScale() != 0.0f;
}

CameraShake* PlayerController::CamShaker() const { return camShaker_.get(); }

void PlayerController::SetCamShaker(CameraShake* shaker)
{
    // The sword shakes the camera too, so it is handed the same shaker; setting camShaker_ alone
    // would leave it with its old one.
    camShaker_ = shaker;
    if (KillController* k = killController.get())
        k->CamShaker = shaker;
}

bool PlayerController::ModEquipped(EquippableModType type) const { return mods_ && mods_->HasModEquipped(type); }

// ---- lifecycle ---------------------------------------------------------------------------------

void PlayerController::Awake()
{
    rb_ = GetComponent<Rigidbody2D>();
    powerups_ = GetComponent<PowerupManager>();
    mods_ = GetComponent<class EquippedMods>();
    cosmetics_ = GetComponentInChildren<PlayerCosmetics>(true);
    // Land turns gravity off, and Launch and Deflect put this value back, so the body's own scale
    // is kept before the first landing. A scale of zero or less is ignored and the field keeps its
    // default.
    if (rb_ && rb_->gravityScale() > 0.0f)
        gravityScale_ = rb_->gravityScale();
}

void PlayerController::Start()
{
    playerCapsule_ = GetComponent<CapsuleCollider2D>();
    // OnGUI flashes only while this time lies ahead of the clock, so the present time means no
    // flash.
    flash = engine().time().time();
    if (KillController* k = killController.get())
        slashSubscription_ = k->OnTriggerSlashEffect.Subscribe([this] { Slash(); });
}

void PlayerController::OnDestroy() { powerupSubscription_.Reset(); }

void PlayerController::Initialize(GameController& gameController)
{
    gameController_ = &gameController;
    if (mods_)
        mods_->Initialize(*this);
}

void PlayerController::OnGameStarted()
{
    hasGameStarted = true;
    StandUp();
    if (powerups_) {
        // On a first start the reset goes unheard, as the subscription follows it. The perma
        // powerups are switched on after subscribing, so that changes they raise reach
        // HandleOnPowerupStateChanged and set the jumps, slow motion and shurikens.
        powerups_->ResetPowerups();
        powerupSubscription_ = powerups_->PowerupStateChanged.Subscribe(
            [this](PowerupEnum t, bool on) { HandleOnPowerupStateChanged(t, on); });
    }
    ActivatePermaPowerups();
    bonusLives = EquippedSkin().BonusLives();
}

void PlayerController::OnGameEnded()
{
    // Update stops handling aims from here on. The powerup subscription stays, unless Kill has
    // dropped it, so changes raised by the reset still undo their effects.
    hasGameStarted = false;
    if (powerups_)
        powerups_->ResetPowerups();
}

void PlayerController::HandleOnPowerupStateChanged(PowerupEnum type, bool enabled)
{
    Log::Info(std::string("[PlayerController] HandleOnPowerupStateChanged(") + PowerupName(type) + ", " +
              (enabled ? "True" : "False") + ")");
    // A type without a case changes nothing here. Switching off puts back the default, not the
    // value before, so repeated events give the same result.
    switch (type) {
    case PowerupEnum::TRIPLE_JUMP: maxJumps = enabled ? 3 : MAX_JUMPS_DEFAULT; break;
    case PowerupEnum::SUPER_SLOW_MO:
        slowMoTimescale = enabled ? SLOW_MO_TIMESCALE_POWERUP : SLOW_MO_TIMESCALE_DEFAULT;
        break;
    case PowerupEnum::SHURIKENS:
        if (GameObject* s = shurikenController.get())
            s->SetActive(enabled);
        break;
    }
}

void PlayerController::ActivatePermaPowerups()
{
    TogglePermaPowerup(EquippableModType::PERMA_POWERUP_SHURIKENS, PowerupEnum::SHURIKENS);
    TogglePermaPowerup(EquippableModType::PERMA_POWERUP_TRIPLEJUMP, PowerupEnum::TRIPLE_JUMP);
    TogglePermaPowerup(EquippableModType::PERMA_POWERUP_SUPERSLOWMO, PowerupEnum::SUPER_SLOW_MO);
}

void PlayerController::TogglePermaPowerup(EquippableModType modType, PowerupEnum powerupType)
{
    if (!powerups_)
        return;
    // Both ways are spelled out, so that a mod no longer equipped also takes its perma powerup
    // away.
    if (ModEquipped(modType))
        powerups_->EquipPermaPowerup(powerupType);
    else
        powerups_->UnequipPermaPowerup(powerupType);
}

// ---- animation and effects ---------------------------------------------------------------------

void PlayerController::SetAnimBool(const char* name, bool value)
{
    if (Animator* a = characterAnimator.get())
        a->SetBool(name, value);
}

void PlayerController::SetAnimTrigger(const char* name)
{
    if (Animator* a = characterAnimator.get())
        a->SetTrigger(name);
}

void PlayerController::SetAnimFloat(const char* name, float value)
{
    if (Animator* a = characterAnimator.get())
        a->SetFloat(name, value);
}

void PlayerController::SpawnEffect(const std::string& templatePath, Vector3 eulerAngles)
{
    if (templatePath.empty())
        return;
    // Effects are bursts of a moment; they go by themselves once played out.
    if (GameObject* effect = Instantiate(templatePath, transform().position(), eulerAngles))
        Destroy(*effect, EFFECT_SECONDS);
}

void PlayerController::StandUp()
{
    SetAnimBool("Land 0", true);
    SetAnimTrigger("StandUp");
}

void PlayerController::UpdateTrajectory(Vector3 drag)
{
    const Vector3 from = transform().position();
    // Launch sends the character along the negated drag, so a line from the character to its
    // position minus the drag points where the jump will go.
    trajectoryPoints_ = {from, from - drag};
    if (LineRenderer* line = trajectory.get()) {
        line->SetPositions(trajectoryPoints_);
        line->startWidth = 0.1f;
        line->endWidth = 0.05f;
    }
}

void PlayerController::RemoveTrajectory()
{
    trajectoryPoints_.clear();
    if (LineRenderer* line = trajectory.get())
        line->SetPositionCount(0);
}

void PlayerController::EnableEffects(bool active)
{
    if (GameObject* boostEffect = cosmetics_ ? cosmetics_->BoostEffect() : nullptr)
        boostEffect->SetActive(active);
}

void PlayerController::ThrowShurikens()
{
    if (!powerups_ || !powerups_->IsActive(PowerupEnum::SHURIKENS))
        return;
    GameObject* thrower = shurikenController.get();
    if (ShurikenController* volley = thrower ? thrower->GetComponent<ShurikenController>() : nullptr)
        volley->Fire(EquippedSkin().ShurikenStrategy, *this);
    if (cosmetics_)
        SkinSounds::PlayRandomSound(cosmetics_->shurikenThrowSounds);
}

void PlayerController::PlayJumpSounds(bool inTheAir) const
{
    if (!cosmetics_)
        return;
    SkinSounds::PlayRandomSound(inTheAir ? cosmetics_->doubleJumpSounds : cosmetics_->jumpSounds);
    // The voice only now and then, so it does not wear thin.
    if (Random::Value() > 0.7f)
        SkinSounds::PlayRandomVoiceoverSound(inTheAir ? cosmetics_->doubleJumpVoiceSounds
                                                      : cosmetics_->jumpVoiceSounds);
}

void PlayerController::SetColliders(bool active)
{
    if (playerCapsule_)
        playerCapsule_->SetEnabled(active);
    // While this is set, Update calls TurnOnCollider on each frame it gets to, until the capsule
    // is back on.
    collidersOff = !active;
}

void PlayerController::TurnOnCollider()
{
    // The capsule returns only once the character is more than CORNER_DISTANCE_THRESHOLD away from
    // where Launch switched it off; any sooner and it could catch on the corner it is passing.
    if (Vector3::Distance(transform().position(), colliderOffPos_) > CORNER_DISTANCE_THRESHOLD)
        SetColliders(true);
}

void PlayerController::PlayAtCamera(const std::shared_ptr<AudioClip>& clip) const
{
    if (clip)
        AudioSource::PlayClipAtPoint(clip, CameraPosition() + Vector3{0, 0, 1});
}

void PlayerController::StartChargeSound()
{
    // Set even when there is no source or clip, so that HandleInput does not try again on each
    // frame of the hold.
    isCharging = true;
    const bool slow = powerups_ && powerups_->IsActive(PowerupEnum::SUPER_SLOW_MO);
    const auto& clips = slow ? chargeUpSlow : chargeUp;
    AudioSource* source = chargeSFXSource.get();
    if (!source || clips.empty())
        return;
    // A single clip needs no draw, which leaves the seeded game's random sequence as it was.
    source->clip = clips.size() == 1 ? clips.front() : clips[Random::Range(0, static_cast<int>(clips.size()))];
    source->Play();
}

void PlayerController::StopChargeSound()
{
    if (AudioSource* source = chargeSFXSource.get())
        source->Stop();
}

void PlayerController::SetLowPass(bool on) const
{
    if (AudioManager* audio = AudioManager::instance())
        audio->ToggleLowPass(on);
}

void PlayerController::AdjustTime(float t)
{
    engine().time().SetTimeScale(t);
    // The physics step shrinks with the time scale, which keeps the number of steps per real
    // second the same: at 0.5 the game runs at half speed in steps of half the normal length, and
    // slow motion stays smooth.
    engine().time().SetFixedDeltaTime(t * NORMAL_FIXED_DELTA_TIME);
}

void PlayerController::EndSlowMotion(bool dispatchEvent)
{
    // At normal speed there is nothing to end and no event to send, so Launch and Land may both
    // call this for one hold. Otherwise the event carries the real seconds since the press.
    if (engine().time().timeScale() == 1.0f)
        return;
    if (dispatchEvent)
        MissionController::DispatchMissionEvent(
            MissionEvent_SlowMo(engine().time().realtimeSinceStartup() - holdStartTime_));
    RestoreNormalTime();
}

void PlayerController::RestoreNormalTime() { AdjustTime(1.0f); }

// ---- input and launch --------------------------------------------------------------------------

Vector3 PlayerController::PointerWorld() const
{
    const Vector2 s = engine().input().mousePosition();
    Camera* cam = Camera::main();
    // Without a main camera the raw screen position stands in for the world position.
    Vector3 w = cam ? cam->ScreenToWorldPoint({s.x, s.y, 0}) : Vector3{s.x, s.y, 0};
    w.z = 0;
    return w;
}

Vector3 PlayerController::CameraPosition() const
{
    Camera* cam = Camera::main();
    return cam ? cam->transform().position() : Vector3{};
}

Vector2 PlayerController::Drag() const
{
    // The world point under a resting finger moves along with the camera, and camDif_ takes that
    // out: if the camera rises by 3 during the hold, start minus end is -3 in y, camDif_ adds 3
    // and the drag stays 0.
    const Vector3 d = mouseInitialPos_ - mouseEndPos_ + camDif_;
    // Launch applies the same cap to its drag, so the previewed line grows no further than the
    // jump does.
    return Vector2::ClampMagnitude(d.xy(), PLAYER_MAGNITUDE);
}

void PlayerController::Update()
{
    if (engine().input().GetMouseButtonDown(0)) {
        // Noted before the pause check, so that a press on a button made during a pause is still
        // known as one when play goes on.
        auto* ui = engine().Find<UiSystem>();
        pressOnUi_ = ui && ui->IsPointerOverUI();
    }
    if (!hasGameStarted || engine().time().timeScale() == 0.0f) {
        // Still set on the first frame after a pause, so that a release on that frame does not
        // also dismiss the instruction card.
        wasPaused = true;
        return;
    }
    if (collidersOff)
        TurnOnCollider();
    bool launchedOrCancelled = false;
    if (LevelController* level = levelController_.get(); level && level->IsShowingInstructions()) {
        // The card is read first: the release that dismisses it launches nothing. A tap on a
        // button (the pause, the resume) is not the tap on the screen that the card asks for.
        if (engine().input().GetMouseButtonUp(0) && !wasPaused && !pressOnUi_)
            level->DismissCanvas();
        // A hold begun before the card went away must not launch afterwards; a new press is
        // needed.
        aimPressed_ = false;
    } else if (jumpCount < maxJumps && !pressOnUi_) {
        const Input& in = engine().input();
        if (in.GetMouseButtonDown(0)) {
            mouseInitialPos_ = PointerWorld();
            mouseEndPos_ = mouseInitialPos_;
            camInitialPos_ = CameraPosition();
            camDif_ = {};
            holdStartTime_ = engine().time().realtimeSinceStartup();
            // Marks a press taken while a jump was available. A hold or release without it is
            // ignored, for instance one that began with all jumps used up and lasted beyond the
            // landing.
            aimPressed_ = true;
        } else if (in.GetMouseButton(0)) {
            if (aimPressed_)
                HandleInput();
        } else if (in.GetMouseButtonUp(0) && aimPressed_) {
            aimPressed_ = false;
            launchedOrCancelled = true;
            Launch();
        }
    }
    // A drag too short to launch ends the frame here, before the height, the level timer and the
    // invulnerability are brought up to date.
    if (launchedOrCancelled && cancelled_)
        return;
    if (dead_)
        return;
    // The highest point counts, cut to whole units: reaching 12.9 gives 12, and falling back takes
    // nothing away.
    Height = std::max(Height, static_cast<int>(std::trunc(transform().position().y)));
    // Unscaled time keeps slow motion from stretching the level timer. Pauses are left out because
    // Update has already returned during them.
    if (tickLevelTimer)
        RealTimeSinceFirstJump += engine().time().unscaledDeltaTime();
    AdvanceInvulnerability();
    wasPaused = false;
}

void PlayerController::HandleInput()
{
    mouseEndPos_ = PointerWorld();
    camCurrentPos_ = CameraPosition();
    camDif_ = camCurrentPos_ - camInitialPos_;
    const Vector2 drag = Drag();
    UpdateTrajectory(drag);
    // Before the first jump, or after a landing, only the line is shown; slow motion, the charge
    // sound and the effects belong to aiming in the air.
    if (jumpCount <= 0)
        return;
    // Lowered only from normal speed: on later frames of the same hold the scale is already down
    // and is left alone.
    if (engine().time().timeScale() == 1.0f)
        AdjustTime(slowMoTimescale * EquippedSkin().SlowMotionModifier());
    if (!isCharging)
        StartChargeSound();
    EnableEffects(true);
    if (ShouldApplySlowMotionFX())
        SetLowPass(true);
}

void PlayerController::Launch()
{
    cancelled_ = false;
    // Has to come before holdStartTime_ is cleared, since the slow-motion event reports how long
    // the hold lasted.
    EndSlowMotion(true);
    holdStartTime_ = -std::numeric_limits<float>::infinity();
    const Vector2 drag = (mouseInitialPos_ - mouseEndPos_ + camDif_).xy();
    const float m = drag.magnitude();

    if (m >= MINIMUM_INPUT_THRESHOLD && gameController_) {
        // A disabled camera controller marks a run still waiting for its first real jump. The
        // first drag that is long enough switches it on and starts the level timer and the
        // monkeys; shorter ones leave the run waiting.
        if (CameraController* cam = gameController_->cameraController.get(); cam && !cam->enabled()) {
            cam->SetEnabled(true);
            tickLevelTimer = true;
            if (mods_)
                mods_->StartMonkeys();
        }
    }
    if (isCharging) {
        isCharging = false;
        SetLowPass(false);
    }
    StopChargeSound();
    RemoveTrajectory();
    EnableEffects(false);
    isLanded = false;
    // The steps above run for a cancelled aim as well, so a short drag still stops the sound and
    // clears the line and the effects. It uses up no jump.
    if (m < MINIMUM_INPUT_THRESHOLD) {
        cancelled_ = true;
        return;
    }

    // The drag points from the release back to the press, so negating it launches towards the
    // release: with a still camera, a press at (0, 0) let go at (1, 2) flies up and to the right.
    // The clamp caps the speed, however long the drag.
    const Vector2 velocity =
        -Vector2::ClampMagnitude(drag, PLAYER_MAGNITUDE) * PLAYER_POWER_MULT * EquippedSkin().SpeedModifier();
    if (rb_) {
        // Land set the gravity to 0; left so, the character would fly on in a straight line.
        rb_->SetGravityScale(gravityScale_);
        rb_->SetVelocity(velocity);
    }
    if (jumpCount == 0) {
        SetAnimBool("Land 0", false);
        PlayJumpSounds(false);
    } else {
        SetAnimTrigger("StandUp");
        ThrowShurikens();
        PlayJumpSounds(true);
        // Measured from straight up: a velocity of (0, 5) gives 90 - 90 = 0 degrees, and one of
        // (5, 0) gives 0 - 90 = -90.
        const float angle = std::atan2(velocity.y, velocity.x) * Mathf::Rad2Deg - 90.0f;
        SpawnEffect(boost, {0, 0, angle});
        ++TotalDoubleJumps;
    }
    // A launch that would clip the corner of a block goes ahead with the capsule off, until
    // TurnOnCollider finds the character far enough away. The offset comes from the last landing
    // on an axis-aligned surface.
    if (CornerCheck(currentCornerCheckOffest)) {
        SetColliders(false);
        colliderOffPos_ = transform().position();
    }
    // Half a turn about the y axis makes the character face the side of the release; a purely
    // vertical drag keeps the facing it had.
    if (mouseEndPos_.x > mouseInitialPos_.x)
        transform().SetLocalEulerAngles({0, 0, 0});
    else if (mouseEndPos_.x < mouseInitialPos_.x)
        transform().SetLocalEulerAngles({0, 180, 0});
    // Raised before the event, so that the event carries this jump's number: 1 for the first after
    // a landing, 2 for the next in the air.
    ++jumpCount;
    MissionController::DispatchMissionEvent(MissionEvent_PlayerJumped(jumpCount));
}

std::vector<RaycastHit2D> PlayerController::ProbeHits(Vector2 origin, Vector2 direction)
{
    // The probe starts inside the character's own capsule: a hit on it would come before the
    // block's and make every corner look like two different blocks.
    auto hits = engine().Get<PhysicsWorld>().RaycastAll(origin, direction, CORNER_DISTANCE_THRESHOLD);
    std::erase_if(hits,
                  [&](const RaycastHit2D& h) { return h.collider && h.collider->transform().IsChildOf(transform()); });
    return hits;
}

// Casts one short line both ways along the launch direction. A corner is a single ground block
// entered through one side and left through another at right angles to it, with normals such as
// (0, -1) and (1, 0). Opposite sides mean that the line goes straight through, and the capsule
// stays on.
bool PlayerController::CornerCheck(Vector3 offset)
{
    const Vector2 drag = (mouseInitialPos_ - mouseEndPos_ + camDif_).xy();
    const Vector2 d = (-Vector2::ClampMagnitude(drag, PLAYER_MAGNITUDE)).normalized();
    // The offset follows the art's horizontal scale, so a mirrored character is probed on its
    // mirrored side.
    const float artScaleX = characterArt ? characterArt->transform().localScale().x : 1.0f;
    const Vector2 a = (transform().position() + Vector3{offset.x * artScaleX, offset.y, offset.z}).xy();
    const Vector2 b = a + d * CORNER_DISTANCE_THRESHOLD;
    const auto forward = ProbeHits(a, d);
    const auto backward = ProbeHits(b, -d);
    for (const auto& hit : forward)
        if (hit.collider && hit.collider->gameObject().CompareTag(Tags::WALL))
            return false;
    int n = 0;
    const RaycastHit2D* firstGround = nullptr;
    const RaycastHit2D* secondGround = nullptr;
    for (const auto& hitA : forward) {
        if (hitA.collider && hitA.collider->gameObject().CompareTag(Tags::GROUND)) {
            firstGround = &hitA;
            ++n;
        }
        for (const auto& hitB : backward) {
            if (!hitB.collider || !hitB.collider->gameObject().CompareTag(Tags::GROUND))
                continue;
            secondGround = &hitB;
            // A ground hit on the way back that belongs to another block, or that has no ground
            // hit on the way out to pair with, rules a corner out.
            if (!firstGround || hitB.collider != firstGround->collider)
                return false;
            ++n;
        }
    }
    if (!firstGround || !secondGround)
        return false;
    // One entry and one exit make n 2; further ground hits raise it and reject the corner. The
    // exact comparison with 0 suits normals that lie along the axes.
    return Vector2::Dot(firstGround->normal, secondGround->normal) == 0.0f && n == 2;
}

// ---- contacts ------------------------------------------------------------------------------------

void PlayerController::OnCollisionEnter2D(const Collision2D& collision)
{
    // Each contact starts the wait in OnCollisionStay2D anew, whatever was touched.
    collisionStayRetriggerTimer = 0.0f;
    GameObject* other = collision.gameObject;
    if (!other ||
        !(other->CompareTag(Tags::GROUND) || other->CompareTag(Tags::CEILING) || other->CompareTag(Tags::WALL)))
        return;
    if (collision.contacts.empty())
        return;
    Land(collision.contacts.front().normal);
}

void PlayerController::Land(Vector2 normal)
{
    struct Surface {
        Vector2 normal;
        float hitAngle;
        Vector3 step;
        Vector3 cornerOffset;
    };
    // One row for each axis-aligned surface, found by the normal pointing out of it: (-1, 0) is
    // the left face of a block, met when moving right. The step follows that normal, out of the
    // surface, and the last column is the offset from which the next Launch probes for a corner.
    static const Surface surfaces[] = {
        {{-1, 0}, 50.0f, {-0.04f, 0, 0}, PLAYER_FEET_OFFSET},
        {{1, 0}, 250.0f, {0.04f, 0, 0}, PLAYER_FEET_OFFSET},
        {{0, 1}, 340.0f, {0, 0.07f, 0}, {}},
        {{0, -1}, 190.0f, {0, -0.07f, 0}, PLAYER_HEAD_OFFSET},
    };
    const Surface* s = nullptr;
    for (const Surface& c : surfaces)
        if (Near(normal, c.normal))
            s = &c;
    if (!s) {
        // A slanted surface: the character slides or bounces but may launch again.
        isLanded = false;
        jumpCount = 0;
        return;
    }
    transform().SetLocalEulerAngles({0, 0, 0});
    SetAnimBool("Land 0", true);
    SetAnimFloat("HitAngle", s->hitAngle);
    transform().Translate(s->step);
    currentCornerCheckOffest = s->cornerOffset;

    EndSlowMotion(true);
    // OnCollisionStay2D lands the character again while a contact lasts; isLanded keeps the
    // effect, the sound and the mission event to the first of these landings.
    if (!isLanded) {
        SpawnEffect(landingEffect);
        if (cosmetics_)
            SkinSounds::PlayRandomSound(cosmetics_->landSounds);
        isLanded = true;
        if (isCharging) {
            isCharging = false;
            StopChargeSound();
            SetLowPass(false);
        }
        MissionController::DispatchMissionEvent(MissionEvent_PlayerLanded());
    }
    if (rb_) {
        // With neither gravity nor speed the character clings to walls and ceilings as well as to
        // the floor, until Launch or Deflect brings the gravity back.
        rb_->SetGravityScale(0.0f);
        rb_->SetVelocity({0, 0});
    }
    jumpCount = 0;
    EnableEffects(false);
}

void PlayerController::OnCollisionStay2D(const Collision2D& collision)
{
    // A lasting contact raises no new enter, so a character that launched without leaving the
    // surface would never count as landed. Once the timer reaches its limit the contact is handled
    // as a new one, which also sets the timer back to 0.
    if (collisionStayRetriggerTimer >= collisionStayRetriggerFrequency)
        OnCollisionEnter2D(collision);
    else
        collisionStayRetriggerTimer += engine().time().fixedDeltaTime();
}

// What touching each kind of trigger does to the character: a new hazard is a new row.
const std::array<PlayerController::ContactRule, 6> PlayerController::CONTACT_RULES = {{
    {Tags::GOAL, &PlayerController::ReachGoal},
    {Tags::ENEMY, &PlayerController::BrushEnemy},
    {Tags::SAW, &PlayerController::HitSaw},
    {Tags::SPIKES, &PlayerController::TakeDamage},
    {Tags::BULLET, &PlayerController::HitBullet},
    {Tags::DOOM_SPIKES, &PlayerController::FallToDoomSpikes},
}};

void PlayerController::OnTriggerEnter2D(Collider2D& other)
{
    // Once the level is complete no trigger can hurt the character any more.
    if (levelComplete || dead_)
        return;
    // The first row with a matching tag answers and the search ends; a tag without a row does
    // nothing.
    for (const ContactRule& rule : CONTACT_RULES) {
        if (other.gameObject().CompareTag(rule.tag)) {
            (this->*rule.respond)(other);
            return;
        }
    }
}

void PlayerController::ReachGoal(Collider2D& goal)
{
    PlayAtCamera(reachGoal);
    Destroy(goal.gameObject());
}

void PlayerController::BrushEnemy(Collider2D&) { FlashScreen(); }

void PlayerController::HitSaw(Collider2D& saw)
{
    PlayAtCamera(hitSaw);
    TakeDamage(saw);
}

void PlayerController::HitBullet(Collider2D& bullet)
{
    // The mod stops the damage, but the bullet is used up either way.
    if (!ModEquipped(EquippableModType::BULLETPROOF))
        TakeDamage(bullet);
    Destroy(bullet.gameObject());
}

void PlayerController::FallToDoomSpikes(Collider2D&)
{
    // Goes straight to Kill, so neither invulnerability nor a bonus life helps here.
    causeOfDeath_ = Tags::DOOM_SPIKES;
    PlayDeathSound();
    Kill();
}

void PlayerController::OnTriggerExit2D(Collider2D& other)
{
    // A hazard that is no longer touched must not strike when the invulnerability runs out.
    std::erase_if(hazardsDuringInvulnerability_, [&](const auto& h) { return h.get() == &other; });
}

// An invulnerable character only notes the hazard; otherwise a bonus life is spent or, with none
// left, the character dies. With one bonus life, touching spikes brings it to 0 and notes them; if
// they are still touched when the time is up, AdvanceInvulnerability replays the contact and the
// character dies.
void PlayerController::TakeDamage(Collider2D& damager)
{
    if (invulnerabilityTime > 0.0f) {
        hazardsDuringInvulnerability_.emplace_back(damager);
    } else if (bonusLives > 0) {
        --bonusLives;
        invulnerabilityTime = BONUS_LIFE_INVULNERABILITY_DURATION;
        hazardsDuringInvulnerability_.emplace_back(damager);
    } else {
        causeOfDeath_ = damager.gameObject().tag();
        PlayDeathSound();
        Kill();
    }
}

void PlayerController::PlayDeathSound() const
{
    if (cosmetics_)
        SkinSounds::PlayRandomSound(cosmetics_->deathSounds);
}

void PlayerController::AdvanceInvulnerability()
{
    invulnerabilityTime -= engine().time().deltaTime();
    Animator* overlay = invulnerabilityFlashAnimator.get();
    if (invulnerabilityTime > 0.0f) {
        if (overlay) {
            overlay->gameObject().SetActive(true);
            // The flashing quickens as the time runs out: 0.2 with the full duration left, 1.6 at
            // half of it and close to 3.0 at the end.
            overlay->SetFloat("FlashSpeed",
                              Mathf::Lerp(3.0f, 0.2f, invulnerabilityTime / BONUS_LIFE_INVULNERABILITY_DURATION));
        }
        return;
    }
    if (overlay)
        overlay->gameObject().SetActive(false);
    if (hazardsDuringInvulnerability_.empty())
        return;
    // Hazards still touched strike again, one after the other, while the character lives.
    auto recorded = std::move(hazardsDuringInvulnerability_);
    // The loop works on the moved list because a strike may add to the member again: when the
    // first hazard costs a bonus life, the character is invulnerable once more and the remaining
    // damaging ones are noted for the next round.
    hazardsDuringInvulnerability_.clear();
    for (auto& h : recorded) {
        if (dead_)
            break;
        // The collider may be gone by now, like a bullet destroyed on impact.
        if (Collider2D* c = h.get())
            OnTriggerEnter2D(*c);
    }
}

void PlayerController::Kill()
{
    if (dead_)
        return;
    // Set before anything else, so that a further call made while the death is being carried out
    // returns at once.
    dead_ = true;
    Log::Info("[PlayerController] Kill()");
    const Vector3 at = transform().position();
    Log::Info("[PlayerController] Died of " +
              (causeOfDeath_.empty() ? std::string("nothing in the world") : causeOfDeath_) + " at (" +
              std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
    gameObject().SetActive(false);
    jumpCount = 0;
    // Used in place of EndSlowMotion, so a hold cut short by death sends no slow-motion event.
    RestoreNormalTime();
    SetLowPass(false);
    if (CameraShake* shaker = camShaker_.get())
        shaker->Shake(0.25f, 0.1f);
    CheckAchievements();
    if (rb_)
        rb_->SetVelocity({0, 0});
    SpawnEffect(explosion);
    flash = engine().time().time() + FLASH_TIME_SEC;
    // Dropped before Died goes out, so that powerup changes made in answer to the death no longer
    // reach this player.
    powerupSubscription_.Reset();
    GameOver();
    if (cosmetics_)
        SkinSounds::PlayRandomVoiceoverSound(cosmetics_->deathVoiceSounds);
}

void PlayerController::GameOver()
{
    Log::Info("[PlayerController] GameOver()");
    MissionController::DispatchMissionEvent(MissionEvent_PlayerDied());
    // Kill still uses the cosmetics after this method returns, so it relies on Destroy leaving the
    // object in place until then.
    Destroy(gameObject());
    Died.Invoke();
}

void PlayerController::CheckAchievements()
{
    KillController* k = killController.get();
    if (!k || k->LastKillTime() <= 0.0f)
        return;
    // Compared in game time: with a recorded kill at 10.0 s, a death at 10.1 s counts and one at
    // 10.3 s does not.
    if (engine().time().time() - k->LastKillTime() < 0.2f) {
        Log::Info("ACHIEVEMENT UNLOCKED: KAMIKAZE");
        if (auto* reporter = engine().world().FindObjectOfType<HighScoreController>())
            reporter->ReportKamikaze();
    }
}

LevelController* PlayerController::CurrentLevelController() const { return levelController_.get(); }

void PlayerController::SetLevelController(LevelController* level)
{
    levelController_ = level;
    // The previous level must no longer complete this player; passing null leaves no subscription
    // at all.
    levelCompleteSubscription_.Reset();
    if (level)
        levelCompleteSubscription_ = level->LevelCompleted.Subscribe([this] { LevelComplete(); });
}

void PlayerController::LevelComplete()
{
    levelComplete = true;
    if (rb_)
        rb_->SetVelocity({0, 0});
    // A corner launch may have left the capsule off, and the character needs it to come to rest on
    // something.
    if (playerCapsule_)
        playerCapsule_->SetEnabled(true);
}

void PlayerController::Slash()
{
    if (Animator* a = slashEffect.get())
        a->SetTrigger("Slash");
}

void PlayerController::Deflect()
{
    // Only a character resting on a surface can be knocked off it. With jumpCount at 0 the next
    // launch counts as a first jump, without shurikens or boost.
    if (!isLanded)
        return;
    SetAnimBool("Land 0", false);
    isLanded = false;
    if (rb_)
        rb_->SetGravityScale(gravityScale_);
    jumpCount = 0;
}

void PlayerController::FlashScreen() { flash = engine().time().time() + FLASH_TIME_SEC; }

void PlayerController::OnGUI()
{
    // A new flash moves the end time rather than adding to it, so flashes in quick succession run
    // together into one.
    if (flash > engine().time().time())
        engine().Get<RenderSystem>().gui().FillScreen(Color{1, 1, 1, 0.278f});
}
