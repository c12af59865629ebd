"""The moving hazards and set pieces a level or a chunk may place, by kind. A source names a
glyph's kind and settings ("hazard s: saw nodes=1234 pingpong=yes speed=2"); each cell of that
glyph becomes one (a horizontal run of cells, for the kinds that span a row)."""
from tiles import cell_centre, runs

ART = "World/Level/"


def flag(params, key, default=False):
    value = params.get(key)
    return default if value is None else value in ("yes", "true", "1")


def number(params, key, default):
    return float(params.get(key, default))


def sprite(path, order=3, **extra):
    component = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    component.update(extra)
    return component


def granter(x, y, width, params, source):
    return {"name": "SlowMoShrine", "position": [x, y, 0],
            "components": [{"type": "CircleCollider2D", "radius": 0.4, "isTrigger": True},
                           {"type": "SlowMoTutorialPowerupGranter"}, sprite(ART + "slowmo_shrine")]}


def enforcer(x, y, width, params, source):
    return {"name": "SlowMoCheckpoint", "position": [x, y, 0],
            "components": [{"type": "BoxCollider2D", "size": [width, 0.6], "isTrigger": True},
                           {"type": "SlowMoTutorialEnforcer", "goalTrigger": {"ref": "goal"}}],
            "children": [{"name": "band", "position": [i - (width - 1) / 2, 0, 0],
                          "components": [sprite(ART + "checkpoint", 2)]} for i in range(int(width))]}


DIRECTIONS = {"up": 0, "down": 1, "left": 2, "right": 3}
SFX = "World/Level/SFX/"


def kinematic_trigger(collider):
    collider["isTrigger"] = True
    return [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, collider]


def spike_block(x, y, width, params, source):
    """A spiked block sliding (dir=h|v) and bouncing between walls."""
    return {"name": "SpikeBlock", "tag": "Spikes", "position": [x, y, 0],
            "components": kinematic_trigger({"type": "BoxCollider2D", "size": [0.8, 0.8]}) + [
                {"type": "MovingPlatform", "speed": number(params, "speed", 0.03),
                 "movementStartDelay": number(params, "delay", 0.2),
                 "direction": 1 if params.get("dir", "h") == "v" else 0},
                sprite(ART + "spike_block")]}


def launcher(x, y, width, params, source):
    """Shoots spike balls (dir=up|down|left|right) every interval seconds."""
    direction = DIRECTIONS[params.get("dir", "up")]
    return {"name": "SpikeballLauncher", "position": [x, y, 0], "rotation": [0, 0, [0, 180, 90, -90][direction]],
            "components": [{"type": "MovingBlockSpawner", "direction": direction,
                            "blockSpeed": number(params, "speed", 0.05),
                            "blockSpawnInterval": number(params, "interval", 2.0),
                            "launchSound": SFX + "Launch_0"},
                           sprite(ART + "launcher", 2)]}


def bar(length):
    return [{"type": "BoxCollider2D", "size": [length, 0.34], "isTrigger": True},
            sprite(ART + "spinner_bar")]


def spinner(x, y, width, params, source):
    """A spiked bar of length units turning (dir=cw|ccw) speed degrees a frame."""
    length = number(params, "length", 3)
    return {"name": "SpinningBar", "tag": "Spikes", "position": [x, y, 0],
            "rotation": [0, 0, number(params, "angle", 0)], "scale": [length / 3, 1, 1],
            "components": [{"type": "SpinningPlatform", "speed": number(params, "speed", 1.0),
                            "direction": 1 if params.get("dir", "cw") == "ccw" else 0}] + bar(3),
            "children": [{"name": "hub", "components": [sprite(ART + "pivot", 4)]}]}


def rotator(x, y, width, params, source):
    """A spiked bar that waits delay seconds, then turns speed degrees a frame (negative: clockwise)."""
    length = number(params, "length", 3)
    return {"name": "DelayedBar", "tag": "Spikes", "position": [x, y, 0],
            "rotation": [0, 0, number(params, "angle", 0)], "scale": [length / 3, 1, 1],
            "components": [{"type": "RotatingDelay", "speed": number(params, "speed", 1.0),
                            "delay": number(params, "delay", 1.0)}] + bar(3),
            "children": [{"name": "hub", "components": [sprite(ART + "pivot", 4)]}]}


def saw(x, y, width, params, source):
    """A saw blade on the path through the cells of the node glyphs (nodes=1234), in order, round
    and round or back and forth (pingpong=yes), speed units a second; start=N puts it on node N."""
    rows = len(source.grid)
    nodes = []
    for glyph in params.get("nodes", ""):
        cell = source.find(glyph)
        if cell is None:
            raise SystemExit(f"{source.path}: saw node {glyph} is not in the grid")
        nodes.append(cell_centre(cell[0], cell[1], rows))
    first = nodes[int(params.get("start", 0))] if nodes else (x, y)
    blade = {"name": "SawBlade", "tag": "Saw", "position": [first[0], first[1], 0],
             "components": [{"type": "CircleCollider2D", "radius": 0.42, "isTrigger": True},
                            {"type": "MovingSawBlade", "SPEED": number(params, "speed", 2.0), "speedMultiplier": 1,
                             "isPingPong": flag(params, "pingpong")}],
             "children": [{"name": "art", "components": [
                 sprite(ART + "saw", 4), {"type": "RotatingDelay", "speed": -12, "delay": 0}]}]}
    if "start" in params:
        blade["components"][1]["pathIndex"] = int(params["start"])
    path = [{"name": f"Node{i}", "tag": "SawBladePathNode", "position": [nx, ny, 0],
             "components": [sprite(ART + "path_node", 0)]} for i, (nx, ny) in enumerate(nodes)]
    return {"name": "SawPath", "children": path + [blade]}


