/*
 * Climbs by cameraSpeed each frame, then works out the step for the next frame from frame time,
 * difficulty, skin, gear and the player's height. It needs a target player, a running time scale
 * and cameraStop unset; otherwise the rig stays where it is.
 */
#include "run/CameraController.h"

#include "economy/Skin.h"
#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "run/EquippedMods.h"
#include "run/EquippedSkin.h"
#include "run/PlayerController.h"
#include "shared/Tags.h"

void CameraController::Start()
{
    cameraSpeed = STARTING_SPEED;
    chunkSpeedMod = 0.0f;
    cameraStop = false;
}

void CameraController::ResetCameraSpeed()
{
    cameraSpeed = STARTING_SPEED;
    chunkSpeedMod = 0.0f;
}

void CameraController::IncreaseCameraDifficulty(float speedIncrease) { chunkSpeedMod += speedIncrease; }

void CameraController::Update()
{
    if (!TargetPlayerController || cameraStop || engine().time().timeScale() <= 0.0f)
        return;
    engine::Vector3 p = transform().position();
    p.y += cameraSpeed;
    transform().SetPosition(p);
    CalcCameraSpeed();
}

void CameraController::CalcCameraSpeed()
{
    if (cameraStop)
        return;
    PlayerController* target = TargetPlayerController.get();
    const float gearModifier = target && target->EquippedMods() ? target->EquippedMods()->CameraSpeedModifier() : 1.0f;
    // This is a distance per frame, not per second: with a base of 0.01 and both modifiers at 1,
    // the rig climbs 0.01 * 60 = 0.6 units a second.
    cameraSpeed = engine().time().deltaTime() * CameraBaseSpeed() * EquippedSkin().SpeedModifier() * gearModifier *
                  SPEED_MULTIPLIER;
    if (!target)
        return;
    // The chase term is per frame, on purpose not scaled by the frame time.
    const float gap = target->transform().position().y - (transform().position().y - CAMERA_OFFSET_THRESHOLD);
    // With the player at y 10 and the camera at 11, the gap is 1.5 and adds 1.5 * 0.01 * 1.75 =
    // 0.02625.
    if (gap > 0.0f)
        cameraSpeed += gap * STARTING_SPEED * CAMERA_CATCHUP_MODIFIER;
}

void CameraController::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (!other.gameObject().CompareTag(Tags::CEILING))
        return;
    cameraSpeed = 0.0f;
    cameraStop = true;
}
