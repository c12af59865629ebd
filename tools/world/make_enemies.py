#!/usr/bin/env python3
"""Writes the enemy templates (assets/Enemies/*.json), the bullet and the death puff, and their
animator controllers (assets/Animators/Enemies/*.json). The art comes from make_enemy_art.py.
Every enemy's body is a trigger tagged "Enemy"; the armed enemy's blade, a wider trigger tagged
"EnemySword", wraps the body so that a sword coming at it meets the blade first. Enemy bodies sit
on the "Enemy" layer, where grenade blasts look for them (the ranged enemy's sight ray leaves that
layer out); blades and bullets sit on the ignore-raycast layer so that sight rays pass them."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "assets")
IGNORE_RAYCAST = 2
# The "Enemy" layer of assets/config/physics.json.
ENEMY_LAYER = 8


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def art(name):
    return "Enemies/Art/" + name


def sfx(*names):
    return [f"Enemies/SFX/{n}" for n in names]


# Every enemy dies with the same cut; the sounds of the armed and the ranged kinds are their own.
ENEMY_HIT = sfx("EnemyHit_0", "EnemyHit_1")


def body_collider():
    return {"type": "BoxCollider2D", "size": [0.6, 0.9], "isTrigger": True}


def plain(prefix):
    return {"objects": [{
        "name": "Enemy", "id": "root", "tag": "Enemy", "layer": ENEMY_LAYER,
        "components": [
            {"type": "SpriteRenderer", "sprite": art(prefix + "enemy_idle_0"), "sortingOrder": 5},
            {"type": "Animator", "controller": f"Animators/Enemies/{prefix}Enemy"},
            body_collider(),
            {"type": "Enemy", "enemyType": 0, "deathEffect": "Enemies/DeathPuff", "enemyHit": ENEMY_HIT},
        ]}]}


def attacking(prefix):
    return {"objects": [{
        "name": "AttackingEnemy", "id": "root", "tag": "Enemy", "layer": ENEMY_LAYER,
        "components": [
            {"type": "SpriteRenderer", "sprite": art(prefix + "attacker_idle_0"), "sortingOrder": 5},
            {"type": "Animator", "controller": f"Animators/Enemies/{prefix}AttackingEnemy"},
            body_collider(),
            {"type": "AttackingEnemy", "enemyType": 1, "deathEffect": "Enemies/DeathPuff", "enemyHit": ENEMY_HIT,
             "deflectingSFX": sfx("Deflect_0", "Deflect_1"),
             "attackingHitbox": {"ref": "blade"}, "visionCone": {"ref": "cone"},
             "attackEffect": {"ref": "root"}, "shouldChangeDirection": True, "changeDirectionInterval": 3.0},
        ],
        "children": [
            {"name": "Blade", "id": "blade", "tag": "EnemySword", "layer": IGNORE_RAYCAST,
             "components": [{"type": "BoxCollider2D", "size": [1.8, 1.3], "offset": [0.2, 0.05], "isTrigger": True},
                            {"type": "EventTriggeringHitbox"}]},
            {"name": "VisionCone", "id": "cone", "position": [1.3, 0.1, 0],
             "components": [{"type": "SpriteRenderer", "sprite": art("vision_cone"), "sortingOrder": 4}]},
        ]}]}


def ranged(prefix):
    return {"objects": [{
        "name": "RangedEnemy", "id": "root", "tag": "Enemy", "layer": ENEMY_LAYER,
        "components": [
            {"type": "SpriteRenderer", "sprite": art(prefix + "ranged_body_0"), "sortingOrder": 5},
            {"type": "Animator", "controller": f"Animators/Enemies/{prefix}RangedEnemy"},
            body_collider(),
            {"type": "AudioSource"},
            {"type": "RangedEnemy", "enemyType": 2, "deathEffect": "Enemies/DeathPuff", "enemyHit": ENEMY_HIT,
             "alertSFX": sfx("Alert_0", "Alert_1"), "alertVOSFX": sfx("AlertVO_0", "AlertVO_1"),
             "fireSFX": "Enemies/SFX/Fire", "aimingSFX": "Enemies/SFX/Aiming",
             "animator": {"ref": "root"}, "head": {"ref": "head"}, "headArt": {"ref": "head"},
             "eyePosition": {"ref": "eye"}, "bullet": "Enemies/Bullet", "bulletSpawnPoint": {"ref": "muzzle"},
             "audioSource": {"ref": "root"}, "audioSource2": {"ref": "root"}},
        ],
        "children": [
            {"name": "Eye", "id": "eye", "position": [0.1, 0.3, 0]},
            {"name": "Head", "id": "head", "position": [0.15, 0.0, 0],
             "components": [{"type": "SpriteRenderer", "sprite": art(prefix + "ranged_gun"), "sortingOrder": 6}],
             "children": [
                 {"name": "Muzzle", "id": "muzzle", "position": [0.75, 0.0, 0]},
                 {"name": "Flash", "active": False, "position": [0.7, 0.0, 0],
                  "components": [{"type": "SpriteRenderer", "sprite": art("bullet"), "sortingOrder": 7}]},
             ]},
        ]}]}


def bullet():
    return {"objects": [{
        "name": "Bullet", "tag": "Bullet", "layer": IGNORE_RAYCAST,
        "components": [
            {"type": "SpriteRenderer", "sprite": art("bullet"), "sortingOrder": 8},
            {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0, "collisionDetection": "Continuous"},
            {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": True},
            {"type": "Bullet", "hitSFX": sfx("BulletHit_0", "BulletHit_1")},
        ]}]}


def death_puff():
    return {"objects": [{
        "name": "DeathPuff",
        "components": [
            {"type": "SpriteRenderer", "sprite": art("death_0"), "sortingOrder": 9},
            {"type": "Animator", "controller": "Animators/Enemies/DeathPuff"},
        ]}]}


def state(name, frames, fps=6, loop=True, events=None, tracks=None):
    s = {"name": name, "fps": fps, "loop": loop, "frames": [art(f) for f in frames]}
    if events:
        s["events"] = events
    if tracks:
        s["tracks"] = tracks
    return s


def plain_controller(prefix):
    return {"defaultState": "Idle", "parameters": [],
            "states": [state("Idle", [prefix + "enemy_idle_0", prefix + "enemy_idle_1"], fps=3)], "transitions": []}


def attacking_controller(prefix):
    return {
        "parameters": [{"name": "Attack", "type": "bool"}, {"name": "Yield", "type": "bool"}],
        "defaultState": "Idle",
        "states": [
            state("Idle", [prefix + "attacker_idle_0", prefix + "attacker_idle_1"], fps=3),
            state("Parry", [prefix + "attacker_parry"], fps=10, loop=False),
            state("Yield", [prefix + "attacker_yield"], fps=1, loop=False,
                  tracks=[{"path": "VisionCone", "property": "active", "keys": [{"time": 0, "value": 0}]}]),
        ],
        "transitions": [
            {"from": "Any", "to": "Yield", "conditions": [{"parameter": "Yield", "mode": "if"}]},
            {"from": "Idle", "to": "Parry", "conditions": [{"parameter": "Attack", "mode": "if"}]},
            {"from": "Parry", "to": "Idle", "conditions": [{"parameter": "Attack", "mode": "ifNot"}]},
        ]}


def ranged_controller(prefix):
    flash = [{"path": "Head/Flash", "property": "active", "keys": [{"time": 0, "value": 1}, {"time": 0.1, "value": 0}]}]
    return {
        "parameters": [{"name": "CanSeePlayer", "type": "bool"}],
        "defaultState": "Idle",
        "states": [
            state("Idle", [prefix + "ranged_body_0", prefix + "ranged_body_1"], fps=3),
            # The aim takes a second, so a ninja who is seen has time to move.
            state("Aim", [prefix + "ranged_body_0", prefix + "ranged_body_1"] * 2, fps=4, loop=False,
                  events=[{"time": 0, "function": "PlayAimingSFX"}]),
            state("Fire", [prefix + "ranged_body_1"], fps=4, loop=False,
                  events=[{"time": 0, "function": "FireBullet"}], tracks=flash),
        ],
        "transitions": [
            {"from": "Idle", "to": "Aim", "conditions": [{"parameter": "CanSeePlayer", "mode": "if"}]},
            {"from": "Aim", "to": "Idle", "conditions": [{"parameter": "CanSeePlayer", "mode": "ifNot"}]},
            {"from": "Aim", "to": "Fire", "exitTime": 1, "conditions": [{"parameter": "CanSeePlayer", "mode": "if"}]},
            {"from": "Fire", "to": "Aim", "exitTime": 1, "conditions": [{"parameter": "CanSeePlayer", "mode": "if"}]},
            {"from": "Fire", "to": "Idle", "exitTime": 1, "conditions": [{"parameter": "CanSeePlayer", "mode": "ifNot"}]},
        ]}


def main():
    for prefix, kinds in (("", ("Enemy", "AttackingEnemy", "RangedEnemy")), ("wasteland_", ("AttackingEnemy", "RangedEnemy"))):
        name = "Wasteland" if prefix else ""
        builders = {"Enemy": (plain, plain_controller), "AttackingEnemy": (attacking, attacking_controller),
                    "RangedEnemy": (ranged, ranged_controller)}
        for kind in kinds:
            template, controller = builders[kind]
            write(os.path.join(ROOT, "Enemies", name + kind + ".json"), template(prefix))
            write(os.path.join(ROOT, "Animators", "Enemies", prefix + kind + ".json"), controller(prefix))
    write(os.path.join(ROOT, "Enemies", "Bullet.json"), bullet())
    write(os.path.join(ROOT, "Enemies", "DeathPuff.json"), death_puff())
    write(os.path.join(ROOT, "Animators", "Enemies", "DeathPuff.json"),
          {"defaultState": "Puff", "parameters": [], "transitions": [],
           "states": [state("Puff", ["death_0", "death_1"], fps=6, loop=False)]})


if __name__ == "__main__":
    main()
