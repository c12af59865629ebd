/*
 * Drives the UI through a real engine with a recording render backend: layout, pointer presses,
 * scrolling, text fitting, world-space canvases, clicks bound in scene data and scripted taps. The
 * UiScene helpers build canvases and elements, and Tap injects pointer events that the next
 * engine.Step handles. Layout is in canvas units while pointer input and Raycast use screen
 * pixels, so points are halved on the way in. Rectangles are valid only after a layout, so tests
 * that move something and read it back call LayOut or step a frame first.
 */
#include "platform/Engine.h"
#include "platform/LoadError.h"
#include "platform/SceneFile.h"
#include "platform/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventReceiver.h"
#include "platform/ui/UiSetup.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <utility>

using namespace engine;
using testing_support::TestEngine;

namespace {

// A 540 x 960 screen under a 1080 x 1920 reference canvas: one canvas unit is half a pixel.
class UiScene : public ::testing::Test {
protected:
    UiScene()
    {
        // The backend supplies the screen size from which the canvas scale is derived: 540 pixels
        // for 1080 units gives 0.5.
        engine->Get<RenderSystem>().SetBackend(std::make_unique<NullRenderBackend>(540, 960));
        canvas = &MakeCanvas("Canvas", 0);
    }

    Canvas& MakeCanvas(const std::string& name, int order)
    {
        auto& o = CreateGameObject(name);
        o.AddComponent<RectTransform>();
        o.AddComponent<CanvasScaler>();
        auto& c = o.AddComponent<Canvas>();
        c.sortingOrder = order;
        return c;
    }

    // An element under parent, placed by its centre (canvas units from the parent's bottom-left).
    GameObject& Element(const std::string& name, Transform& parent, Vector2 centre, Vector2 size)
    {
        auto& o = CreateGameObject(name, &parent);
        auto& rt = o.AddComponent<RectTransform>();
        // Both anchors on the bottom-left corner make the size absolute, since nothing stretches
        // with the parent.
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        return o;
    }

