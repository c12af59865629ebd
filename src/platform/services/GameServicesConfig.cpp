/*
 * Builds the table of leaderboards and achievements that maps a role used by the game to a
 * platform identifier and display texts. Loading starts from the built-in entries and lays the
 * JSON file over them field by field, so the file may name only what it changes. The lookups then
 * scan the two lists linearly, by role when the game reports something and by identifier when an
 * entry has to be found again.
 */
#include "platform/services/GameServicesConfig.h"

#include "platform/FileIO.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>
#include <algorithm>

namespace engine {

namespace {

// The identifier is derived from the role: "score_500" becomes "quor.achievement.score_500". The
// role is also the key that Merge matches in the JSON, so changing it here turns the file's entry
// for the old role into a separate achievement.
GameServicesEntry Achievement(const std::string& role, const std::string& title, const std::string& description)
{
    return {role, "quor.achievement." + role, title, description};
}

// Compares the role when `field` is "role" and the identifier for any other value. The pointer
// refers into `list`, so it stays valid only while that vector lives and is not changed; null
// means no match.
const GameServicesEntry* FindBy(const std::vector<GameServicesEntry>& list, const std::string& field,
                                const std::string& value)
{
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& e) { return (field == "role" ? e.role : e.id) == value; });
    return it == list.end() ? nullptr : &*it;
}

// Overlays one JSON object, keyed by role, on the list. An entry holding only a "title" changes
// the title and keeps the id and description already there. A value of the wrong type throws, and
// Load catches it.
void Merge(std::vector<GameServicesEntry>& list, const nlohmann::json& json)
{
    for (const auto& [role, value] : json.items()) {
        // The init-capture gives the structured binding a name of its own, because C++17 does not
        // allow capturing the binding directly.
        auto it = std::find_if(list.begin(), list.end(), [&r = role](const auto& e) { return e.role == r; });
        if (it == list.end()) {
            // A role the built-in table lacks is appended, and fields the file omits stay empty.
            // The iterator is taken again afterwards because push_back may reallocate.
            list.push_back({role, "", "", ""});
            it = std::prev(list.end());
        }
        it->id = value.value("id", it->id);
        it->title = value.value("title", it->title);
        it->description = value.value("description", it->description);
    }
}

} // namespace

GameServicesConfig GameServicesConfig::Defaults()
{
    GameServicesConfig config;
    config.leaderboards_ = {{"endless_score", "quor.leaderboard.endless_score", "Endless", "Highest endless scores"}};
    for (int games : {25, 100, 250, 1000})
        config.achievements_.push_back(Achievement("games_played_" + std::to_string(games),
                                                   "Games played: " + std::to_string(games),
                                                   "Play " + std::to_string(games) + " endless games"));
    for (int score : {250, 500, 1000, 1500, 2000})
        config.achievements_.push_back(Achievement("score_" + std::to_string(score), "Score " + std::to_string(score),
                                                   "Score " + std::to_string(score) + " in one endless run"));
    for (int score : {500, 700})
        config.achievements_.push_back(Achievement("pacifist_" + std::to_string(score),
                                                   "Pacifist " + std::to_string(score),
                                                   "Score " + std::to_string(score) + " without a single kill"));
    for (int kills : {5, 10, 15, 25})
        config.achievements_.push_back(Achievement("kills_" + std::to_string(kills), "Kills: " + std::to_string(kills),
                                                   "Kill " + std::to_string(kills) + " enemies in one endless run"));
    config.achievements_.push_back(Achievement("killing_frenzy", "Killing frenzy", "Kill 3 enemies within 5 seconds"));
    config.achievements_.push_back(Achievement("killing_spree", "Killing spree", "Kill 5 enemies within 10 seconds"));
    config.achievements_.push_back(Achievement("kamikaze", "Kamikaze", "Die right after a kill"));
    return config;
}

GameServicesConfig GameServicesConfig::Load(const std::string& assetsDir)
{
    const std::string file = assetsDir + "/config/gameservices.json";
    GameServicesConfig config = Defaults();
    const auto text = FileIO::ReadFile(file);
    if (!text) {
        Log::Warning("[GameServices] No " + file + "; using the built-in identifiers");
        return config;
    }
    try {
        const auto json = nlohmann::json::parse(*text);
        Merge(config.leaderboards_, json.value("leaderboards", nlohmann::json::object()));
        Merge(config.achievements_, json.value("achievements", nlohmann::json::object()));
    } catch (const nlohmann::json::exception& e) {
        Log::Error("[GameServices] Cannot read " + file + ": " + e.what() + "; using the built-in identifiers");
        // The exception may come after some entries were merged, so a fresh table is returned
        // instead of the half-changed `config`.
        return Defaults();
    }
    return config;
}

std::string GameServicesConfig::LeaderboardId(const std::string& role) const
{
    if (const auto* e = FindBy(leaderboards_, "role", role))
        return e->id;
    Log::Error("[GameServices] No leaderboard for the role " + role);
    return {};
}

std::string GameServicesConfig::AchievementId(const std::string& role) const
{
    if (const auto* e = FindBy(achievements_, "role", role))
        return e->id;
    Log::Error("[GameServices] No achievement for the role " + role);
    return {};
}

const GameServicesEntry* GameServicesConfig::FindLeaderboard(const std::string& id) const
{
    return FindBy(leaderboards_, "id", id);
}

const GameServicesEntry* GameServicesConfig::FindAchievement(const std::string& id) const
{
    return FindBy(achievements_, "id", id);
}

} // namespace engine
