#pragma once

#include <optional>
#include <string_view>

// How well the autoplay bot plays. The default skill sees and aims within a frame; a novice is
// a person new to the game: slower to aim, a moment late to see what lies ahead in the air, and
// never launching quite where it meant to.
struct BotSkill {
    int framesToAim;           // on a surface before the launch
    int framesToAimPressed;    // ...when the spikes are close or a gunner sees it
    int framesBeforeAnyLaunch; // on a surface, after which any launch that does not kill is taken
    int reactionFrames;        // in the air, before a danger ahead is acted on
    float aimErrorDegrees;     // spread (one standard deviation) of the launch direction
    float dragErrorFraction;   // spread of the drag's length, as a fraction of it

    static BotSkill Default();
    static BotSkill Novice();
    // "default" or "novice"; none for any other name.
    static std::optional<BotSkill> Named(std::string_view name);
};