    Button& MakeButton(const std::string& name, Transform& parent, Vector2 centre, int* clicks)
    {
        auto& o = Element(name, parent, centre, {300, 120});
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        // The counter is captured as a pointer, so it must outlive the button for as long as
        // clicks can arrive.
        b.onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    // A tap at canvas coordinates (two canvas units a... half a pixel each).
    void Tap(Vector2 canvasPoint)
    {
        const Vector2 screen = canvasPoint * 0.5f;
        // Press and release go into separate frames, so the pressed state exists for a frame
        // before the click is decided.
        engine->input().InjectPointer(Input::PointerPhase::Down, screen);
        engine.Step();
        engine->input().InjectPointer(Input::PointerPhase::Up, screen);
        engine.Step();
    }

    UiSystem& ui() { return engine->Get<UiSystem>(); }

    TestEngine engine;
    Canvas* canvas = nullptr;
};

TEST_F(UiScene, AnchorsPivotAndScaleGiveTheRectangle)
{
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    auto& panel = CreateGameObject("panel", &canvas->transform());
    auto& rt = panel.AddComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 0}; // stretched along the bottom
    rt.pivot = {0.5f, 0};
    rt.sizeDelta = {-100, 300}; // 50 in from each side
    rt.anchoredPosition = {0, 20};
    auto& child = Element("child", panel.transform(), {0, 0}, {100, 100});
    auto& crt = *child.GetComponent<RectTransform>();
    crt.anchorMin = crt.anchorMax = {1, 1}; // pinned to the panel's top-right corner
    child.transform().SetLocalScale({2, 2, 1});
    ui().LayOut(*canvas);
    // The stretched width is the canvas's 1080 plus the size of -100, giving 980 from x = 50. The
    // bottom pivot puts the lower edge at y = 20.
    EXPECT_EQ(rt.rect(), (Rect{50, 20, 980, 300}));
    // The panel's top-right corner is (50 + 980, 20 + 300) = (1030, 320). Scaled by 2, the child
    // is 200 wide and reaches 100 to either side of that point.
    EXPECT_EQ(crt.rect(), (Rect{1030 - 100, 320 - 100, 200, 200})) << "scaled about its pivot";
}

TEST_F(UiScene, TopMostElementTakesThePressAndClicksItsButton)
{
    int under = 0, over = 0, other = 0;
    MakeButton("under", canvas->transform(), {500, 500}, &under);
    MakeButton("over", canvas->transform(), {500, 500}, &over); // later sibling: drawn and hit on top
    MakeButton("other", canvas->transform(), {500, 900}, &other);
    Tap({500, 500});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap({500, 900});
    EXPECT_EQ(other, 1);
    Tap({100, 100});
    EXPECT_EQ(over + under + other, 2) << "a press on nothing clicks nothing";

    // A text label on the button passes the press up to the button.
    auto& label = Element("label", *canvas->transform().Find("over"), {150, 60}, {300, 120});
    label.AddComponent<Text>().text = "Play";
    Tap({500, 500});
    EXPECT_EQ(over, 2);
}

TEST_F(UiScene, ReleaseElsewhereCancelsAndPressedLookShows)
{
    int clicks = 0;
    auto& b = MakeButton("b", canvas->transform(), {500, 500}, &clicks);
    // Screen (250, 250) is canvas (500, 500), the button's centre.
    engine->input().InjectPointer(Input::PointerPhase::Down, {250, 250});
    engine.Step();
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(b.GetComponent<Image>()->drawColor(1), b.pressedColor);
    // The pointer leaves before it is released: screen (20, 20) is canvas (40, 40), well outside
    // the button, which spans 350 to 650 across.
    engine->input().InjectPointer(Input::PointerPhase::Move, {20, 20});
    engine->input().InjectPointer(Input::PointerPhase::Up, {20, 20});
    engine.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(b.GetComponent<Image>()->drawColor(1), b.normalColor);
}

TEST_F(UiScene, BlockersGroupsAndHigherCanvasesStopPresses)
{
    int clicks = 0;
    auto& b = MakeButton("b", canvas->transform(), {500, 500}, &clicks);

    // A full-screen blocker above the button swallows the press, and the pointer is over UI.
    auto& blocker = CreateGameObject("blocker", &canvas->transform());
    blocker.AddComponent<RectTransform>().sizeDelta = {1, 1}; // its anchors do not matter
    blocker.AddComponent<InputBlocker>();
    // This point is canvas (10, 1900), far from the button, so the blocker alone can make the
    // pointer count as over UI.
    engine->input().InjectPointer(Input::PointerPhase::Move, {5, 950});
    engine.Step();
    EXPECT_TRUE(ui().IsPointerOverUI());
    Tap({500, 500});
    EXPECT_EQ(clicks, 0);
    blocker.SetActive(false);
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);

    // A canvas group that does not block lets presses through; one that is not interactable
    // keeps them but does not click.
    auto& group = b.gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    // The raycast still finds something, which is what keeps the press from falling through to
    // whatever lies behind.
    EXPECT_TRUE(ui().Raycast({250, 250}));
    group.blocksRaycasts = false;
    EXPECT_FALSE(ui().Raycast({250, 250}));
    group.blocksRaycasts = true;
    group.interactable = true;

    // A canvas with a higher sorting order is hit first, wherever it sits in the scene.
    Canvas& top = MakeCanvas("Top", 5);
    // The cover spans 300 to 700 in both directions and so hides the whole button from presses.
    auto& cover = Element("cover", top.transform(), {500, 500}, {400, 400});
    cover.AddComponent<Image>().color = Color(0, 0, 0, 0.5f);
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    // The image remains active and drawn but no longer takes hits, so the press reaches the lower
    // canvas.
    cover.GetComponent<Image>()->raycastTarget = false;
    Tap({500, 500});
    EXPECT_EQ(clicks, 2);

    b.interactable = false;
    Tap({500, 500});
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(ui().Raycast({250, 250})) << "a disabled button still stops the press";
}

