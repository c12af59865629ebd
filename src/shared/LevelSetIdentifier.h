#pragma once

// Stored in the saved record by name ("Classic", "Wastelands"): the numbers never change.
enum class LevelSetIdentifier : int { Classic = 0, Wastelands = 1 };
