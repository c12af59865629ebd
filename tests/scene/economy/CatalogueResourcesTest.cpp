/*
 * Checks that what the cosmetic catalogue names is really in the resource store: sprite sets,
 * previews, templates and sound folders. The tests walk the catalogue by item type and turn each
 * item's names into paths. Two helpers do the deeper checks: one collects the sprite names of an
 * atlas, the other loads a template and follows its sprites through all nested children. A new
 * item is therefore covered as soon as it is in the catalogue.
 */
#include "combat/CombatComponents.h"
#include "economy/CosmeticCatalogue.h"
#include "economy/RegisterEconomyComponents.h"
#include "economy/Skin.h"
#include "economy/SkinSounds.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderSetup.h"
#include "platform/ui/UiSetup.h"
#include "run/RunComponents.h"
#include "shared/BasicCosmetics.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

namespace {

struct CatalogueResources : ::testing::Test {
    CatalogueResources()
    {
        // Templates can be loaded only when the component types they use are registered, so each
        // group that a cosmetic or shuriken template may draw on is added here.
        auto& registry = engine->components();
        engine::RegisterRenderComponents(registry);
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterAnimComponents(registry);
        engine::RegisterUiComponents(registry);
        RegisterEconomyComponents(registry);
        RegisterRunComponents(registry);
        RegisterCombatComponents(registry); // the shurikens' own components
    }

    testing_support::TestEngine engine;
    engine::Resources& resources() { return engine->resources(); }

    std::vector<const Skin*> Skins()
    {
        std::vector<const Skin*> skins;
        // The cast is unchecked and relies on the catalogue returning nothing but skins for this
        // type.
        for (std::int32_t id : CosmeticCatalogue::GetItemsOfType(CosmeticType::SKIN))
            skins.push_back(static_cast<const Skin*>(&CosmeticCatalogue::GetItemFromId(id)));
        return skins;
    }

    std::set<std::string> SpriteNamesOfAtlas(const std::string& path)
    {
        std::set<std::string> names;
        // A missing atlas, or one without a sprite list, gives an empty set and no error here;
        // callers notice it when they compare the names.
        auto atlas = resources().LoadJson(path);
        if (!atlas || !atlas->contains("sprites"))
            return names;
        for (const auto& entry : (*atlas)["sprites"])
            names.insert(entry.at("name").get<std::string>());
        EXPECT_TRUE(resources().Exists(path, {".png"})) << path << " has no sheet";
        return names;
    }

    // The template loads, and every sprite it names is a picture in the store.
    void ExpectTemplateWithSprites(const std::string& path)
    {
        // The outer check turns an exception during loading into a failure with the path, and the
        // inner one catches a load that returns nothing.
        EXPECT_NO_THROW(EXPECT_TRUE(resources().LoadTemplate(path)) << path);
        auto doc = resources().LoadJson(path);
        ASSERT_TRUE(doc) << "no template " << path;
        int sprites = 0;
        // The walk calls itself for each child, so it needs a named std::function it can capture.
        // Absent components or children count as empty arrays, which ends the recursion.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& object) {
            for (const auto& c : object.value("components", nlohmann::json::array()))
                if (c.contains("sprite")) {
                    ++sprites;
                    EXPECT_TRUE(resources().Exists(c["sprite"].get<std::string>(), {".png"}))
                        << path << " names the missing sprite " << c["sprite"];
                }
            for (const auto& child : object.value("children", nlohmann::json::array()))
                walk(child);
        };
        walk(*doc);
        // A template without any sprite would pass the walk untested, so at least one is required.
        EXPECT_GT(sprites, 0) << path << " shows nothing";
    }
};

} // namespace

TEST_F(CatalogueResources, EverySkinHasASpriteSetWithTheDefaultSkinsSpriteNames)
{
    const auto& quor = CosmeticCatalogue::GetItemFromId(BasicCosmetics::DEFAULT_SKIN);
    const std::set<std::string> animated = SpriteNamesOfAtlas("Customization/Skins/" + quor.ResourceName);
    // One frame of each animation must be in the default set. Without this, a default atlas that
    // failed to load would give an empty set and match other skins that failed too.
    for (const char* name : {"idle_0", "aim_0", "fly_0", "cling_0", "hang_0", "land_0", "slash_0", "death_0"})
        EXPECT_TRUE(animated.count(name)) << name;
    for (const Skin* skin : Skins())
        EXPECT_EQ(SpriteNamesOfAtlas("Customization/Skins/" + skin->ResourceName), animated) << skin->ResourceName;
}

TEST_F(CatalogueResources, EveryItemHasAPreview)
{
    for (const CosmeticItem* item : CosmeticCatalogue::AllItems())
        EXPECT_TRUE(resources().Exists(item->PreviewName, {".png"})) << item->itemId << " " << item->PreviewName;
}

TEST_F(CatalogueResources, EveryAccessoryAndEffectHasATemplateThatShowsSomething)
{
    for (std::int32_t id : CosmeticCatalogue::GetItemsOfType(CosmeticType::ACCESSORY)) {
        const std::string& name = CosmeticCatalogue::GetItemFromId(id).ResourceName;
        // The entry for no accessory has no template to load, so it must have an empty resource
        // name and is then skipped.
        if (id == BasicCosmetics::NO_ACCESSORY) {
            EXPECT_TRUE(name.empty());
            continue;
        }
        ExpectTemplateWithSprites("Customization/Accessories/" + name);
    }
    for (std::int32_t id : CosmeticCatalogue::GetItemsOfType(CosmeticType::PLAYER_EFFECT)) {
        const std::string path = "Customization/PlayerEffects/" + CosmeticCatalogue::GetItemFromId(id).ResourceName;
        ExpectTemplateWithSprites(path);
        auto doc = resources().LoadJson(path);
        // Beyond having sprites, an effect template needs at least one child object, which holds
        // its boost effect.
        ASSERT_TRUE(doc && doc->contains("children") && !(*doc)["children"].empty()) << path << " has no boost effect";
    }
}

TEST_F(CatalogueResources, EveryShurikenTheSkinsNameHasATemplate)
{
    for (const Skin* skin : Skins())
        ExpectTemplateWithSprites(skin->ShurikenPath);
}

TEST_F(CatalogueResources, EverySoundFolderTheSkinsNameHoldsClips)
{
    // A set is used because several skins can share a folder; each folder is then checked just
    // once. Its path is the root, the kind of sound, a slash and the folder the skin uses for that
    // kind.
    std::set<std::string> folders;
    for (const Skin* skin : Skins())
        for (const char* kind : SkinSounds::KINDS)
            folders.insert(SkinSounds::SFX_ROOT + std::string(kind) + "/" + SkinSounds::FolderFor(*skin, kind));
    // One clip is not enough: each folder must hold two or more, counting both file types
    // together.
    for (const std::string& folder : folders)
        EXPECT_GE(resources().ListAll(folder, {".ogg", ".wav"}).size(), 2u) << folder;
}
