/*
 * Swaps the sky's sprite for the level's own while this component lives. Start finds the renderer
 * by walking from the main camera to its parent rig, and OnDestroy undoes the swap.
 */
#include "world/LevelBackdrop.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

void LevelBackdrop::DescribeFields(engine::Fields& f) { f("sprite", sprite); }

void LevelBackdrop::Start()
{
    // The sky hangs from the camera rig, above the main camera.
    engine::Camera* camera = engine::Camera::main();
    engine::Transform* rig = camera ? camera->transform().parent() : nullptr;
    engine::Transform* background = rig ? rig->Find("DayNightCycle/background") : nullptr;
    auto* renderer = background ? background->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer)
        return;
    // Renderer and old sprite are kept before the overwrite. If the search failed, sky_ stays
    // empty and OnDestroy restores nothing.
    sky_ = *renderer;
    usual_ = renderer->sprite;
    renderer->sprite = sprite;
}

void LevelBackdrop::OnDestroy()
{
    if (engine::SpriteRenderer* renderer = sky_.get())
        renderer->sprite = usual_;
}