def pendulum(x, y, width, params, source):
    """A spike ball on a chain of length units hung from the cell, swinging max degrees either way."""
    length = number(params, "length", 2.5)
    links = int(length / 1.0 + 0.5)
    chain = [{"name": "link", "position": [0, -(i + 0.5) * length / links, 0], "scale": [1, length / links, 1],
              "components": [sprite(ART + "chain", 2)]} for i in range(links)]
    ball = {"name": "Ball", "tag": "Spikes", "position": [0, -length, 0],
            "components": [{"type": "CircleCollider2D", "radius": 0.36, "isTrigger": True},
                           sprite(ART + "spike_ball", 3)]}
    return {"name": "Pendulum", "position": [x, y, 0], "rotation": [0, 0, number(params, "angle", 0)],
            "components": [{"type": "Pendulum", "speed": number(params, "speed", 1.5),
                            "maxRotation": number(params, "max", 60)}],
            "children": chain + [ball, {"name": "pivot", "components": [sprite(ART + "pivot", 4)]}]}


def crusher(x, y, width, params, source):
    """A spiked block shuttling by (dx, dy): out in forward seconds, back in back seconds."""
    return {"name": "Crusher", "tag": "Spikes", "position": [x, y, 0],
            "components": kinematic_trigger({"type": "BoxCollider2D", "size": [0.9, 0.9]}) + [
                {"type": "BackForthObstacle", "targetOffset": [number(params, "dx", 0), number(params, "dy", 0), 0],
                 "forwardTime": number(params, "forward", 0.5), "backTime": number(params, "back", 1.5),
                 "delay": number(params, "delay", 0), "wallCollideSound": [SFX + "Clang_0", SFX + "Clang_1"]},
                sprite(ART + "spike_block")],
            "children": [{"name": "sound", "components": [{"type": "AudioSource", "volume": 0.5}]}]}


def lantern(x, y, width, params, source):
    """A paper lantern whose light flickers."""
    return {"name": "Lantern", "position": [x, y, 0], "components": [sprite(ART + "lantern", 0)],
            "children": [{"name": "glow", "components": [
                sprite(ART + "lantern_glow", -1, color=[1, 1, 1, 0.5]), {"type": "RandomAlpha"}]}]}


def sparks(x, y, width, params, source):
    """A broken cable end spitting sparks every rate seconds."""
    return {"name": "Sparks", "position": [x, y, 0],
            "components": [sprite(ART + "sparks_emitter", 1),
                           {"type": "PeriodicSparks", "sparkrate": number(params, "rate", 2.0),
                            "sparkSound": [SFX + "Spark_0", SFX + "Spark_1"]},
                           {"type": "AudioSource", "volume": 0.4}],
            "children": [{"name": "particles", "position": [0, 0.2, 0], "components": [
                {"type": "ParticleSystem", "sprite": ART + "spark", "playOnAwake": False,
                 "main": {"duration": 0.2, "looping": False, "startLifetime": 0.5, "startSpeed": 3,
                          "startSize": 0.2, "gravityModifier": 1, "maxParticles": 30, "rateOverTime": 0,
                          "spreadAngle": 60, "bursts": [{"time": 0, "count": 14}]}}]}]}


# kind: (builder, spans a row)
KINDS = {
    "granter": (granter, False),
    "enforcer": (enforcer, True),
    "block": (spike_block, False),
    "launcher": (launcher, False),
    "spinner": (spinner, False),
    "rotator": (rotator, False),
    "saw": (saw, False),
    "pendulum": (pendulum, False),
    "crusher": (crusher, False),
    "lantern": (lantern, False),
    "sparks": (sparks, False),
}


def children(source, set_info):
    grid = source.grid
    rows = len(grid)
    out = []
    for glyph, (kind, params) in source.hazards.items():
        if kind not in KINDS:
            raise SystemExit(f"{source.path}: hazard {glyph}: unknown kind '{kind}'")
        build, spans = KINDS[kind]
        if spans:
            for col, row, n in runs(grid, glyph, False):
                x, y = cell_centre(col, row, rows)
                out.append(build(x + (n - 1) / 2, y, n, params, source))
        else:
            for row, line in enumerate(grid):
                for col, char in enumerate(line):
                    if char == glyph:
                        x, y = cell_centre(col, row, rows)
                        out.append(build(x, y, 1, params, source))
    return out


def shuts_goal(source):
    """A level with a slow-motion checkpoint keeps its goal shut until the checkpoint opens it."""
    return any(kind == "enforcer" for kind, _ in source.hazards.values())


def backdrop(sprite_path):
    """The level set's own sky, in place of the usual one while the level lasts."""
    return {"name": "Backdrop", "components": [{"type": "LevelBackdrop", "sprite": sprite_path}]}
