#include "run/Scaling.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

void Scaling::DescribeFields(engine::Fields& f)
{
    f("doomSpikes", doomSpikes);
}

void Scaling::Scale()
{
    engine::Log::Info("[Scaling] Scale()");
    const engine::Vector2 screen = engine().input().screenSize();
    const float ratio = screen.y / screen.x;
    const float size = ratio * orthoX;
    if (auto* camera = GetComponent<engine::Camera>())
        camera->orthographicSize = size;
    engine::Transform* rig = transform().parent();
    if (rig)
        rig->SetLocalPosition({0, size, -10});
    if (setup)
        return;
    if (engine::GameObject* spikes = doomSpikes.get())
        spikes->transform().SetLocalPosition({0, -size, 10});
    if (ratio > backgroundAspect && rig) {
        engine::Transform* sky = rig->Find("DayNightCycle");
        engine::Transform* background = sky ? sky->Find("background") : nullptr;
        auto* art = background ? background->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
        if (art && art->sprite.get()) {
            const float worldHeight = art->sprite.get()->worldHeight() * background->lossyScale().y;
            if (worldHeight > 0.0f) {
                const float s = 2.0f * size / worldHeight * sky->localScale().y;
                sky->SetLocalScale({s, s, 1});
            }
        }
    }
    setup = true;
}
