/*
 * Runs a grenade's life from the fuse to the blast. Explode and ChainReaction both go through
 * ClaimExplosion, which sets `exploded` and stops a pending fuse, so only the first of them leads
 * to a blast. Start and ChainReaction wait in the coroutine After, whose id is kept in
 * scheduledExplosion_. PerformExplosion then shows the effect, hits what is in the radius and
 * removes the grenade.
 */
#include "combat/ShurikenGrenade.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "run/CameraShake.h"
#include "run/PlayerController.h"
#include "shared/Tags.h"

void ShurikenGrenade::DescribeFields(engine::Fields& f)
{
    Shuriken::DescribeFields(f);
    f("explodeOnCollision", explodeOnCollision);
    f("lifetime", lifetime);
    f("lifetimeVariance", lifetimeVariance);
    f("chainReactionTime", chainReactionTime);
    f("chainReactionTimeVariance", chainReactionTimeVariance);
    f("explosionRadius", explosionRadius);
    f("explodeFx", explodeFx);
    f("explodeSFX", explodeSFX);
}

namespace {

// With the default lifetime of 5 and variance of 0.5, the fuse burns between 4.5 and 5.5 seconds.
float RandomAround(float centre, float spread) { return engine::Random::Range(centre - spread, centre + spread); }

} // namespace

// Already when created: the physics step that comes before its first frame may set it off.
void ShurikenGrenade::Awake() { explosionMask = engine().Get<engine::PhysicsWorld>().GetMask({"Enemy", "Projectile"}); }

void ShurikenGrenade::Start()
{
    // A touch or a neighbour's blast may have come before the first frame; a fuse started now
    // would overwrite the id of a scheduled chain reaction.
    if (!exploded)
        scheduledExplosion_ =
            StartCoroutine(After(RandomAround(lifetime, lifetimeVariance), &ShurikenGrenade::Explode));
}

void ShurikenGrenade::OnTriggerEnter2D(engine::Collider2D& other)
{
    // The base class's handler is not called, which is why walls do not break a grenade.
    if (explodeOnCollision && other.CompareTag(Tags::ENEMY))
        Explode();
}

void ShurikenGrenade::Explode()
{
    if (ClaimExplosion())
        PerformExplosion();
}

void ShurikenGrenade::ChainReaction()
{
    // The claim is made now although the blast comes 0.1 to 0.3 seconds later by default. A second
    // blast or a touch during that wait therefore changes nothing.
    if (ClaimExplosion())
        scheduledExplosion_ = StartCoroutine(
            After(RandomAround(chainReactionTime, chainReactionTimeVariance), &ShurikenGrenade::PerformExplosion));
}

bool ShurikenGrenade::ClaimExplosion()
{
    if (exploded)
        return false;
    exploded = true;
    if (scheduledExplosion_ != 0)
        StopCoroutine(scheduledExplosion_);
    scheduledExplosion_ = 0;
    return true;
}

engine::Task ShurikenGrenade::After(float seconds, void (ShurikenGrenade::*then)())
{
    co_await engine::WaitForSeconds(seconds);
    // Cleared before the call, because Explode leads to ClaimExplosion, which would otherwise stop
    // the very coroutine it is running in.
    scheduledExplosion_ = 0;
    (this->*then)();
}

void ShurikenGrenade::PerformExplosion()
{
    CreateExplosionEffect();
    PlayRandomSound(explodeSFX);
    // The blast may find this grenade's own collider; `exploded` is already true by then, so its
    // ChainReaction does nothing.
    HitEverythingInRadius();
    engine::Destroy(gameObject());
    gameObject().SetActive(false);
}

void ShurikenGrenade::CreateExplosionEffect()
{
    if (explodeFx.empty())
        return;
    engine::GameObject* fx = engine::Instantiate(explodeFx, transform().position());
    if (!fx)
        return;
    // The effect is an object of its own, so it outlasts the grenade and needs its own removal
    // time.
    engine::Destroy(*fx, EXPLOSION_EFFECT_SECONDS);
    PlayerController* thrower = FiredBy.get();
    // Without a living thrower there is no camera shaker to hand over; the effect still plays.
    if (CameraShakeEffect* shake = fx->GetComponent<CameraShakeEffect>(); shake && thrower)
        shake->CamShaker = thrower->CamShaker();
}

void ShurikenGrenade::HitEverythingInRadius()
{
    auto& physics = engine().Get<engine::PhysicsWorld>();
    // Kills and chain reactions change the world; the overlap list is taken first and each
    // collider is looked at through a handle, in case an earlier hit removed it.
    // Enemy bodies and grenades are trigger volumes: the blast sees them whatever queries usually do.
    const bool queriesHitTriggers = physics.queriesHitTriggers();
    physics.SetQueriesHitTriggers(true);
    std::vector<engine::Handle<engine::Collider2D>> found;
    for (engine::Collider2D* c : physics.OverlapCircleAll(transform().position().xy(), explosionRadius, explosionMask))
        found.emplace_back(c);
    // Restored right after the query, so the code run by the hits below sees the usual setting.
    physics.SetQueriesHitTriggers(queriesHitTriggers);
    for (const auto& handle : found) {
        engine::Collider2D* c = handle.get();
        if (!c)
            continue;
        engine::GameObject& object = c->gameObject();
        // Looks up through the parents because a collider may sit on a child of the object that
        // carries the script.
        if (Enemy* enemy = object.GetComponentInParent<Enemy>()) {
            enemy->DieToShuriken(*this);
        } else if (ShurikenGrenade* grenade = object.GetComponentInParent<ShurikenGrenade>()) {
            grenade->ChainReaction();
        } else {
            engine::Log::Info("ShurikenGrenade detected object with no Enemy or ShurikenGrenade script: " +
                              object.name());
        }
    }
}
