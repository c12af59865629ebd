#pragma once

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Handle.h"
#include "platform/Task.h"

#include <string>

namespace engine {
class ComponentRegistry;
}

// The engine sandbox: balls dropped from above bounce down ledges into a trigger zone. It shows
// tasks, templates, physics contacts and triggers working together, headless or in a window.

// Drops `count` copies of a template, one every `interval` seconds, spread around its position.
class SandboxSpawner : public engine::ComponentOf<SandboxSpawner> {
public:
    std::string ballTemplate = "Sandbox/Ball";
    float interval = 0.5f;
    int count = 10;
    float spread = 2.0f;

    void DescribeFields(engine::Fields& f) override;
    void Start() override;

private:
    engine::Task DropBalls();
};

// Counts first contacts with anything solid.
class SandboxBall : public engine::ComponentOf<SandboxBall> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    bool landed_ = false;
};

// Counts what enters the zone.
class SandboxGoal : public engine::ComponentOf<SandboxGoal> {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

void RegisterSandboxComponents(engine::ComponentRegistry& registry);