TEST_F(UiScene, LayoutGroupsPlaceTheirChildren)
{
    auto& column = Element("column", canvas->transform(), {540, 960}, {400, 1000});
    auto& v = column.AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the expected rectangles start 10 in, lose 20 of width
    // and begin 20 below the top.
    v.padding = {10, 10, 20, 0};
    v.spacing = 5;
    // The column sets its children's width: the 400 available less 20 of padding is 380, whatever
    // the items' own 50 says. Heights stay at 100.
    v.childControlWidth = true;
    v.childAlignment = TextAlignment::UpperCenter;
    for (int i = 0; i < 3; ++i)
        Element("item" + std::to_string(i), column.transform(), {}, {50, 100});
    auto& row = Element("row", canvas->transform(), {540, 200}, {1000, 100});
    auto& h = row.AddComponent<HorizontalLayoutGroup>();
    h.spacing = 10;
    h.childAlignment = TextAlignment::MiddleRight;
    for (int i = 0; i < 2; ++i)
        Element("cell" + std::to_string(i), row.transform(), {}, {100, 50});
    auto& grid = Element("grid", canvas->transform(), {540, 1500}, {350, 400});
    auto& g = grid.AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 80};
    g.spacing = {20, 10};
    for (int i = 0; i < 5; ++i)
        Element("g" + std::to_string(i), grid.transform(), {}, {1, 1});
    ui().LayOut(*canvas);

    // Column: 400 x 1000 centred at (540, 960), so its top-left is (340, 1460).
    const auto rectOf = [](GameObject& parent, const std::string& name) {
        return parent.transform().Find(name)->gameObject().GetComponent<RectTransform>()->rect();
    };
    EXPECT_EQ(rectOf(column, "item0"), (Rect{350, 1460 - 20 - 100, 380, 100}));
    // Two items with their gaps come first, so the bottom of the third lies 2 * (100 + 5) + 100 =
    // 310 below the padding.
    EXPECT_EQ(rectOf(column, "item2"), (Rect{350, 1460 - 20 - 310, 380, 100}));
    // Row: right-aligned, vertically centred in 1000 x 100 at (40..1040, 150..250).
    EXPECT_EQ(rectOf(row, "cell1"), (Rect{940, 175, 100, 50}));
    // The last cell ends at the right edge, 1040. The first keeps its place to the left of it: 940
    // - 10 - 100 = 830.
    EXPECT_EQ(rectOf(row, "cell0"), (Rect{830, 175, 100, 50}));
    // Grid: 350 wide fits three 100-wide cells with 20 between; the fifth starts row two.
    EXPECT_EQ(g.ColumnsFor(5, 350), 3);
    // Index 4 is column 1 of row 1. The grid's top-left is (365, 1700), so x moves by 100 + 20 and
    // the bottom is 80 + 10 + 80 = 170 down.
    EXPECT_EQ(rectOf(grid, "g4"), (Rect{365 + 120, 1700 - 170, 100, 80}));

    // Fitting: the column takes its children's height.
    v.fitHeight = true;
    ui().LayOut(*canvas);
    // Top padding of 20, three items of 100 and two gaps of 5 replace the authored height of 1000.
    EXPECT_FLOAT_EQ(column.GetComponent<RectTransform>()->rect().height, 20 + 300 + 10);
}

