#include "../services/LoadedRecord.h"
#include "app/GameComponents.h"
#include "economy/DailyLoginRewardsChecker.h"
#include "economy/DailyRewardsScreen.h"
#include "frontend/SceneController.h"
#include "frontend/TitleCanvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "services/LocalizationManager.h"
#include "support/Languages.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;

namespace {

// What the home screen shows, each part as a rectangle in screen pixels (origin bottom left).
struct Part {
    std::string name;
    Rect onScreen;
};

Rect Union(const Rect& a, const Rect& b)
{
    const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width), top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

// An element of the front end's overlay canvas: its canvas units times the canvas's scale.
Rect OnScreen(const RectTransform& element, const Canvas& canvas)
{
    const float s = canvas.ScaleFactor();
    const Rect& r = element.rect();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// A line of the title painted on the shaft: the text as drawn (centred in its box), carried from
// the world-space canvas into the world and through the camera onto the screen.
Rect OnScreen(const Text& line, const Canvas& canvas)
{
    const Rect& box = line.GetComponent<RectTransform>()->rect();
    const Vector2 drawn = line.PreferredSize(box.width);
    const auto* canvasRect = canvas.GetComponent<RectTransform>();
    const float scale = canvas.transform().lossyScale().x;
    const Vector3 origin = canvas.transform().position();
    const Vector2 bottomLeft{origin.x - canvasRect->pivot.x * canvasRect->sizeDelta.x * scale,
                             origin.y - canvasRect->pivot.y * canvasRect->sizeDelta.y * scale};
    const Vector2 centre = bottomLeft + box.center() * scale;
    const Camera& camera = *Camera::main();
    const Vector3 low = camera.WorldToScreenPoint({centre.x - drawn.x * scale / 2, centre.y - drawn.y * scale / 2, 0});
    const Vector3 high = camera.WorldToScreenPoint({centre.x + drawn.x * scale / 2, centre.y + drawn.y * scale / 2, 0});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::vector<Part> HomeScreenParts()
{
    const Transform& frontEnd = SceneController::instance()->transform();
    const Canvas& menus = *frontEnd.gameObject().GetComponent<Canvas>();
    const auto menu = [&](const char* path) {
        const Transform* t = frontEnd.Find(path);
        EXPECT_NE(t, nullptr) << path;
        return Part{path, t ? OnScreen(*t->gameObject().GetComponent<RectTransform>(), menus) : Rect{}};
    };
    std::vector<Part> parts{menu("Currency"), menu("Home/StoryButton"), menu("Home/EndlessButton")};
    // The social row's badges sit on its buttons' corners: the row is one part, as wide as what
    // it shows.
    Part social{"the social row", {}};
    for (const Transform* item : frontEnd.Find("Home/Social Buttons")->children())
        if (item->gameObject().activeInHierarchy()) {
            const Rect r = OnScreen(*item->gameObject().GetComponent<RectTransform>(), menus);
            social.onScreen = social.onScreen.width > 0 ? Union(social.onScreen, r) : r;
        }
    parts.push_back(social);
    for (const Transform* button : frontEnd.Find("BottomButtons")->children())
        parts.push_back(menu(("BottomButtons/" + button->gameObject().name()).c_str()));

    // The title's lines stand close together by design: the title is one part.
    const TitleCanvas* title = engine::Engine::Current().world().FindObjectOfType<TitleCanvas>();
    Canvas& shaft = *title->GetComponent<Canvas>();
    engine::Engine::Current().Get<UiSystem>().LayOut(shaft); // a world canvas is laid out as it is drawn
    Part whole{"the title", OnScreen(*title->transform().Find("Name")->gameObject().GetComponent<Text>(), shaft)};
    for (const char* line : {"Mode", "Hint"})
        whole.onScreen =
            Union(whole.onScreen, OnScreen(*title->transform().Find(line)->gameObject().GetComponent<Text>(), shaft));
    parts.push_back(whole);
    return parts;
}

// The width a piece of a label's text takes at the size the label is drawn at.
float DrawnWidth(const Text& label, const std::string& piece)
{
    TextStyle style = label.style();
    const Rect& box = label.GetComponent<RectTransform>()->rect();
    style.size = label.FittedFontSize({box.width, box.height});
    return engine::Engine::Current().Get<RenderSystem>().text().Measure(piece, style, 1.0f, 0).x;
}

// What a label covers as drawn, centred in its box.
Rect DrawnRect(const Text& label)
{
    TextStyle style = label.style();
    const Rect& box = label.GetComponent<RectTransform>()->rect();
    style.size = label.FittedFontSize({box.width, box.height});
    const SDL_FPoint need = engine::Engine::Current().Get<RenderSystem>().text().Measure(label.text, style, 1.0f,
                                                                                         label.wrap ? box.width : 0);
    const Vector2 c = box.center();
    return {c.x - need.x / 2, c.y - need.y / 2, need.x, need.y};
}

// The pieces a label may be broken between: its words where it wraps, else the whole line.
std::vector<std::string> Unbreakable(const Text& label)
{
    if (!label.wrap)
        return {label.text};
    std::vector<std::string> words;
    std::istringstream in(label.text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The home screen of a returning player on a screen of that size, in that language.
void OpenHomeScreen(testing_support::TestEngine& engine, int width, int height, const char* language = "en")
{
    RegisterGameComponents(engine->components());
    services_testing::InstallFakeServices(engine);
    engine->Get<RenderSystem>().SetBackend(std::make_unique<NullRenderBackend>(width, height));
    services_testing::LoadRecord(engine);
    services_testing::MakeReturningPlayer();
    LocalizationManager::instance().LoadLocalizedText(language);
    engine->scenes().LoadScene(SceneController::HOME_SCENE);
    engine.Step(30);
}

} // namespace

// A long translation is drawn smaller rather than broken inside a word ("Équipeme / nt"), and
// the reward tags on the social buttons' corners hold their text and leave the captions clear.
TEST(HomeLayout, InEveryLanguageTheHomeScreensCaptionsKeepTheirWordsWholeAndClearOfTheRewardTags)
{
    for (const char* language : testing_support::SHIPPED_LANGUAGES) {
        SCOPED_TRACE(language);
        testing_support::TestEngine engine;
        OpenHomeScreen(engine, 540, 960, language);

        const Transform& frontEnd = SceneController::instance()->transform();
        std::vector<const Text*> captions;
        for (const char* row : {"BottomButtons", "Home/Social Buttons"})
            for (const Text* label : frontEnd.Find(row)->gameObject().GetComponentsInChildren<Text>())
                captions.push_back(label);
        for (const Text* label : captions) {
            const float width = label->GetComponent<RectTransform>()->rect().width;
            for (const std::string& piece : Unbreakable(*label))
                EXPECT_LE(DrawnWidth(*label, piece), width + 0.5f) << '"' << piece << "\" of \"" << label->text << '"';
            EXPECT_LE(DrawnRect(*label).width, width + 0.5f) << '"' << label->text << "\" leaves its box";
        }

        int tags = 0;
        for (const char* name : {"Community Badge", "Featured Badge"}) {
            const Transform* tag = frontEnd.Find((std::string("Home/Social Buttons/") + name).c_str());
            ASSERT_NE(tag, nullptr) << name;
            ASSERT_TRUE(tag->gameObject().activeInHierarchy()) << name << " (a new player's rewards wait)";
            ++tags;
            const Rect onTag = tag->gameObject().GetComponent<RectTransform>()->rect();
            for (const Text* label : captions) {
                if (label->transform().IsChildOf(*tag) || label->text.empty())
                    continue;
                EXPECT_FALSE(onTag.Overlaps(DrawnRect(*label))) << name << " over \"" << label->text << '"';
            }
        }
        EXPECT_EQ(tags, 2);
    }
}

// From the narrowest phone shape the layout holds for to the widest, with the usual one between:
// the coin balance, the social row, the title on the shaft, the two mode buttons and the bottom
// row each keep a part of the screen of their own, all of it on the screen.
TEST(HomeLayout, NothingOnTheHomeScreenLiesOverAnythingElseFromThreeByFourToNineByTwentyOne)
{
    struct Shape {
        const char* name;
        int width, height;
    };
    for (const Shape shape : {Shape{"3:4", 720, 960}, Shape{"9:16", 540, 960}, Shape{"9:21", 412, 962}}) {
        SCOPED_TRACE(shape.name);
        testing_support::TestEngine engine;
        OpenHomeScreen(engine, shape.width, shape.height);

        const std::vector<Part> parts = HomeScreenParts();
        const Rect screen{0, 0, float(shape.width), float(shape.height)};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Rect& r = parts[i].onScreen;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.width && r.y + r.height <= screen.height)
                << parts[i].name << " leaves the screen";
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(r.Overlaps(parts[j].onScreen)) << parts[i].name << " and " << parts[j].name;
        }
    }
}

// The endless game-over screen with the bonus offered, and the coin balance it shows at the top:
// every part on the screen and clear of the others, from the widest phone shape to the narrowest.
TEST(HomeLayout, TheEndlessGameOverScreenFitsFromThreeByFourToNineByTwentyOne)
{
    for (const auto& [name, width, height] :
         {std::tuple{"3:4", 720, 960}, std::tuple{"9:16", 540, 960}, std::tuple{"9:21", 412, 962}}) {
        SCOPED_TRACE(name);
        testing_support::TestEngine engine;
        OpenHomeScreen(engine, width, height);

        const Transform& frontEnd = SceneController::instance()->transform();
        for (const char* shown : {"Currency", "EndlessGameOver", "EndlessGameOver/BonusButton"})
            frontEnd.Find(shown)->gameObject().SetActive(true);
        engine.Step(2);
        const Canvas& menus = *frontEnd.gameObject().GetComponent<Canvas>();
        std::vector<Part> parts;
        for (const char* path :
             {"Currency", "EndlessGameOver/Banner", "EndlessGameOver/Card", "EndlessGameOver/BonusButton",
              "EndlessGameOver/PlayAgainButton", "EndlessGameOver/HomeButton"})
            parts.push_back({path, OnScreen(*frontEnd.Find(path)->gameObject().GetComponent<RectTransform>(), menus)});
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Rect& r = parts[i].onScreen;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height)
                << parts[i].name << " leaves the screen";
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(r.Overlaps(parts[j].onScreen)) << parts[i].name << " and " << parts[j].name;
        }
    }
}

