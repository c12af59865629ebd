/*
 * Moves an obstacle between its starting local position and that position plus targetOffset. Start
 * fixes the two ends and launches Shuttle, which waits out the delay and then takes one step per
 * frame, turning at each end. PredictLocalPosition replays the same legs from the current position
 * without moving anything, so a change to the motion in one must be made in the other.
 */
#include "world/BackForthObstacle.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Random.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "world/Motion.h"

#include <algorithm>

void BackForthObstacle::DescribeFields(engine::Fields& f)
{
    f("forwardTime", forwardTime);
    f("backTime", backTime);
    f("targetOffset", targetOffset);
    f("delay", delay);
    f("wallCollideSound", wallCollideSound);
}

void BackForthObstacle::Start()
{
    for (std::size_t i = 0; i < transform().childCount() && !audioSource; ++i)
        if (auto* source = transform().GetChild(i).gameObject().GetComponentInChildren<engine::AudioSource>(true))
            audioSource = *source;
    delayTimer = delay;
    start_ = transform().localPosition();
    end_ = start_ + targetOffset;
    // Comes last because Shuttle reads delayTimer and both ends.
    StartCoroutine(Shuttle());
}

engine::Task BackForthObstacle::Shuttle()
{
    while (delayTimer > 0.0f) {
        delayTimer -= engine().time().deltaTime();
        co_await engine::NextFrame();
    }
    forward_ = true;
    for (;;) {
        const engine::Vector3 target = forward_ ? end_ : start_;
        const float step = Speed(forward_) * engine().time().deltaTime();
        transform().SetLocalPosition(Motion::MoveTowards(transform().localPosition(), target, step));
        if (Motion::Approximately(transform().localPosition(), target)) {
            // forward_ still names the leg just finished, so the sound plays at the far end only;
            // the flip has to come after this test.
            if (forward_) {
                engine::AudioSource* source = audioSource.get();
                if (source && !wallCollideSound.empty())
                    source->PlayOneShot(wallCollideSound[static_cast<std::size_t>(
                        engine::Random::Range(0, static_cast<int>(wallCollideSound.size())))]);
            }
            forward_ = !forward_;
        }
        co_await engine::NextFrame();
    }
}

float BackForthObstacle::Speed(bool forward) const
{
    // With the ends 6 apart and a forwardTime of 2, the forward speed is 3 units per second.
    const float d = engine::Vector3::Distance(start_, end_);
    const float seconds = forward ? forwardTime : backTime;
    // A zero time would be an infinite speed: the far end is then reached at once.
    return seconds > 0.0f ? d / seconds : d * 1e6f;
}

engine::Vector3 BackForthObstacle::PredictLocalPosition(float seconds) const
{
    engine::Vector3 at = transform().localPosition();
    // The countdown can end below zero, and the clamp keeps that from adding time. With 1.5
    // seconds of delay left, looking 1 second ahead gives -0.5 and returns the current position.
    float left = seconds - std::max(0.0f, delayTimer);
    bool forward = forward_;
    // Leg by leg: at most a few legs fit in the seconds looked ahead.
    for (int legs = 0; left > 0.0f && legs < 64; ++legs) {
        const engine::Vector3 target = forward ? end_ : start_;
        const float speed = Speed(forward);
        const float distance = engine::Vector3::Distance(at, target);
        // When both ends coincide the speed is 0, and the division below would be 0 by 0.
        if (speed <= 0.0f)
            break;
        if (distance / speed > left)
            return Motion::MoveTowards(at, target, speed * left);
        // Ends 6 apart, 2 seconds forward and 3 back, looking 3 seconds ahead from the start: the
        // first leg uses 2, and the last second goes back 2 units, to 4 from the start.
        left -= distance / speed;
        at = target;
        forward = !forward;
    }
    return at;
}