TEST_F(UiScene, ScrollContentSetOffSlidesBackAndDragsScroll)
{
    auto& view = Element("view", canvas->transform(), {540, 960}, {600, 800});
    auto& scroll = view.AddComponent<ScrollRect>();
    view.AddComponent<Image>();
    auto& content = CreateGameObject("content", &view.transform());
    auto& crt = content.AddComponent<RectTransform>();
    // The content hangs from the view's top edge and takes its width. With the pivot at the top,
    // an anchored y of 0 is the start of the list and positive values scroll towards its end.
    crt.anchorMin = {0, 1};
    crt.anchorMax = {1, 1};
    crt.pivot = {0.5f, 1};
    crt.sizeDelta = {0, 2000};
    scroll.content = &crt;
    int clicks = 0;
    auto& item = MakeButton("item", content.transform(), {300, -100}, &clicks);
    auto& irt = *item.GetComponent<RectTransform>();
    // Re-anchored to the content's top-left corner, so the centre given above reads as 300 across
    // and 100 down.
    irt.anchorMin = irt.anchorMax = {0, 1};
    engine.Step();

    // Pulled below its top edge (a gap at the top): it springs back within about a second.
    crt.anchoredPosition.y = -300;
    // Six frames catch the spring part way, which tells a slide from a snap.
    engine.Step(6);
    EXPECT_LT(crt.anchoredPosition.y, 0);
    EXPECT_GT(crt.anchoredPosition.y, -300) << "moving back";
    engine.Step(60);
    EXPECT_NEAR(crt.anchoredPosition.y, 0, 0.5f);

    // A drag that starts on a button scrolls instead of clicking it.
    const Vector2 start{270, 1260 * 0.5f};
    // The view's top-left is (240, 1360) in canvas units, so the item's centre is at (540, 1260),
    // or (270, 630) on screen. The drag therefore begins on the button.
    engine->input().InjectPointer(Input::PointerPhase::Down, start);
    engine.Step();
    for (int i = 1; i <= 10; ++i) {
        // Each move adds 20 pixels, 200 in total, which is 400 canvas units.
        engine->input().InjectPointer(Input::PointerPhase::Move, start + Vector2{0, 20.0f * i});
        engine.Step();
    }
    EXPECT_TRUE(scroll.dragging());
    // The drag threshold is in pixels, so it is doubled into canvas units before being taken off
    // the distance. The tolerance is a little over one move of 40 units.
    EXPECT_NEAR(crt.anchoredPosition.y, 400 - 2 * UiSystem::kDragThreshold, 45) << "followed the pointer";
    engine->input().InjectPointer(Input::PointerPhase::Up, start + Vector2{0, 200});
    // Leaves time for any motion after the release to settle before the limits are checked.
    engine.Step(90);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll.dragging());
    const float y = crt.anchoredPosition.y;
    EXPECT_GT(y, 0);
    // The furthest scroll is the content's height less the view's: 2000 - 800 = 1200.
    EXPECT_LE(y, 2000 - 800 + 0.5f) << "stays within its bounds";

    // What is scrolled out of the viewport cannot be pressed.
    crt.anchoredPosition.y = 1000; // the item is now far above the view
    // The position was written directly, so the rectangles must be recomputed before the item's
    // centre is read from them.
    ui().LayOut(*canvas);
    EXPECT_FALSE(ui().Raycast({irt.rect().center().x * 0.5f, irt.rect().center().y * 0.5f}).button);
}

TEST_F(UiScene, TextMeasuresAndCanvasGroupFades)
{
    auto& label = Element("label", canvas->transform(), {540, 960}, {400, 200});
    auto& text = label.AddComponent<Text>();
    text.text = "A fairly long line that must wrap onto more lines";
    text.fontSize = 40;
    const Vector2 one = text.PreferredSize();
    // Given a width, the text wraps to it and grows in height; without one it is measured
    // unwrapped.
    const Vector2 wrapped = text.PreferredSize(400);
    EXPECT_GT(one.x, 400);
    EXPECT_LE(wrapped.x, 400);
    EXPECT_GT(wrapped.y, 2 * one.y);
    auto& group = label.AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    // The cast holds because the fixture installed this type of backend itself.
    auto& recorder = static_cast<NullRenderBackend&>(engine->Get<RenderSystem>().backend());
    recorder.SetRecording(true);
    label.AddComponent<Image>().color = Color(1, 1, 1, 0.5f);
    engine.Step();
    ASSERT_FALSE(recorder.draws().empty());
    // Image alpha 0.5 times group alpha 0.5 is 0.25, and 0.25 * 255 = 63.75 rounds to 64.
    EXPECT_EQ(recorder.draws().back().tint.a, 64) << "the group's alpha multiplies the image's";
}