// A long word in a panel's title ("Configurações") is drawn smaller rather than under the
// panel's close button.
TEST(HomeLayout, InEveryLanguageThePanelsTitlesStayClearOfTheirCloseButtons)
{
    for (const char* language : testing_support::SHIPPED_LANGUAGES) {
        SCOPED_TRACE(language);
        testing_support::TestEngine engine;
        OpenHomeScreen(engine, 540, 960, language);

        const Transform& frontEnd = SceneController::instance()->transform();
        for (const char* panel : {"Settings/Card", "Equipment", "ChestShop"}) {
            const std::string root = panel;
            const std::string top = root.substr(0, root.find('/'));
            frontEnd.Find(top.c_str())->gameObject().SetActive(true);
            engine.Step(2);
            const Text& title = *frontEnd.Find((root + "/Title").c_str())->gameObject().GetComponent<Text>();
            const Rect close =
                frontEnd.Find((root + "/CloseButton").c_str())->gameObject().GetComponent<RectTransform>()->rect();
            const Rect box = title.GetComponent<RectTransform>()->rect();
            Rect drawn = DrawnRect(title);
            if (title.alignment == TextAlignment::MiddleLeft)
                drawn.x = box.x;
            EXPECT_FALSE(drawn.Overlaps(close)) << panel << ": \"" << title.text << '"';
            EXPECT_LE(drawn.width, box.width + 0.5f) << panel << ": \"" << title.text << "\" leaves its box";
            frontEnd.Find(top.c_str())->gameObject().SetActive(false);
        }
    }
}

