/*
 * Builds a picture board once, when the scene loads: ninjas, accessories and effect lines go into
 * the world under this object, while names and title go onto a canvas drawn over them. CellAt
 * splits the main camera's view into a grid, and the world half and the label half are both placed
 * from the same Cell, which keeps them aligned. Start has to run first, because the other helpers
 * look the camera up again and parent their texts to labels_, which it creates.
 */
#include "economy/CosmeticGallery.h"

#include "economy/CosmeticCatalogue.h"
#include "economy/PlayerEffect.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/effects/LineRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"
#include "shared/BasicCosmetics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float LABEL_HEIGHT = 16;
constexpr float LABEL_FONT_SIZE = 11;
constexpr float TITLE_FONT_SIZE = 22;
// The ninja's sprite frame is 1.6 units; this much of a cell's height it may take.
constexpr float NINJA_SHARE_OF_CELL = 1.05f;

std::string ItemName(std::int32_t id)
{
    return LocalizationManager::instance().GetLocalizedValue("item_name_text_" + std::to_string(id));
}

// CellAt, Label and Title fetch the camera again through Camera::main(), so one made here must be
// findable that way; hence the tag. An orthographic size of 6 is half the view's height, so the
// fallback shows 12 units from top to bottom.
engine::Camera& MainCamera()
{
    if (engine::Camera* camera = engine::Camera::main())
        return *camera;
    auto& o = engine::CreateGameObject("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition({0, 0, -10});
    auto& camera = o.AddComponent<engine::Camera>();
    camera.orthographicSize = 6;
    return camera;
}

} // namespace

void CosmeticGallery::DescribeFields(engine::Fields& f)
{
    f("kind", kind);
    f("columns", columns);
    f("titleHeight", titleHeight);
}

void CosmeticGallery::Start()
{
    engine::Camera& camera = MainCamera();
    auto& canvasObject = engine::CreateGameObject("Labels", &transform());
    canvasObject.AddComponent<engine::RectTransform>();
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    // With the camera's own pixel size as the reference, one canvas unit equals one screen pixel.
    // Label and Title rely on this when they use pixel positions as anchored positions.
    scaler.referenceResolution = {float(camera.pixelWidth()), float(camera.pixelHeight())};
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = 10;
    labels_ = &canvasObject.transform();
    // Any kind other than "gear", a misspelt one included, builds the skins.
    if (kind == "gear")
        BuildGear();
    else
        BuildSkins();
}

// Gives the world-space cell of an item, filling rows from left to right and top to bottom. Both
// count and columns must be at least 1, as both are divisors. With 5 columns, 50 items, a camera
// of size 6 and 1080 pixels of height, the 56-pixel title takes 0.62 units, top is 5.38 and each
// of the 10 rows is 1.14 high; index 7 lands in column 2 of row 1.
CosmeticGallery::Cell CosmeticGallery::CellAt(int index, int count) const
{
    engine::Camera& camera = *engine::Camera::main();
    const float unitsPerPixel = 2.0f * camera.orthographicSize / float(camera.pixelHeight());
    const float viewHeight = 2.0f * camera.orthographicSize;
    const float viewWidth = viewHeight * camera.aspect();
    const float top = viewHeight / 2 - titleHeight * unitsPerPixel;
    // Rounds up so that a partly filled last row still gets its space: 51 items in 5 columns give
    // 55 / 5 = 11 rows.
    const int rows = (count + columns - 1) / columns;
    Cell cell;
    cell.width = viewWidth / float(columns);
    // top is measured from the middle of the view, so adding half the view's height gives the
    // whole distance from under the title to the bottom edge.
    cell.height = (top + viewHeight / 2) / float(rows);
    const engine::Vector3 eye = camera.transform().position();
    const int column = index % columns;
    const int row = index / columns;
    // The grid is worked out around the view's middle; adding the eye's position keeps it in view
    // when the camera is not at the origin.
    cell.centre = {eye.x - viewWidth / 2 + (float(column) + 0.5f) * cell.width,
                   eye.y + top - (float(row) + 0.5f) * cell.height, 0};
    return cell;
}

engine::GameObject& CosmeticGallery::Ninja(const Cell& cell, const std::string& skinName)
{
    auto& o = engine::CreateGameObject(skinName, &transform());
    // The smaller side decides, so the ninja keeps its proportions in wide and tall cells alike. A
    // cell 2 wide and 1.14 high gives 1.14 * 1.05 / 1.6 = 0.75.
    const float scale = std::min(cell.width, cell.height) * NINJA_SHARE_OF_CELL / 1.6f;
    // Raised by 8% of the cell's height, since the label takes up the bottom of the cell.
    o.transform().SetPosition({cell.centre.x, cell.centre.y + cell.height * 0.08f, 0});
    o.transform().SetLocalScale({scale, scale, 1});
    o.AddComponent<engine::SpriteRenderer>().sprite = engine::SpriteRef("Customization/Skins/" + skinName + "/idle_0");
    return o;
}

