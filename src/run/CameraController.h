#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

class PlayerController;

// The scrolling camera rig: once the run's first launch enables it, it climbs on its own, a
// little faster while the player is close to the top of the view and faster with every speed
// milestone of the endless mode.
class CameraController : public engine::ComponentOf<CameraController> {
public:
    static constexpr float STARTING_SPEED = 0.01f;
    static constexpr float CAMERA_OFFSET_THRESHOLD = 2.5f;
    static constexpr float CAMERA_CATCHUP_MODIFIER = 1.75f;
    static constexpr float SPEED_MULTIPLIER = 60.0f;

    bool cameraStop = false;
    float cameraSpeed = STARTING_SPEED;
    float chunkSpeedMod = 0.0f;
    engine::Handle<PlayerController> TargetPlayerController;

    float CameraBaseSpeed() const { return chunkSpeedMod + STARTING_SPEED; }
    void ResetCameraSpeed();
    // Adds the speed increase of a difficulty (from the endless difficulty ramp).
    void IncreaseCameraDifficulty(float speedIncrease);
    void CalcCameraSpeed();

    void Start() override;
    void OnEnable() override { cameraStop = false; }
    void OnDisable() override { cameraStop = true; }
    void Update() override;
    // A "Ceiling" volume reaching the rig stops the climb until the component is enabled again.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
