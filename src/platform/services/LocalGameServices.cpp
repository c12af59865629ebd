/*
 * Keeps a player's sign-in state, best scores and achievement percentages in memory and mirrors
 * them to one JSON file. The constructor loads the file through Read; sign-in changes and accepted
 * reports change the memory first and then rewrite the whole file through Write. Results reach
 * callers through Answer, which posts them to the queue. The views join the configured entries
 * with the stored numbers, and the Show methods hand those to the screens, if set.
 */
#include "platform/services/LocalGameServices.h"

#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/services/TimeText.h"

#include <nlohmann/json.hpp>
#include <algorithm>

namespace engine {

LocalGameServices::LocalGameServices(const std::filesystem::path& dataDir, MainThreadQueue& queue,
                                     GameServicesConfig config, std::string playerName)
    : file_(dataDir / "gameservices.json"), queue_(queue), config_(std::move(config)), player_(std::move(playerName))
{
    // Runs after the members are set, so a name saved in the file replaces the one passed in.
    Read();
}

void LocalGameServices::Read()
{
    const auto text = FileIO::ReadFile(file_);
    if (!text)
        return;
    try {
        const auto json = nlohmann::json::parse(*text);
        signedIn_ = json.value("signedIn", false);
        player_ = json.value("player", player_);
        // Held in named locals because items() only refers to its object; looping over a temporary
        // would leave it dangling.
        const auto leaderboards = json.value("leaderboards", nlohmann::json::object());
        const auto achievements = json.value("achievements", nlohmann::json::object());
        for (const auto& [id, list] : leaderboards.items()) {
            auto& scores = scores_[id];
            for (const auto& s : list) {
                const auto when = TimeText::ParseUtcIso8601(s.value("time", std::string()));
                // An entry without a score throws and rejects the whole file, while a missing
                // player takes the profile's name and an unparsable time becomes the clock's
                // epoch.
                scores.push_back({s.at("score").get<std::int64_t>(), s.value("player", player_),
                                  when.value_or(std::chrono::system_clock::time_point{})});
            }
        }
        for (const auto& [id, percent] : achievements.items())
            progress_[id] = percent.get<double>();
    } catch (const nlohmann::json::exception& e) {
        // The profile is rebuilt from the next sign-in; the broken file is kept beside it.
        Log::Error("[GameServices] Cannot read " + file_.string() + ": " + e.what());
        std::error_code ec;
        std::filesystem::rename(file_, std::filesystem::path(file_) += ".unreadable", ec);
        // Entries read before the bad one are dropped too, so a half-read profile is not kept.
        signedIn_ = false;
        scores_.clear();
        progress_.clear();
    }
}

bool LocalGameServices::Write() const
{
    nlohmann::ordered_json json;
    json["signedIn"] = signedIn_;
    json["player"] = player_;
    json["leaderboards"] = nlohmann::ordered_json::object();
    for (const auto& [id, list] : scores_) {
        auto& out = json["leaderboards"][id] = nlohmann::ordered_json::array();
        for (const auto& s : list)
            out.push_back({{"score", s.score}, {"player", s.player}, {"time", TimeText::UtcIso8601(s.time)}});
    }
    json["achievements"] = nlohmann::ordered_json::object();
    for (const auto& [id, percent] : progress_)
        json["achievements"][id] = percent;
    // Invalid UTF-8, for instance in the player name, is replaced, because dump would otherwise
    // throw.
    return FileIO::WriteFileAtomic(file_, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

// The callback runs in a later drain, not inside the call that asked, and is dropped if this
// object is gone by then. An empty callback posts nothing.
void LocalGameServices::Answer(ResultCallback done, bool success)
{
    if (done)
        queue_.Post(alive_, [done = std::move(done), success] { done(success); });
}

void LocalGameServices::SignIn(ResultCallback done)
{
    Log::Info("[GameServices] SignIn()");
    if (!signedIn_) {
        // Set before Write because Write saves this field; a failed write takes it back, so memory
        // does not claim a sign-in that was not stored.
        signedIn_ = true;
        if (!Write()) {
            signedIn_ = false;
            Answer(std::move(done), false);
            return;
        }
    }
    Answer(std::move(done), true);
}

void LocalGameServices::SignOut()
{
    // Scores and progress stay in memory and in the file; only new reports are refused until the
    // next sign-in.
    signedIn_ = false;
    Write();
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback done)
{
    if (!signedIn_ || !config_.FindLeaderboard(leaderboardId)) {
        if (signedIn_)
            Log::Error("[GameServices] Unknown leaderboard " + leaderboardId);
        Answer(std::move(done), false);
        return;
    }
    auto& scores = scores_[leaderboardId];
    // The time is cut to whole seconds.
    scores.push_back(
        {score, player_, std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now())});
    // The sort is stable and the new score was added last, so among equal scores the earlier one
    // ranks higher. With ten kept from 100 down to 10, a new 55 pushes out the 10, while another
    // 10 lands eleventh and is cut.
    std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    if (scores.size() > SCORES_KEPT)
        scores.resize(SCORES_KEPT);
    // Success means the file was written, not that the score made the list.
    Answer(std::move(done), Write());
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double percent, ResultCallback done)
{
    if (!signedIn_ || !config_.FindAchievement(achievementId)) {
        if (signedIn_)
            Log::Error("[GameServices] Unknown achievement " + achievementId);
        Answer(std::move(done), false);
        return;
    }
    const double clamped = std::clamp(percent, 0.0, 100.0);
    // Creates an entry at 0 on the first report. Progress only rises: with 40 kept, a report of 30
    // succeeds without a write, and 130 is clamped to 100 and logged as unlocked.
    double& kept = progress_[achievementId];
    if (clamped <= kept) {
        Answer(std::move(done), true);
        return;
    }
    if (clamped >= 100.0 && kept < 100.0)
        Log::Info("[GameServices] Achievement unlocked: " + config_.FindAchievement(achievementId)->title);
    kept = clamped;
    Answer(std::move(done), Write());
}

// Follows the order of the configuration and includes boards without scores. Stored scores of a
// board no longer configured are left out here, though Write still saves them.
std::vector<LeaderboardView> LocalGameServices::Leaderboards() const
{
    std::vector<LeaderboardView> views;
    for (const auto& entry : config_.Leaderboards()) {
        LeaderboardView view{entry, {}};
        if (auto it = scores_.find(entry.id); it != scores_.end())
            view.scores = it->second;
        views.push_back(std::move(view));
    }
    return views;
}

std::vector<AchievementView> LocalGameServices::Achievements() const
{
    std::vector<AchievementView> views;
    for (const auto& entry : config_.Achievements())
        views.push_back({entry, AchievementPercent(entry.id)});
    return views;
}

double LocalGameServices::AchievementPercent(const std::string& achievementId) const
{
    // Uses find because operator[] would insert an entry; an achievement never reported counts as
    // 0.
    auto it = progress_.find(achievementId);
    return it == progress_.end() ? 0.0 : it->second;
}

void LocalGameServices::ShowLeaderboardUI()
{
    Log::Info("[GameServices] ShowLeaderboardUI()");
    if (screens_)
        screens_->ShowLeaderboards(Leaderboards());
}

void LocalGameServices::ShowLeaderboardUI(const std::string& leaderboardId)
{
    Log::Info("[GameServices] ShowLeaderboardUI(" + leaderboardId + ")");
    auto all = Leaderboards();
    // Keeps only the requested board, so an empty list means the configuration does not know the
    // id.
    std::erase_if(all, [&](const auto& v) { return v.leaderboard.id != leaderboardId; });
    if (all.empty())
        Log::Error("[GameServices] Unknown leaderboard " + leaderboardId);
    else if (screens_)
        screens_->ShowLeaderboards(all);
}

void LocalGameServices::ShowAchievementsUI()
{
    Log::Info("[GameServices] ShowAchievementsUI()");
    if (screens_)
        screens_->ShowAchievements(Achievements());
}

} // namespace engine