void CosmeticGallery::Label(const Cell& cell, const std::string& text)
{
    engine::Camera& camera = *engine::Camera::main();
    // The cell is in world units and the label in pixels, so the bottom edge is projected to the
    // screen before the text is placed.
    const engine::Vector3 bottom = camera.WorldToScreenPoint({cell.centre.x, cell.centre.y - cell.height / 2, 0});
    const float pixelsPerUnit = float(camera.pixelHeight()) / (2.0f * camera.orthographicSize);
    auto& o = engine::CreateGameObject(text, labels_);
    auto& rt = o.AddComponent<engine::RectTransform>();
    // Anchored to the canvas's lower left corner, where screen coordinates start, so the projected
    // point can be used directly.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = {bottom.x, bottom.y + LABEL_HEIGHT / 2 + 1};
    rt.sizeDelta = {cell.width * pixelsPerUnit - 2, LABEL_HEIGHT};
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = LABEL_FONT_SIZE;
    t.alignment = engine::TextAlignment::MiddleCenter;
    t.wrap = false;
    // Long names shrink to their cell rather than run into the neighbour's.
    const float width = t.PreferredSize().x;
    // Scales the font by the ratio of box to text: a name 137.5 wide in a 100-pixel box goes from
    // 11 to 8. It stops at 7 to stay readable, so a very long name can still be wider than its
    // cell.
    if (width > rt.sizeDelta.x)
        t.fontSize = std::max(7.0f, LABEL_FONT_SIZE * rt.sizeDelta.x / width);
}

void CosmeticGallery::Title(const std::string& text)
{
    engine::Camera& camera = *engine::Camera::main();
    auto& o = engine::CreateGameObject("Title", labels_);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    // Centred in the strip of titleHeight pixels that CellAt leaves out of the grid.
    rt.anchoredPosition = {camera.pixelWidth() / 2.0f, camera.pixelHeight() - titleHeight / 2};
    rt.sizeDelta = {float(camera.pixelWidth()), titleHeight};
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = TITLE_FONT_SIZE;
    t.bold = true;
    t.alignment = engine::TextAlignment::MiddleCenter;
}

// The full number of skins goes to CellAt for every item, which keeps all cells on one grid. With
// no skins the loop is skipped and only the title appears.
void CosmeticGallery::BuildSkins()
{
    const std::vector<std::int32_t> skins = CosmeticCatalogue::GetItemsOfType(CosmeticType::SKIN);
    Title("Skins (" + std::to_string(skins.size()) + ")");
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const CosmeticItem& skin = CosmeticCatalogue::GetItemFromId(skins[i]);
        const Cell cell = CellAt(int(i), int(skins.size()));
        Ninja(cell, skin.ResourceName);
        Label(cell, ItemName(skin.itemId));
    }
}

void CosmeticGallery::BuildGear()
{
    // Accessories go in first and effects after them, so one index runs through the whole grid and
    // comparing it with the accessory count tells the two kinds apart. The "no accessory" item has
    // nothing to show and gets no cell.
    std::vector<std::int32_t> gear;
    for (std::int32_t id : CosmeticCatalogue::GetItemsOfType(CosmeticType::ACCESSORY))
        if (id != BasicCosmetics::NO_ACCESSORY)
            gear.push_back(id);
    const std::size_t accessories = gear.size();
    for (std::int32_t id : CosmeticCatalogue::GetItemsOfType(CosmeticType::PLAYER_EFFECT))
        gear.push_back(id);
    Title("Accessories (" + std::to_string(accessories) + ") and effects (" +
          std::to_string(gear.size() - accessories) + ")");
    for (std::size_t i = 0; i < gear.size(); ++i) {
        const Cell cell = CellAt(int(i), int(gear.size()));
        if (i < accessories)
            AddAccessory(cell, gear[i]);
        else
            AddEffect(cell, gear[i]);
        Label(cell, ItemName(gear[i]));
    }
}

void CosmeticGallery::AddAccessory(const Cell& cell, std::int32_t id)
{
    // The accessory becomes a child of the ninja and so takes on its position and scale. If no
    // template loads, the cell still shows the bare ninja and its label.
    engine::GameObject& ninja = Ninja(cell, "quor");
    const std::string path = "Customization/Accessories/" + CosmeticCatalogue::GetItemFromId(id).ResourceName;
    if (engine::GameObject* prefab = engine().resources().LoadTemplate(path))
        engine::Instantiate(*prefab, ninja.transform());
}

void CosmeticGallery::AddEffect(const Cell& cell, std::int32_t id)
{
    engine::GameObject& ninja = Ninja(cell, "quor");
    // The downcast holds because BuildGear passes in only ids listed under PLAYER_EFFECT.
    const auto& effect = static_cast<const PlayerEffect&>(CosmeticCatalogue::GetItemFromId(id));
    if (engine::GameObject* prefab =
            engine().resources().LoadTemplate("Customization/PlayerEffects/" + effect.ResourceName))
        engine::Instantiate(*prefab, ninja.transform());
    // The launch line in the effect's colours, arcing up to the ninja as a launch would.
    auto& line = engine::CreateGameObject("Line", &transform()).AddComponent<engine::LineRenderer>();
    line.colorGradient = effect.LineGradient;
    line.startWidth = cell.width * 0.09f;
    line.endWidth = cell.width * 0.03f;
    line.sortingOrder = -3;
    const engine::Vector3 c = ninja.transform().position();
    for (int i = 0; i <= 8; ++i) {
        const float t = float(i) / 8.0f;
        // Nine points run from the lower left up to just left of the ninja's centre. The squared t
        // makes the path start flat and steepen: at t = 0 it is 0.42 of a cell height below the
        // centre, at 0.5 it is 0.315 below, and at 1 it is level.
        line.positions.push_back({c.x - cell.width * (0.45f - 0.4f * t), c.y - cell.height * 0.42f * (1 - t * t), 0});
    }
}
