/*
 * Update gives the sprite a new alpha each time flickerTimer passes frequency, then draws the next
 * wait.
 */
#include "world/RandomAlpha.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"

void RandomAlpha::DescribeFields(engine::Fields& f)
{
    f("lanternRenderer", lanternRenderer);
    f("frequency", frequency);
}

void RandomAlpha::Start()
{
    // An authored renderer wins over the one on this object.
    if (!lanternRenderer)
        if (auto* r = GetComponent<engine::SpriteRenderer>())
            lanternRenderer = *r;
}

void RandomAlpha::Update()
{
    flickerTimer += engine().time().deltaTime();
    if (flickerTimer <= frequency)
        return;
    if (engine::SpriteRenderer* r = lanternRenderer.get())
        r->color.a = engine::Random::Range(0.25f, 0.75f);
    flickerTimer = 0.0f;
    // Here frequency is a wait in seconds, and the authored value governs just the first one.
    frequency = engine::Random::Range(0.0f, 0.75f);
}
