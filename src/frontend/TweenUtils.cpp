/*
 * Each fade starts an alpha tween and passes it to Finish, which gives them all the same timing
 * mode and the optional end callback.
 */
#include "frontend/TweenUtils.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

void Finish(engine::TweenHandle tween, TweenUtils::Callback callback)
{
    tween.SetUpdate(true);
    if (callback)
        tween.OnComplete(std::move(callback));
}

} // namespace

void TweenUtils::FadeSprite(engine::SpriteRenderer& sprite, float duration, float dest, Callback callback)
{
    Finish(engine::Tweens::Alpha(sprite, dest, duration), std::move(callback));
}

void TweenUtils::FadeImageIn(engine::Image& image, float duration, Callback callback)
{
    // Unlike FadeTextIn, this does not zero the alpha first, and it aims at full opacity.
    Finish(engine::Tweens::Alpha(image, 1.0f, duration), std::move(callback));
}

void TweenUtils::FadeImageOut(engine::Image& image, float duration, Callback callback)
{
    Finish(engine::Tweens::Alpha(image, 0.0f, duration), std::move(callback));
}

void TweenUtils::FadeTextIn(engine::Text& text, float duration, Callback callback)
{
    // The target has to be read before the alpha is zeroed: a text at 0.8 fades from 0 to 0.8, and
    // one already at 0 stays invisible.
    const float to = text.color.a;
    text.color.a = 0;
    Finish(engine::Tweens::Alpha(text, to, duration), std::move(callback));
}

void TweenUtils::FadeTextOut(engine::Text& text, float duration, Callback callback)
{
    Finish(engine::Tweens::Alpha(text, 0.0f, duration), std::move(callback));
}
