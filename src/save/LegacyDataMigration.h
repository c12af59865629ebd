#pragma once

#include "save/DataStore.h"

#include <vector>

namespace engine {
class Preferences;
}
class LevelSet;

// Reads the version-1 layout, where every value was its own preferences entry, into a record.
// The entries themselves are left untouched.
class LegacyDataMigration {
public:
    static constexpr const char* VERSION_KEY = "save-system-version";

    // A new record filled from the entries, in the order of the old layout: counts and flags,
    // the highest level of every set, featured-game rewards, the three item lists, then the
    // level records set by set.
    static DataStore ReadVersion1(const engine::Preferences& prefs, const std::vector<const LevelSet*>& levelSets);
};
