#pragma once

// What the daily rewards screen can say about today's reward.
enum class DailyRewardsStatus : int { Claimed = 0, Unavailable = 1, Available = 2 };
