#pragma once

#include "platform/render/SpriteRef.h"
#include "platform/ui/Graphic.h"

#include <nlohmann/json.hpp>

namespace engine {

enum class ImageType { Simple, Sliced };
NLOHMANN_JSON_SERIALIZE_ENUM(ImageType, {{ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}})

// A sprite (or, without one, a plain colour) filling the element's rectangle. Sliced images keep
// their sprite's borders at pixelsPerUnitMultiplier canvas units per sprite pixel: panels and
// buttons of any size from one small picture.
class Image : public ComponentOf<Image, Graphic> {
public:
    SpriteRef sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;

    void DescribeFields(Fields& f) override;
    void DrawUi(const UiDrawContext& ctx, const Rect& rect) override;
};

} // namespace engine
