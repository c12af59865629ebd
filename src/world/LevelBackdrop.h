#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/render/SpriteRef.h"

namespace engine {
class SpriteRenderer;
}

// A level set's own sky: while the level's scene lives, the sky behind the shaft (the camera
// rig's "DayNightCycle/background") shows this sprite, and the usual sky comes back after.
class LevelBackdrop : public engine::ComponentOf<LevelBackdrop> {
public:
    engine::SpriteRef sprite;

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::SpriteRenderer> sky_;
    engine::SpriteRef usual_;
};
