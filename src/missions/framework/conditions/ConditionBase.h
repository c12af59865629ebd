#pragma once

#include "missions/framework/MissionAssetNode.h"
#include "missions/framework/MissionEvents.h"
#include "missions/framework/MissionGameView.h"
#include "platform/Log.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace Tallowby::Missions {

// How a listed trait, powerup, rarity or item id must relate to what the player has.
enum class ConditionType : int { ANY = 0, REQUIRED = 1, DISALLOWED = 2 };

inline constexpr std::array<EnumName<ConditionType>, 3> CONDITION_TYPE_NAMES = {{
    {"ANY", ConditionType::ANY},
    {"REQUIRED", ConditionType::REQUIRED},
    {"DISALLOWED", ConditionType::DISALLOWED},
}};

// Whether one listed thing passes a ConditionType, given whether the player has it. A value
// outside the three passes.
inline bool PassesConditionType(ConditionType type, bool present)
{
    switch (type) {
    case ConditionType::REQUIRED: return present;
    case ConditionType::DISALLOWED: return !present;
    default: return true;
    }
}

// Whether every entry of a list of (thing, ConditionType) entries passes, given what the player has.
template <typename Entry, typename T>
bool EveryListedEntryPasses(const std::vector<Entry>& entries, T Entry::*thing, std::span<const T> present)
{
    return std::all_of(entries.begin(), entries.end(), [&](const Entry& entry) {
        const bool has = std::find(present.begin(), present.end(), entry.*thing) != present.end();
        return PassesConditionType(entry.ConditionType, has);
    });
}

// Reads a list of (thing, ConditionType) entries.
template <typename Entry, typename T, std::size_t N>
void ReadListedEntries(MissionAssetNode& node, std::string_view listField, std::vector<Entry>& entries,
                       std::string_view thingField, T Entry::*thing, const std::array<EnumName<T>, N>& names)
{
    entries.clear();
    for (MissionAssetNode& item : node.ObjectArray(listField)) {
        Entry& entry = entries.emplace_back();
        item.ReadEnum(thingField, entry.*thing, std::span(names));
        item.ReadEnum("ConditionType", entry.ConditionType, std::span(CONDITION_TYPE_NAMES));
        item.ExpectNoOtherFields();
    }
}

// One rule that must hold for an event to count. Missions hold all thirteen; only enabled ones
// are evaluated.
class ConditionBase {
public:
    bool EnableCondition = false;

    virtual ~ConditionBase() = default;

    // Called for each event an incomplete mission would count, after its reset triggers.
    // Must not change anything: it only reads the game through the event's GameController.
    virtual bool AssessCondition(const MissionEventBase& evt) const = 0;

    // Reads the authored fields; EnableCondition defaults to true for a condition the asset lists.
    virtual void Read(MissionAssetNode& node) = 0;

protected:
    ConditionBase() = default;
    ConditionBase(const ConditionBase&) = default;
    ConditionBase& operator=(const ConditionBase&) = default;

    void ReadEnable(MissionAssetNode& node)
    {
        EnableCondition = true;
        node.Read("EnableCondition", EnableCondition);
    }

    static const MissionPlayerView* PlayerOf(const MissionEventBase& evt)
    {
        return evt.GameController != nullptr ? evt.GameController->Player() : nullptr;
    }

    // Runs the test on the event's player; without one logs the error and evaluates false.
    template <typename Test>
    static bool WithPlayer(const MissionEventBase& evt, std::string_view missingPlayerError, Test&& test)
    {
        const MissionPlayerView* player = PlayerOf(evt);
        if (player == nullptr) {
            engine::Log::Error(missingPlayerError);
            return false;
        }
        return test(*player);
    }

    // Runs the test on the event's game controller; without one logs the error and evaluates false.
    template <typename Test>
    static bool WithGameController(const MissionEventBase& evt, std::string_view missingError, Test&& test)
    {
        if (evt.GameController == nullptr) {
            engine::Log::Error(missingError);
            return false;
        }
        return test(*evt.GameController);
    }
};

// An inclusive integer range in which -1 at either end means no bound.
inline bool InIntRange(int value, int min, int max)
{
    return (min == -1 || value >= min) && (max == -1 || value <= max);
}

// An inclusive range of seconds in which any negative bound means no bound.
inline bool InSecondsRange(float value, float min, float max)
{
    return (min < 0 || value >= min) && (max < 0 || value <= max);
}

} // namespace Tallowby::Missions
