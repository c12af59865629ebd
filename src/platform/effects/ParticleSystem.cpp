/*
 * Feeds an object's position and direction to a ParticleSimulation and draws the living as squares
 * in one batch. Awake seeds the simulation, OnEnable can start it, LateUpdate steps it by the
 * frame's time and OnDisable empties it. Without worldSpace the particles live in the object's
 * space and DrawWorld applies the transform.
 */
#include "platform/effects/ParticleSystem.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/render/RenderColor.h"

#include <atomic>

namespace engine {

void ParticleSystem::DescribeFields(Fields& f)
{
    Renderer::DescribeFields(f);
    f("main", main);
    f("sprite", sprite);
    f("playOnAwake", playOnAwake);
    f("randomSeed", randomSeed);
}

void ParticleSystem::Awake()
{
    // Each system its own sequence: effects never take draws from the game's generator, so
    // gameplay stays the same whether or not particles are shown.
    static std::atomic<std::uint32_t> next{1};
    // A nonzero randomSeed repeats the same sequence; zero takes the next number from a counter
    // shared by the systems.
    simulation_ = ParticleSimulation(randomSeed != 0 ? randomSeed : next++);
}

void ParticleSystem::OnEnable()
{
    Renderer::OnEnable();
    if (!playOnAwake)
        return;
    simulation_.Play();
    // A background that is already snowing when the scene appears, not starting to.
    if (main.prewarm && main.looping && main.duration > 0) {
        constexpr float kStep = 1.0f / 30;
        // Small steps, about 150 for a duration of 5. The same position is passed throughout, so
        // no births come from distance.
        for (float t = 0; t < main.duration; t += kStep)
            simulation_.Step(main, kStep, Origin(), Direction(), rateOverTimeMultiplier, rateOverDistanceMultiplier,
                             transform().position());
    }
}

void ParticleSystem::OnDisable()
{
    simulation_.Stop(true);
    Renderer::OnDisable();
}

Vector3 ParticleSystem::Origin() const { return main.worldSpace ? transform().position() : Vector3{}; }

Vector3 ParticleSystem::Direction() const
{
    return main.worldSpace ? transform().TransformDirection(main.direction) : main.direction;
}

void ParticleSystem::Emit(int count) { simulation_.Emit(main, count, Origin(), Direction()); }

void ParticleSystem::LateUpdate()
{
    // The world position is passed separately because Origin() stays constant without worldSpace
    // and would show no travel.
    simulation_.Step(main, engine().time().deltaTime(), Origin(), Direction(), rateOverTimeMultiplier,
                     rateOverDistanceMultiplier, transform().position());
}

void ParticleSystem::DrawWorld(const WorldDrawContext& ctx)
{
    const auto& living = simulation_.particles();
    if (living.empty())
        return;
    const Sprite* s = sprite.get();
    const Texture* texture = s && s->texture ? s->texture.get() : nullptr;
    SDL_FPoint uv0{0, 0}, uv1{1, 1};
    if (texture && texture->width() > 0 && texture->height() > 0) {
        // The sprite's rectangle as fractions of the texture: x 32 and width 32 in a texture 128
        // wide give 0.25 to 0.5.
        uv0 = {float(s->rect.x) / texture->width(), float(s->rect.y) / texture->height()};
        uv1 = {float(s->rect.x + s->rect.w) / texture->width(), float(s->rect.y + s->rect.h) / texture->height()};
    }
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(living.size() * 4);
    indices_.reserve(living.size() * 6);
    for (const Particle& p : living) {
        const Vector3 at = main.worldSpace ? p.position : transform().TransformPoint(p.position);
        const float half = 0.5f * ParticleSimulation::SizeOf(main, p) * ctx.pixelsPerUnit();
        const SDL_Color c = ToSdlColor(ParticleSimulation::ColorOf(main, p));
        if (c.a == 0 || half <= 0)
            continue;
        const SDL_FPoint m = ctx.WorldToPixel(at);
        // Skipped particles add no vertices, so the base comes from the list's size, not from the
        // particle's index.
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back({{m.x - half, m.y - half}, c, {uv0.x, uv0.y}});
        vertices_.push_back({{m.x + half, m.y - half}, c, {uv1.x, uv0.y}});
        vertices_.push_back({{m.x + half, m.y + half}, c, {uv1.x, uv1.y}});
        vertices_.push_back({{m.x - half, m.y + half}, c, {uv0.x, uv1.y}});
        // Both triangles share the diagonal from base to base + 2.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The whole batch is keyed by the object's z, not by that of single particles.
    ctx.list.AddTriangles(ctx.KeyFor(*this, transform().position().z), texture, vertices_, indices_);
}

} // namespace engine
