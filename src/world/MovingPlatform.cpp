/*
 * Slides its object along one axis in Update and answers contact with ground, ceiling or wall in
 * OnTriggerEnter2D, by destroying the object or by flipping the sign of speed. The two share
 * currentBounceCooldown: a bounce sets it and Update runs it down. Nothing moves until
 * movementStartDelay has run out.
 */
#include "world/MovingPlatform.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/physics/Collider2D.h"
#include "shared/Tags.h"

void MovingPlatform::DescribeFields(engine::Fields& f)
{
    f("speed", speed);
    f("speedMultiplier", speedMultiplier);
    f("bounceCooldown", bounceCooldown);
    f("movementStartDelay", movementStartDelay);
    f("willBounce", willBounce);
    f("direction", direction);
}

void MovingPlatform::Start() { gameObject().SetTag(Tags::SPIKES); }

void MovingPlatform::Update()
{
    const float dt = engine().time().deltaTime();
    if (movementStartDelay > 0.0f) {
        movementStartDelay -= dt;
        return;
    }
    if (currentBounceCooldown > 0.0f)
        currentBounceCooldown -= dt;
    const float step = speed * speedMultiplier * dt;
    engine::Vector3 p = transform().position();
    (direction == Direction::HORIZONTAL ? p.x : p.y) += step;
    transform().SetPosition(p);
}

void MovingPlatform::OnTriggerEnter2D(engine::Collider2D& other)
{
    const engine::GameObject& o = other.gameObject();
    if (!o.CompareTag(Tags::GROUND) && !o.CompareTag(Tags::CEILING) && !o.CompareTag(Tags::WALL))
        return;
    if (!willBounce) {
        engine::Destroy(gameObject());
        return;
    }
    // Touching two tiles of one wall would otherwise flip speed twice and send the block on into
    // it.
    if (currentBounceCooldown <= 0.0f) {
        speed = -speed;
        currentBounceCooldown = bounceCooldown;
    }
}
