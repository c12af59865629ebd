#pragma once

#include <functional>

namespace engine {
class Image;
class SpriteRenderer;
class Text;
} // namespace engine

// Alpha fades of sprites, images and texts. Red, green and blue stay what they are at the call;
// the callback, when given, runs once the fade has ended. The front end's fades run in real time,
// so that a fade started from the pause screen (time stopped) still ends.
class TweenUtils {
public:
    using Callback = std::function<void()>;

    static void FadeSprite(engine::SpriteRenderer& sprite, float duration, float dest, Callback callback = {});
    static void FadeImageIn(engine::Image& image, float duration, Callback callback = {});
    static void FadeImageOut(engine::Image& image, float duration, Callback callback = {});
    // From transparent up to the text's alpha as it is now.
    static void FadeTextIn(engine::Text& text, float duration, Callback callback = {});
    static void FadeTextOut(engine::Text& text, float duration, Callback callback = {});
};
