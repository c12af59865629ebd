#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The shape of a tween's progress over its duration.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The tween facility's default: a quick start that settles softly.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in 0..1 (clamped); 0 maps to 0 and 1 to 1. Back and elastic overshoot.
float Evaluate(Ease ease, float t);

// "OutQuad" -> Ease::OutQuad, for authored data.
std::optional<Ease> ParseEase(std::string_view name);

} // namespace engine
