#pragma once

// Stored in the saved record by name ("Classic", "Wastelands"): the numbers never change.
enum class LevelSetIdentifier : int { Classic = 0, Wastelands = 1 };

// The stored name of a set, or nullptr for a number that names none.
constexpr const char* LevelSetName(LevelSetIdentifier id)
{
    switch (id) {
    case LevelSetIdentifier::Classic: return "Classic";
    case LevelSetIdentifier::Wastelands: return "Wastelands";
    }
    return nullptr;
}
