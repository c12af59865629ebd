/*
 * Start finds the particle system and audio source among the children, and Update fires both
 * whenever timer passes sparkrate. Either may be absent, and the other still works.
 */
#include "world/PeriodicSparks.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Random.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/effects/ParticleSystem.h"

void PeriodicSparks::DescribeFields(engine::Fields& f)
{
    f("sparkrate", sparkrate);
    f("sparkSound", sparkSound);
}

void PeriodicSparks::Start()
{
    if (auto* p = GetComponentInChildren<engine::ParticleSystem>(true))
        particles_ = *p;
    if (auto* a = GetComponentInChildren<engine::AudioSource>(true))
        audio_ = *a;
}

void PeriodicSparks::Update()
{
    timer += engine().time().deltaTime();
    if (timer <= sparkrate)
        return;
    // Starting again from zero drops the overshoot, so a long frame gives one burst, not several.
    timer = 0.0f;
    if (engine::ParticleSystem* p = particles_.get())
        p->Play();
    engine::AudioSource* a = audio_.get();
    // An empty list has no valid index to draw.
    if (a && !sparkSound.empty())
        a->PlayOneShot(
            sparkSound[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sparkSound.size())))]);
}