TEST_F(UiScene, ABestFitTextShrinksToItsBoxButNotBelowItsSmallestSize)
{
    auto& text = Element("label", canvas->transform(), {540, 960}, {400, 100}).AddComponent<Text>();
    text.text = "A fairly long line that must wrap onto more lines";
    text.fontSize = 40;
    EXPECT_EQ(text.FittedFontSize({400, 100}), 40) << "only with bestFit";
    text.bestFit = true;
    text.minFontSize = 12;
    EXPECT_EQ(text.FittedFontSize({2000, 100}), 40) << "what fits keeps its size";
    const float fitted = text.FittedFontSize({400, 100});
    EXPECT_LT(fitted, 40);
    // Measures the text at another size by swapping fontSize in and putting the authored value
    // back, so the later checks still see 40.
    const auto needs = [&](float size) {
        const float authored = std::exchange(text.fontSize, size);
        const Vector2 need = text.PreferredSize(400);
        text.fontSize = authored;
        return need;
    };
    EXPECT_LE(needs(fitted).y, 100);
    // One size larger must overflow the box; without this check, any size that is merely small
    // enough would pass.
    EXPECT_GT(needs(fitted + 1).y, 100) << "the largest size that fits";
    EXPECT_EQ(text.FittedFontSize({400, 10}), 12) << "nothing fits: the smallest size";
}

} // namespace

namespace {

// A world-space canvas (a level number floating in the shaft) draws among the sprites by its
// sorting order, where its transform puts it, in world units.
TEST(WorldCanvas, DrawsInTheWorldPassAtItsTransform)
{
    TestEngine engine;
    auto backend = std::make_unique<NullRenderBackend>(540, 960);
    // Ownership moves into the render system below, so a plain pointer is kept for reading the
    // recorded draws.
    NullRenderBackend* null = backend.get();
    null->SetRecording(true);
    engine->Get<RenderSystem>().SetBackend(std::move(backend));
    auto& cam = CreateGameObject("Main Camera");
    // The view is 2 * 4.8 = 9.6 units high on 960 pixels, hence 100 pixels a unit.
    cam.AddComponent<Camera>().orthographicSize = 4.8f; // 100 pixels a unit
    auto& root = CreateGameObject("LevelNumber");
    root.transform().SetPosition({1, 2, 0});
    auto& rt = root.AddComponent<RectTransform>();
    rt.sizeDelta = {2, 1};
    auto& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.sortingOrder = 5;
    auto& panel = CreateGameObject("panel", &root.transform());
    panel.AddComponent<RectTransform>().StretchToParent();
    panel.AddComponent<Image>().color = Color(0, 1, 0, 1);
    auto& sprite = CreateGameObject("sprite");
    auto& sr = sprite.AddComponent<SpriteRenderer>();
    auto art = std::make_shared<Sprite>();
    // The sprite has a texture object, though one without image data, while the plain panel has
    // none. The null check below can therefore tell which was drawn first.
    art->texture = std::make_shared<Texture>(nullptr, 10, 10);
    art->rect = {0, 0, 10, 10};
    sr.sprite = SpriteRef(art);
    sr.sortingOrder = 9;
    engine.Step();
    // One draw is the panel and the other the sprite; the canvas object itself adds none.
    ASSERT_EQ(null->draws().size(), 2u);
    const auto& fill = null->draws()[0];
    EXPECT_EQ(fill.texture, nullptr) << "the canvas (order 5) draws under the sprite (order 9)";
    EXPECT_EQ(fill.tint.g, 255);
    EXPECT_FLOAT_EQ(fill.dest.corners[0].x, 270 + 100 * (1 - 1)); // 2 units wide, centred on x = 1
    EXPECT_FLOAT_EQ(fill.dest.corners[2].x, 270 + 100 * (1 + 1));
    // Screen y runs downwards. The canvas is 1 unit high and centred on y = 2, so its top is 2.5
    // units above the middle of the screen: 480 - 250 = 230.
    EXPECT_FLOAT_EQ(fill.dest.corners[0].y, 480 - 100 * 2.5f);
    // The point is the panel's centre, (270 + 100, 480 - 200), so a miss cannot be put down to
    // aim.
    EXPECT_FALSE(engine->Get<UiSystem>().Raycast({370, 280})) << "world canvases are not hit";
}

} // namespace

