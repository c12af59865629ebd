/*
 * Spawns a popup from the template, then ages it frame by frame: it climbs, turns transparent in
 * the later part of its life and destroys its own object at the end.
 */
#include "run/ScorePopup.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

#include <algorithm>

ScorePopup* ScorePopup::Show(int points, engine::Vector3 position)
{
    engine::GameObject* made = engine::Instantiate(TEMPLATE, position);
    ScorePopup* popup = made ? made->GetComponent<ScorePopup>() : nullptr;
    if (popup)
        popup->SetPoints(points);
    return popup;
}

std::vector<engine::Text*> ScorePopup::Labels() const
{
    return gameObject().GetComponentsInChildren<engine::Text>(true);
}

void ScorePopup::SetPoints(int points)
{
    for (engine::Text* label : Labels())
        label->text = "+" + std::to_string(points);
}

void ScorePopup::Update()
{
    const float dt = engine().time().unscaledDeltaTime();
    age_ += dt;
    if (age_ >= LIFETIME) {
        engine::Destroy(gameObject());
        return;
    }
    engine::Vector3 at = transform().position();
    at.y += RISE_PER_SECOND * dt;
    transform().SetPosition(at);
    // At 0.45 s the age is half the lifetime and fade is 0; at 0.675 s it is (0.75 - 0.5) / 0.5 =
    // 0.5.
    const float fade = std::clamp((age_ / LIFETIME - FADE_FROM) / (1.0f - FADE_FROM), 0.0f, 1.0f);
    // Taking the minimum keeps a label that starts out fainter from being brightened.
    for (engine::Text* label : Labels())
        label->color.a = label->color.a > 0 ? std::min(label->color.a, 1.0f - fade) : 0.0f;
}
