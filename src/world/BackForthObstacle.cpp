#include "world/BackForthObstacle.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/audio/Audio.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "world/Motion.h"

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
    StartCoroutine(Shuttle());
}

engine::Task BackForthObstacle::Shuttle()
{
    while (delayTimer > 0.0f) {
        delayTimer -= engine().time().deltaTime();
        co_await engine::NextFrame();
    }
    const float d = engine::Vector3::Distance(start_, end_);
    // A zero time would be an infinite speed: the far end is then reached at once.
    const auto speed = [d](float seconds) { return seconds > 0.0f ? d / seconds : d * 1e6f; };
    forward_ = true;
    for (;;) {
        const engine::Vector3 target = forward_ ? end_ : start_;
        const float step = speed(forward_ ? forwardTime : backTime) * engine().time().deltaTime();
        transform().SetLocalPosition(Motion::MoveTowards(transform().localPosition(), target, step));
        if (Motion::Approximately(transform().localPosition(), target)) {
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
