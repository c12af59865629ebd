#include "bot/BotSkill.h"

BotSkill BotSkill::Default() { return {12, 4, 45, 0, 0.0f, 0.0f}; }

// A person takes most of a second to aim a launch, about a third of one to react to what is
// coming, and misses the aimed direction by some degrees and the length by a fair part.
BotSkill BotSkill::Novice() { return {54, 30, 90, 21, 9.0f, 0.2f}; }

std::optional<BotSkill> BotSkill::Named(std::string_view name)
{
    if (name == "default")
        return Default();
    if (name == "novice")
        return Novice();
    return std::nullopt;
}
