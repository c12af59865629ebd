#include "platform/Base64.h"
#include "platform/FileIO.h"
#include "shared/EquippableModType.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

using nlohmann::json;
using testing_support::LastLine;
using testing_support::QuorBinary;
using testing_support::RunProgram;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = QUOR_SOURCE_DIR "/assets";

bool IsClip(const std::string& path)
{
    if (path.empty() || path.find('/') == std::string::npos)
        return false;
    return fs::is_regular_file(kAssets / (path + ".wav")) || fs::is_regular_file(kAssets / (path + ".ogg"));
}

// A set of sounds the content names for one moment of play: a clip field, or a list of clips one
// of which is played at random.
struct SoundSet {
    std::string where;
    std::set<std::string> clips;
};

void CollectSoundSets(const json& value, const std::string& where, std::vector<SoundSet>& out)
{
    if (value.is_string()) {
        if (IsClip(value.get<std::string>()))
            out.push_back({where, {value.get<std::string>()}});
        return;
    }
    if (value.is_array()) {
        SoundSet set{where, {}};
        for (const json& item : value)
            if (item.is_string() && IsClip(item.get<std::string>()))
                set.clips.insert(item.get<std::string>());
        if (!set.clips.empty()) {
            out.push_back(std::move(set));
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i)
            CollectSoundSets(value[i], where + "/" + std::to_string(i), out);
        return;
    }
    if (value.is_object())
        for (const auto& [key, item] : value.items())
            CollectSoundSets(item, where + "/" + key, out);
}

// Every sound set named anywhere in the content's JSON, and the sets of the skin a new player
// wears (every other skin's sets are played by the same code, from its own folders).
std::vector<SoundSet> ContentSoundSets()
{
    std::vector<SoundSet> sets;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (entry.path().extension() != ".json")
            continue;
        const json content = json::parse(std::ifstream(entry.path()), nullptr, false);
        CollectSoundSets(content, fs::relative(entry.path(), kAssets).string(), sets);
    }
    const fs::path skins = kAssets / "Customization/Skins/SFX";
    for (const auto& kind : fs::directory_iterator(skins)) {
        SoundSet set{"the default skin's " + kind.path().filename().string(), {}};
        for (const auto& clip : fs::directory_iterator(kind.path() / "Default"))
            set.clips.insert(fs::relative(clip.path(), kAssets).replace_extension().string());
        sets.push_back(std::move(set));
    }
    return sets;
}

// The record a first start makes in `folder`, changed by `edit` (coins to spend, gear worn, the mute).
void EditFirstRecord(const fs::path& folder, const std::function<void(json&)>& edit)
{
    EXPECT_EQ(RunProgram(QuorBinary(), {"--headless", "--frames", "2", "--data-dir", folder.string()}).exitCode, 0);
    const auto stored = engine::FileIO::ReadFile(folder / "quor.dat");
    json record = json::parse(engine::Base64::Decode(stored.value_or("")).value_or("null"), nullptr, false);
    edit(record);
    std::ofstream(folder / "quor.dat", std::ios::trunc) << engine::Base64::Encode(record.dump());
}

std::string Tap(int frame, const std::string& path) { return json{{"frame", frame}, {"tap", path}}.dump() + "\n"; }

// One session of play, headless, and the sounds it let the player hear.
struct Session {
    std::string name;
    std::vector<std::string> args;
    std::string script;
    // Changes to the record a first start makes (coins to spend, gear worn) before the session.
    std::function<void(json&)> record;
};

std::set<std::string> Play(const Session& session)
{
    TempDir data;
    auto args = session.args;
    args.insert(args.end(), {"--headless", "--seed", "1", "--log-level", "off", "--data-dir", data.Path().string()});
    if (session.record)
        EditFirstRecord(data.Path(), session.record);
    if (!session.script.empty()) {
        std::ofstream(data / "taps.script") << session.script;
        args.insert(args.end(), {"--script", (data / "taps.script").string()});
    }
    const auto r = RunProgram(QuorBinary(), args);
    EXPECT_EQ(r.exitCode, 0) << session.name << ": " << r.err;
    const json summary = LastLine(r.out);
    std::set<std::string> heard;
    if (summary.is_object() && summary.contains("sounds"))
        for (const json& clip : summary["sounds"])
            heard.insert(clip.get<std::string>());
    return heard;
}

} // namespace

