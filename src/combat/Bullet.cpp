/*
 * Ends a shot at its first solid contact or when the lifetime begun in Start runs out, with a hit
 * sound for solids and enemies alike.
 */
#include "combat/Bullet.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "services/AudioManager.h"
#include "shared/Tags.h"

void Bullet::DescribeFields(engine::Fields& f) { f("hitSFX", hitSFX); }

void Bullet::Start() { engine::Destroy(gameObject(), LIFETIME_S); }

void Bullet::OnTriggerEnter2D(engine::Collider2D& other)
{
    const bool solid =
        other.CompareTag(Tags::GROUND) || other.CompareTag(Tags::CEILING) || other.CompareTag(Tags::WALL);
    if (!solid && !other.CompareTag(Tags::ENEMY))
        return;
    // A second solid touched before the object is gone plays the sound again but doesn't ask for
    // another removal.
    if (solid && !gameObject().isDestroying())
        engine::Destroy(gameObject());
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayRandomSound(hitSFX);
}
