/*
 * Derives the camera's half height from the screen's shape and lays out the rig, the spikes and
 * the sky with it. Scale moves the rig on each call but places spikes and sky on its first one.
 * After that, Update repeats sizing and placement when the screen differs from the size ApplySize
 * last recorded.
 */
#include "run/Scaling.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

void Scaling::DescribeFields(engine::Fields& f) { f("doomSpikes", doomSpikes); }

float Scaling::SizeForScreen() const
{
    // A 1080 by 1920 screen gives 1920 / 1080 * 4 = 7.11. A width of zero falls back to 4 instead
    // of dividing by it.
    const engine::Vector2 screen = engine().input().screenSize();
    return screen.x > 0 ? screen.y / screen.x * orthoX : orthoX;
}

void Scaling::Scale()
{
    engine::Log::Info("[Scaling] Scale()");
    const float size = SizeForScreen();
    ApplySize(size);
    if (engine::Transform* rig = transform().parent())
        rig->SetLocalPosition({0, size, -10});
    if (setup)
        return;
    PlaceSpikesAndSky(size);
    setup = true;
}

void Scaling::Update()
{
    if (!setup || engine().input().screenSize() == scaledFor_)
        return;
    const float size = SizeForScreen();
    ApplySize(size);
    PlaceSpikesAndSky(size);
}

void Scaling::ApplySize(float size)
{
    scaledFor_ = engine().input().screenSize();
    if (auto* camera = GetComponent<engine::Camera>())
        camera->orthographicSize = size;
}

void Scaling::PlaceSpikesAndSky(float size)
{
    if (engine::GameObject* spikes = doomSpikes.get())
        spikes->transform().SetLocalPosition({0, -size, 10});
    engine::Transform* rig = transform().parent();
    engine::Transform* sky = rig ? rig->Find("DayNightCycle") : nullptr;
    if (!sky)
        return;
    if (!skyScaleKnown_) {
        authoredSkyScale_ = sky->localScale();
        skyScaleKnown_ = true;
    }
    // Restored before the ratio test, so a screen that turns wide again loses its earlier stretch.
    sky->SetLocalScale(authoredSkyScale_);
    const float ratio = size / orthoX;
    if (ratio <= backgroundAspect)
        return;
    engine::Transform* background = sky->Find("background");
    auto* art = background ? background->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (art && art->sprite.get()) {
        const float worldHeight = art->sprite.get()->worldHeight() * background->lossyScale().y;
        if (worldHeight > 0.0f) {
            // With size 8, worldHeight 10 and a sky scale of 1, s is 16 / 10 * 1 = 1.6.
            const float s = 2.0f * size / worldHeight * sky->localScale().y;
            sky->SetLocalScale({s, s, 1});
        }
    }
}