// The table is the content itself: each sound set it names must be heard in one of these
// sessions, played the way a player plays them (the bot in runs and levels, taps in the shop).
TEST(SoundsInPlay, EverySoundTheContentNamesIsHeardOnSomePathOfPlay)
{
    const std::string shop = "Canvas/ChestShop/";
    const std::string gear = "Canvas/Equipment/";
    const std::vector<Session> sessions = {
        {"an endless run", {"--mode", "endless", "--autoplay", "--frames", "3600"}, {}, {}},
        {"a level with crushers, launchers and sparks",
         {"--mode", "level:Classic:18", "--autoplay", "--frames", "3000"},
         {},
         {}},
        {"a level of the second set", {"--mode", "level:Wastelands:12", "--autoplay", "--frames", "3000"}, {}, {}},
        {"an endless run with both monkeys and the shurikens",
         {"--mode", "endless", "--autoplay", "--frames", "2400"},
         {},
         [](json& record) {
             using M = EquippableModType;
             const std::vector<int> worn{static_cast<int>(M::PERMA_POWERUP_SHURIKENS),
                                         static_cast<int>(M::MONKEY_COLLECTOR), static_cast<int>(M::MONKEY_ATTACKER)};
             record["OwnedMods"]["ModIds"] = worn;
             record["OwnedMods"]["ModIds"].push_back(static_cast<int>(M::INCREASE_MOD_CAPACITY_1));
             record["EquippedMods"]["ModIds"] = worn;
         }},
        {"an endless run in lasting super slow motion",
         {"--mode", "endless", "--autoplay", "--frames", "2400"},
         {},
         [](json& record) {
             const int slowMotion = static_cast<int>(EquippableModType::PERMA_POWERUP_SUPERSLOWMO);
             record["OwnedMods"]["ModIds"] = {slowMotion};
             record["EquippedMods"]["ModIds"] = {slowMotion};
         }},
        {"a silver chest bought and opened",
         {"--scene", "ChestShowcase", "--frames", "180"},
         Tap(10, shop + "ShopPanel/ChestPage1/BuyButton") +
             Tap(20, shop + "ChestOpenPanel/OpenSpot/blue_chest/Closed") +
             Tap(120, shop + "ChestContentsPanel/Grid/Loot0") + Tap(125, shop + "ChestContentsPanel/Grid/Loot1"),
         [](json& record) { record["CurrencyBalance"] = 5000; }},
        {"a chest the coins do not cover",
         {"--scene", "ChestShowcase", "--frames", "30"},
         Tap(10, shop + "ShopPanel/ChestPage1/BuyButton"),
         [](json& record) { record["CurrencyBalance"] = 0; }},
        {"a mod bought, worn and taken off",
         {"--scene", "ShopShowcase", "--frames", "160"},
         Tap(5, gear + "Tab3") + Tap(60, gear + "Tabs/ModsTab/ModRow/Grid/PermaPowerupShurikens") +
             Tap(70, gear + "Tabs/ModsTab/ModInfoPanel/Buy") + Tap(90, gear + "Tabs/ModsTab/ModInfoPanel/Equip") +
             Tap(100, gear + "Tabs/ModsTab/ModRow/Grid/PermaPowerupShurikens") +
             Tap(110, gear + "Tabs/ModsTab/ModInfoPanel/Unequip"),
         [](json& record) {
             record["CurrencyBalance"] = 50000;
             record["OwnedMods"]["ModIds"] = {static_cast<int>(EquippableModType::INCREASE_MOD_CAPACITY_1)};
         }},
    };
    std::set<std::string> heard;
    for (const Session& session : sessions) {
        const auto more = Play(session);
        EXPECT_FALSE(more.empty()) << session.name << " is silent";
        heard.insert(more.begin(), more.end());
    }

    // Encounters too rare for a session of seconds to meet; their scene tests stage them.
    const std::vector<std::string> staged = {
        "Enemies/SFX/",                     // CombatFixture.EnemiesAreHeardWhenTheySpotTheNinjaAimFireParryAndDie
        "Projectiles/SFX/ShurikenEnemyHit", // ShurikenFixture.BladesAreHeardWhereTheyStrikeAndGrenadesWhereTheyBurst
        "Projectiles/SFX/GrenadeExplode",   // the same
        "Audio/SFX/Player/HitSaw",          // PlayerRun.ASawIsHeardAndTheGoalChimesAndGoes
        "Audio/SFX/CoinIncrease",           // ItemBrowser.TheCoinLabelGrowsAndChimesOnlyWhenCoinsComeIn
    };
    const auto sets = ContentSoundSets();
    ASSERT_GT(sets.size(), 20u) << "the content is read";
    std::string unheard;
    for (const SoundSet& set : sets) {
        const bool played = std::any_of(set.clips.begin(), set.clips.end(), [&](const std::string& c) {
            return heard.contains(c) ||
                   std::any_of(staged.begin(), staged.end(), [&](const std::string& s) { return c.starts_with(s); });
        });
        if (!played)
            unheard += "\n  " + set.where + ": " + *set.clips.begin() + (set.clips.size() > 1 ? " ..." : "");
    }
    EXPECT_TRUE(unheard.empty()) << "never heard in play:" << unheard;
}