// The chest shop's chests, and the chest a level gives, on the narrowest phone shape: every
// card and its button stay on the screen.
TEST(HomeLayout, TheChestCardsFitTheNarrowestScreen)
{
    testing_support::TestEngine engine;
    OpenHomeScreen(engine, 412, 962);
    const Transform& frontEnd = SceneController::instance()->transform();
    const Canvas& menus = *frontEnd.gameObject().GetComponent<Canvas>();
    for (const char* panel : {"ChestShop", "ChestReward"}) {
        frontEnd.Find(panel)->gameObject().SetActive(true);
        engine.Step(2);
        for (const RectTransform* r : frontEnd.Find(panel)->gameObject().GetComponentsInChildren<RectTransform>()) {
            const std::string name = r->gameObject().name();
            if (name.rfind("ChestPage", 0) != 0 && name != "BuyButton" && name != "OpenButton")
                continue;
            const Rect on = OnScreen(*r, menus);
            EXPECT_TRUE(on.x >= 0 && on.x + on.width <= 412) << panel << ": " << name << " leaves the screen";
        }
        frontEnd.Find(panel)->gameObject().SetActive(false);
    }
}

namespace {

GameObject& OpenDailyRewardsScreen(testing_support::TestEngine& engine)
{
    auto* checker = engine->world().FindObjectOfType<DailyLoginRewardsChecker>();
    EXPECT_NE(checker, nullptr);
    GameObject& screen = checker->dailyRewardsScreen->gameObject();
    screen.SetActive(true);
    engine.Step(2);
    return screen;
}

} // namespace

// The daily map's title stays one line ("Récompenses quotidiennes" drawn smaller) above its hint.
TEST(HomeLayout, InEveryLanguageTheDailyRewardsTitleStaysOnOneLineAboveItsHint)
{
    for (const char* language : testing_support::SHIPPED_LANGUAGES) {
        SCOPED_TRACE(language);
        testing_support::TestEngine engine;
        OpenHomeScreen(engine, 540, 960, language);
        const Transform& screen = OpenDailyRewardsScreen(engine).transform();
        const Text& title = *screen.Find("Title")->gameObject().GetComponent<Text>();
        const Text& hint = *screen.Find("Hint")->gameObject().GetComponent<Text>();
        const Rect box = title.GetComponent<RectTransform>()->rect();
        EXPECT_LE(DrawnRect(title).width, box.width + 0.5f) << '"' << title.text << "\" leaves its box";
        EXPECT_FALSE(DrawnRect(title).Overlaps(DrawnRect(hint))) << '"' << title.text << "\" / \"" << hint.text << '"';
    }
}

TEST(HomeLayout, TheBackKeyClosesTheDailyRewardsScreen)
{
    testing_support::TestEngine engine;
    OpenHomeScreen(engine, 540, 960);
    GameObject& screen = OpenDailyRewardsScreen(engine);
    engine->input().InjectKey(Key::Escape, true);
    engine.Step();
    engine->input().InjectKey(Key::Escape, false);
    engine.Step(2);
    EXPECT_FALSE(screen.activeSelf());
}
