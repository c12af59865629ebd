/*
 * Draws the leaderboard and achievement screens as rows of labels on a panel. Create builds the
 * fixed parts once and registers the overlay with the account; each Show call then goes through
 * Open, which empties the old rows, and adds new ones with AddRow. Close only hides the object, so
 * the same overlay serves the next request. The account pointer is used just to register and
 * unregister.
 */
#include "platform/services/overlays/GameServicesOverlay.h"

#include "platform/Engine.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/TimeText.h"
#include "platform/services/overlays/OverlayBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace B = OverlayBuilder;

namespace {

constexpr int SORTING_ORDER = 29000; // over the game, under a house ad
constexpr int MIN_ROWS = 8;          // rows keep one height until more than this must fit
// The height of the rows' area on the reference canvas (1080 x 1920), for choosing font sizes.
constexpr float ROWS_HEIGHT = 1920 * 0.92f * 0.78f;

} // namespace

GameServicesOverlay& GameServicesOverlay::Create(Engine& engine, LocalGameServices& account)
{
    GameObject& root = B::Canvas(engine, "Game Services Overlay", SORTING_ORDER);
    auto& overlay = root.AddComponent<GameServicesOverlay>();
    overlay.account_ = &account;

    Transform& panel = B::Panel("Panel", root.transform(), {0.05f, 0.04f}, {0.95f, 0.96f}, B::PANEL).transform();
    B::Panel("Accent", panel, {0, 0.995f}, {1, 1}, B::ACCENT);
    overlay.heading = &B::Label("Heading", panel, {0.05f, 0.91f}, {0.95f, 0.98f}, "", 64, TextAlignment::MiddleCenter);
    overlay.heading->bold = true;
    overlay.rows = &B::Element("Rows", panel, {0.05f, 0.12f}, {0.95f, 0.9f}).transform();
    GameServicesOverlay* self = &overlay;
    B::TextButton("Close", panel, {0.3f, 0.025f}, {0.7f, 0.095f}, "Close", [self] { self->Close(); });

    // Registered last, because Open uses the heading and rows set above.
    account.SetScreens(&overlay);
    return overlay;
}

void GameServicesOverlay::Open(const std::string& title)
{
    heading->text = title;
    B::ClearChildren(*rows);
    gameObject().SetActive(true);
}

void GameServicesOverlay::AddRow(int index, int count, const std::string& name, const std::string& detail,
                                 const std::string& value, bool highlighted)
{
    // Rows share the area evenly, but never grow beyond an eighth of it: 3 rows take 1/8 each and
    // leave the rest empty, while 13 rows take 1/13 each.
    const float height = 1.0f / static_cast<float>(std::max(count, MIN_ROWS));
    // Anchors count upwards from the bottom, so row 0 starts at 1 and later rows go down.
    const float top = 1.0f - height * static_cast<float>(index);
    Transform& row = B::Element("Row " + std::to_string(index), *rows, {0, top - height}, {1, top}).transform();
    // Turns the row's share into canvas units so that text shrinks with it. At 8 rows this is
    // about 172 and a plain name is capped at 48; at 40 rows it is about 34 and the name drops to
    // about 19.
    const float rowUnits = ROWS_HEIGHT * height;
    const Color color = highlighted ? B::ACCENT : B::TEXT;
    const float nameBottom = detail.empty() ? 0.0f : 0.45f;
    const float nameSize = std::min(48.0f, rowUnits * (detail.empty() ? 0.55f : 0.42f));
    B::Label("Name", row, {0, nameBottom}, {0.75f, 1}, name, nameSize, TextAlignment::MiddleLeft, color);
    if (!detail.empty())
        B::Label("Detail", row, {0, 0}, {0.75f, 0.45f}, detail, std::min(34.0f, rowUnits * 0.3f),
                 TextAlignment::MiddleLeft, B::MUTED_TEXT);
    B::Label("Value", row, {0.75f, 0}, {1, 1}, value, nameSize, TextAlignment::MiddleRight, color);
}

void GameServicesOverlay::ShowLeaderboards(const std::vector<LeaderboardView>& leaderboards)
{
    Open(leaderboards.size() == 1 ? leaderboards.front().leaderboard.title : "Leaderboards");
    int count = 0;
    // This total must match the AddRow calls below, since it sets the row height. Two boards with
    // 12 and 0 scores give (1 + 10) + (1 + 1) = 13: a title each, ten scores, and one line for the
    // empty board.
    for (const auto& board : leaderboards)
        count +=
            (leaderboards.size() > 1 ? 1 : 0) + std::max<int>(1, std::min<int>(board.scores.size(), MAX_SCORE_ROWS));
    int index = 0;
    for (const auto& board : leaderboards) {
        if (leaderboards.size() > 1)
            AddRow(index++, count, board.leaderboard.title, "", "", true);
        if (board.scores.empty())
            AddRow(index++, count, "No scores yet. Play a run!", "", "", false);
        // Ranks follow the order of the given list, which is not sorted here; the first entry is
        // highlighted.
        for (int i = 0; i < std::min<int>(board.scores.size(), MAX_SCORE_ROWS); ++i) {
            const auto& s = board.scores[i];
            AddRow(index++, count, std::to_string(i + 1) + ".  " + s.player,
                   TimeText::LocalMinutes(s.time).substr(0, 10), std::to_string(s.score), i == 0);
        }
    }
}

void GameServicesOverlay::ShowAchievements(const std::vector<AchievementView>& achievements)
{
    const auto unlocked =
        std::count_if(achievements.begin(), achievements.end(), [](const auto& a) { return a.Unlocked(); });
    Open("Achievements  " + std::to_string(unlocked) + "/" + std::to_string(achievements.size()));
    const int count = static_cast<int>(achievements.size());
    for (int i = 0; i < count; ++i) {
        const auto& a = achievements[i];
        // Rounding down keeps a locked achievement at 99.7 from reading as 100 %.
        const std::string value =
            a.Unlocked() ? "Unlocked" : std::to_string(static_cast<int>(std::floor(a.percent))) + " %";
        AddRow(i, count, a.achievement.title, a.achievement.description, value, a.Unlocked());
    }
}

void GameServicesOverlay::Close() { gameObject().SetActive(false); }

bool GameServicesOverlay::IsShowing() const { return gameObject().activeSelf(); }

void GameServicesOverlay::Detach()
{
    // Unregisters while the account still exists; the null pointer then makes the later OnDestroy
    // do nothing.
    OnDestroy();
    account_ = nullptr;
}

void GameServicesOverlay::OnDestroy()
{
    if (account_)
        account_->SetScreens(nullptr);
}

} // namespace engine