// The program as a player runs it, with SDL's disk driver for a sound card: what it writes is what
// the speakers would play. An endless run from its first frame (paced at 60 frames a second, so
// the written sound keeps time with the play): the menu music fading into the run's, over the
// launches and landings of the bot's first run. Returns the loudness of each quarter of a second
// (16-bit stereo at 44.1 kHz, as the mixer opens the device) and the exit summary.
struct Speakers {
    std::vector<double> loudness;
    json summary;
};

Speakers PlayToTheSpeakers(bool muted)
{
    TempDir data;
    const fs::path written = data / "speakers.raw";
    const std::string record = (data / "record").string();
    if (muted)
        EditFirstRecord(data / "record", [](json& saved) { saved["IsMuted"] = true; });
    const auto r =
        RunProgram(QuorBinary(),
                   {"--mode", "endless", "--autoplay", "--fixed-dt", "0.0166667", "--frames", "300", "--seed", "1",
                    "--log-level", "off", "--data-dir", record},
                   0, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + written.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Speakers out{{}, LastLine(r.out)};
    const auto bytes = engine::FileIO::ReadFile(written);
    EXPECT_TRUE(bytes.has_value()) << "the disk driver wrote nothing";
    if (!bytes)
        return out;
    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes->data());
    const std::size_t count = bytes->size() / sizeof(std::int16_t);
    constexpr std::size_t kWindow = 44100 / 4 * 2;
    // The device starts a moment before the first frame, and the menu music fades in over half a
    // second: the first half second is left out.
    for (std::size_t start = 2 * kWindow; start + kWindow <= count; start += kWindow) {
        double sum = 0;
        for (std::size_t i = start; i < start + kWindow; ++i)
            sum += double(samples[i]) * samples[i];
        out.loudness.push_back(std::sqrt(sum / kWindow));
    }
    return out;
}

constexpr double kHeard = 330.0; // -40 dB of full scale

TEST(SoundsInPlay, TheMusicAndTheSoundsOfARunReachTheSoundDevice)
{
    const Speakers speakers = PlayToTheSpeakers(false);
    ASSERT_TRUE(speakers.summary.is_object());
    const std::string sounds = speakers.summary.value("sounds", json::array()).dump();
    for (const char* started : {"Audio/Music/Menu", "Audio/Music/Endless", "JumpSFX", "LandSFX"})
        EXPECT_NE(sounds.find(started), std::string::npos) << started << " in " << sounds;
    ASSERT_GE(speakers.loudness.size(), 14u) << "at least four seconds of sound for five of play";
    // Every quarter of a second is heard, the fades between tracks included.
    const auto silent =
        std::count_if(speakers.loudness.begin(), speakers.loudness.end(), [](double l) { return l < kHeard; });
    EXPECT_LE(silent, static_cast<long>(speakers.loudness.size() / 10))
        << silent << " of " << speakers.loudness.size() << " quarter seconds are silent";
}

TEST(SoundsInPlay, APlayerWhoMutedTheGameHearsNothingFromTheFirstFrame)
{
    const Speakers speakers = PlayToTheSpeakers(true);
    ASSERT_GE(speakers.loudness.size(), 14u);
    const auto heard =
        std::count_if(speakers.loudness.begin(), speakers.loudness.end(), [](double l) { return l >= kHeard; });
    EXPECT_EQ(heard, 0) << "the mute is the record's, not only the settings panel's once it opens";
}