namespace {

// A front-end controller whose operations the scene binds to buttons by name.
struct Menu : ComponentOf<Menu>, UiEventReceiver {
    std::vector<std::string> calls;
    // Maps the method names used in scene data to operations. A handler either takes no argument
    // or receives the call's argument as a string.
    void UiEvents(UiEventTable& events) override
    {
        events("StoryModeButton", [this] { calls.push_back("story"); });
        events("ToggleTutorial", [this](const std::string& a) { calls.push_back("tutorial " + a); });
    }
};

TEST(ButtonBindings, AuthoredClicksCallNamedOperations)
{
    TestEngine engine;
    engine->Get<RenderSystem>().SetBackend(std::make_unique<NullRenderBackend>(540, 960));
    // Registration has to come before BuildScene, which looks up the component types by the names
    // in the document.
    RegisterUiComponents(engine->components());
    engine->components().Register<Menu>("Menu");
    // The button's calls reach the controller through its id, menu. The third names a method that
    // Menu does not provide, to show what an unanswered call does.
    const auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "Controller", "id": "menu", "components": [{"type": "Menu"}]},
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
            {"name": "Story", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 100]},
                {"type": "Image"},
                {"type": "Button", "onClickCalls": [
                    {"target": {"ref": "menu"}, "method": "StoryModeButton"},
                    {"target": {"ref": "menu"}, "method": "ToggleTutorial", "argument": "true"},
                    {"target": {"ref": "menu"}, "method": "Typo"}]}]}]}]})");
    SceneFile::BuildScene(doc, "bindings", *engine, engine.scene());
    engine.Step();
    // Capturing starts after the scene is built and stepped, so the message found below comes from
    // the click.
    testing_support::LogCapture log;
    engine->input().InjectPointer(Input::PointerPhase::Down, {270, 480}); // the button, centred
    engine.Step();
    engine->input().InjectPointer(Input::PointerPhase::Up, {270, 480});
    engine.Step();
    auto* menu = engine->world().FindObjectOfType<Menu>();
    ASSERT_TRUE(menu);
    // The calls run in the order they are authored, and the unanswered one adds nothing to the
    // list but a line in the log.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"story", "tutorial true"}));
    EXPECT_TRUE(log.Contains("[Button] nothing on \"Controller\" answers \"Typo\""));
}

} // namespace

TEST_F(UiScene, ScriptTapPressesTheNamedObjectAndStopsOnAMissingOrHiddenOne)
{
    int clicks = 0, hiddenClicks = 0;
    auto& menu = Element("Menu", canvas->transform(), {540, 960}, {1080, 1920});
    MakeButton("Play", menu.transform(), {200, 300}, &clicks);
    MakeButton("Hidden", menu.transform(), {800, 300}, &hiddenClicks).gameObject().SetActive(false);
    // The second argument names the script in error messages. The tap gives an object path from
    // the root, not a position.
    auto events = ParseInputScript("{\"frame\": 2, \"tap\": \"Canvas/Menu/Play\"}\n", "taps.script");
    engine->Get<ScriptedInput>().Load(events);
    engine.Step(3);
    EXPECT_EQ(clicks, 1) << "pressed on frame 2, released on frame 3";

    // The paths fail in different ways: an inactive object, a missing child, a missing root, and a
    // step below an object that has no such child.
    for (const char* path : {"Canvas/Menu/Hidden", "Canvas/Menu/Nowhere", "Elsewhere", "Canvas/Menu/Play/x"})
        EXPECT_FALSE(ui().FindTapTarget(path).error.empty()) << path;
    // The script is given the number of the coming frame, so the very next Step plays the tap.
    const std::uint64_t next = engine->time().frameCount() + 1;
    engine->Get<ScriptedInput>().Load(
        ParseInputScript("{\"frame\": " + std::to_string(next) + ", \"tap\": \"Canvas/Menu/Hidden\"}", "taps.script"));
    try {
        engine.Step();
        ADD_FAILURE() << "a hidden object was tapped";
    } catch (const LoadError& e) {
        // A tap that cannot land stops the run with the script's name, its line and the path,
        // instead of being skipped.
        EXPECT_NE(std::string(e.what()).find("taps.script:1: tap \"Canvas/Menu/Hidden\""), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(hiddenClicks, 0);
}
