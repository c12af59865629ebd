/*
 * Holds the data of the cosmetic items as three tables and turns each row into an owned item
 * object. BuildCosmeticCatalogueRows walks skins, then accessories, then effects, and that order
 * together with the order inside each table is the order of the returned list. Each row's origin
 * supplies both the item's source and its default flag, and Preview joins a folder with a name.
 * Skins also pass through ApplySkinExtras, which is keyed by id and sets sounds and shurikens that
 * the table has no columns for.
 */
#include "economy/CosmeticCatalogueRows.h"

#include "economy/PlayerEffect.h"
#include "economy/Skin.h"

#include <initializer_list>
#include <string>

namespace {

using R = CosmeticRarity;
using T = PlayerTraits;

// The folders end in a slash because Preview joins the parts without adding one.
constexpr const char* SKIN_PREVIEWS = "Customization/Skins/Previews/";
constexpr const char* ACCESSORY_PREVIEWS = "Customization/Accessories/Previews/";
constexpr const char* EFFECT_PREVIEWS = "Customization/PlayerEffects/Previews/";

// Folds two facts into one column. STARTING marks a default item, which the builder passes as a
// flag; MISSIONS changes the item's source; SHOP does neither.
enum class Origin { SHOP, STARTING, MISSIONS };

CosmeticItemSource SourceOf(Origin o)
{
    return o == Origin::MISSIONS ? CosmeticItemSource::MISSIONS : CosmeticItemSource::DEFAULT;
}

struct SkinRow {
    std::int32_t id;
    const char* name;
    R rarity;
    Origin origin;
    // Zero or more traits: none for skin 108, four for 1003.
    std::vector<T> traits;
    const char* voice;
    // Last and defaulted so that rows can leave it out; set when the preview is not called after
    // the skin.
    const char* previewName = nullptr;
};

// Voice folders serve all three voice kinds (jump, double jump, death).
const std::vector<SkinRow>& SkinRows()
{
    // Row order matters and does not follow the ids: 103 stands before 102. It fixes the display
    // order and the index a random draw lands on, so moving a row changes which item a given
    // random value picks. An id must be unique across the three tables, because the catalogue's id
    // lookup keeps the first row it meets.
    static const std::vector<SkinRow> rows = {
        {100, "quor", R::HERO, Origin::STARTING, {}, "Default"},
        {101, "kunoichi", R::HERO, Origin::STARTING, {}, "Hannya"},
        {103, "kitsune", R::HERO, Origin::SHOP, {T::LIGHT}, "Default"},
        {102, "foxedo", R::HERO, Origin::SHOP, {T::LUCKY}, "Foxedo"},
        {104, "desert", R::HERO, Origin::SHOP, {T::SLOWMO}, "Default"},
        {106, "agent", R::HERO, Origin::SHOP, {T::SLOWMO}, "Agent"},
        {107, "fat_ninja", R::HERO, Origin::SHOP, {T::SLOW, T::HEAVY, T::STRONG}, "Fat_Ninja"},
        {121, "ronin", R::HERO, Origin::SHOP, {T::LIGHT}, "Default"},
        {108, "cardboard", R::HERO, Origin::SHOP, {}, "Cardboard"},
        {119, "wukong", R::HERO, Origin::SHOP, {T::SLOWMO, T::FAST}, "Wukong"},
        {120, "reaper", R::HERO, Origin::SHOP, {T::FAST}, "Reaper"},
        {1000, "spooky", R::HERO, Origin::SHOP, {}, "Cardboard"},
        {105, "midnight", R::MYTHICAL, Origin::SHOP, {T::FAST}, "Default"},
        {113, "sand_red", R::MYTHICAL, Origin::SHOP, {T::SLOWMO}, "Default"},
        {109, "hannya_red", R::MYTHICAL, Origin::SHOP, {T::FAST}, "Hannya"},
        {110, "hannya_night", R::MYTHICAL, Origin::SHOP, {T::FAST}, "Hannya"},
        {112, "oni_red", R::MYTHICAL, Origin::SHOP, {T::STRONG}, "Default"},
        {111, "oni_gold", R::MYTHICAL, Origin::SHOP, {T::STRONG}, "Default"},
        {134, "murasame", R::MYTHICAL, Origin::SHOP, {T::LIGHT}, "Default"},
        {136, "ginger", R::MYTHICAL, Origin::SHOP, {T::WARMONGER}, "Hannya"},
        {137, "neko", R::MYTHICAL, Origin::SHOP, {T::LIGHT}, "Hannya"},
        {114, "owl", R::MYTHICAL, Origin::SHOP, {T::LIGHT, T::SLOWMO}, "Owl"},
        {122, "panther", R::MYTHICAL, Origin::SHOP, {T::FAST, T::STRONG}, "Panther"},
        {123, "snow_leopard", R::MYTHICAL, Origin::SHOP, {T::FAST, T::LIGHT}, "Panther"},
        {1001, "witch", R::MYTHICAL, Origin::SHOP, {T::LIGHT, T::FAST}, "Hannya"},
        {135, "slasher", R::MYTHICAL, Origin::SHOP, {T::STRONG}, "Horror"},
        {138, "tortu_orange", R::MYTHICAL, Origin::SHOP, {T::SLOW, T::LIGHT}, "Tortu_Orange"},
        {139, "tortu_purple", R::MYTHICAL, Origin::SHOP, {T::SLOW, T::STRONG}, "Tortu_Purple"},
        {140, "tortu_red", R::LEGENDARY, Origin::SHOP, {T::LIGHT, T::STRONG}, "Tortu_Red"},
        {141, "tortu_blue", R::LEGENDARY, Origin::SHOP, {T::SLOW, T::LIGHT, T::STRONG}, "Tortu_Blue"},
        {115, "karasu", R::LEGENDARY, Origin::SHOP, {T::LIGHT, T::LUCKY}, "Crow"},
        {116, "sherwood", R::LEGENDARY, Origin::SHOP, {T::FAST, T::LUCKY}, "Sherwood"},
        {117, "master_quor", R::LEGENDARY, Origin::SHOP, {T::STRONG, T::SLOWMO}, "Master_Quor"},
        {118, "cyber_ninja", R::LEGENDARY, Origin::SHOP, {T::FAST, T::LIGHT, T::STRONG}, "Cyborg", "quorbot"},
        {128, "kabuki", R::LEGENDARY, Origin::SHOP, {T::SLOW, T::SLOWMO}, "Kabuki"},
        {129, "geisha", R::LEGENDARY, Origin::SHOP, {T::LIGHT, T::SLOWMO}, "Geisha"},
        {1002, "skeleton", R::LEGENDARY, Origin::SHOP, {T::STRONG, T::SLOWMO}, "Panther"},
        {146, "pirate", R::LEGENDARY, Origin::SHOP, {T::STRONG, T::GOLDDIGGER}, "Pirate"},
        {125, "warlock", R::ETHEREAL, Origin::SHOP, {T::HEAVY, T::STRONG}, "Warlock_Magus"},
        {126, "magus", R::ETHEREAL, Origin::SHOP, {T::HEAVY, T::STRONG}, "Warlock_Magus"},
        {124, "tophat", R::ETHEREAL, Origin::SHOP, {T::FAST, T::SLOWMO, T::LUCKY}, "Magician"},
        {147, "pixel", R::ETHEREAL, Origin::SHOP, {T::SLOWMO, T::LUCKY}, "Pixel"},
        {127, "count", R::ETHEREAL, Origin::SHOP, {T::STRONG, T::LIGHT}, "Count"},
        {1003, "clown", R::ETHEREAL, Origin::SHOP, {T::SLOW, T::SLOWMO, T::STRONG, T::LUCKY}, "Reaper"},
        {130, "liondancer", R::ETHEREAL, Origin::SHOP, {T::FAST, T::STRONG, T::SLOWMO}, "Liondancer"},
        {131, "haruto", R::ETHEREAL, Origin::SHOP, {T::FAST, T::LIGHT, T::LUCKY}, "Haruto"},
        {132, "chiena", R::ETHEREAL, Origin::SHOP, {T::GOLDDIGGER, T::HEAVY, T::SLOWMO}, "Chiena"},
        {133, "supremo", R::ETHEREAL, Origin::SHOP, {T::WARMONGER, T::HEAVY, T::STRONG}, "Supremo"},
        {1004, "dragon_soul", R::TRANSCENDENT, Origin::SHOP, {T::STRONG, T::SLOWMO, T::EXTRA_LIFE}, "Dragon_Soul"},
        {1007, "unbound", R::TRANSCENDENT, Origin::MISSIONS, {T::STRONG, T::SLOWMO, T::EXTRA_LIFE}, "Unbound"},
    };
    return rows;
}

// The skins that bring their own sounds or shurikens; everything not set here keeps its default.
void ApplySkinExtras(Skin& s)
{
    // Points five effect-sound paths at one folder; the voice paths are separate and stay as the
    // row set them.
    auto magicFive = [&s](const char* folder) {
        s.JumpSFXPath = s.DoubleJumpSFXPath = s.AttackSFXPath = s.LandSFXPath = s.ShurikenThrowSFXPath = folder;
    };
    // Tied to the ids in SkinRows: a skin given a new id there falls to the default case and loses
    // its extras without an error.
    switch (s.itemId) {
    // 114 falls through to 115: both use the folder for the two jump sounds and keep the default
    // attack, landing and throw sounds.
    case 114:
    case 115: s.JumpSFXPath = s.DoubleJumpSFXPath = "Bird"; break;
    case 118: s.JumpSFXPath = s.DoubleJumpSFXPath = s.AttackSFXPath = "Cyborg"; break;
    case 146:
        s.ShurikenThrowSFXPath = "Pirate";
        s.ShurikenPath = "Projectiles/Shuriken_Pirate";
        break;
    // Just the projectile changes; the fire strategy and the sounds stay at their defaults.
    case 132: s.ShurikenPath = "Projectiles/Shuriken_Cash"; break;
    case 133:
        s.ShurikenThrowSFXPath = "Supremo";
        s.ShurikenPath = "Projectiles/Shuriken_Nuke";
        s.ShurikenStrategy = ShurikenFireStrategy::FIRE_3UP;
        break;
    case 147:
        magicFive("Pixel");
        s.ShurikenPath = "Projectiles/Shuriken_Pixel";
        s.ShurikenStrategy = ShurikenFireStrategy::FIRE_8;
        break;
    // These four share sounds and fire strategy and differ in the projectile. For 1004 the first
    // two tests below fail and the third gives "Projectiles/Shuriken_Dragon".
    case 125:
    case 126:
    case 1004:
    case 1007:
        magicFive("Warlock_Magus");
        // The last arm has no test of its own: it serves 1007 because the labels above admit
        // nothing else. A further label would need its own arm, or it would throw the Unbound
        // shuriken.
        s.ShurikenPath = s.itemId == 125    ? "Projectiles/Shuriken_Warlock"
                         : s.itemId == 126  ? "Projectiles/Shuriken_Magus"
                         : s.itemId == 1004 ? "Projectiles/Shuriken_Dragon"
                                            : "Projectiles/Shuriken_Unbound";
        s.ShurikenStrategy = ShurikenFireStrategy::FIRE_8;
        break;
    default: break;
    }
}

struct AccessoryRow {
    std::int32_t id;
    const char* name;
    R rarity;
    Origin origin;
    const char* previewName = nullptr;
};

const std::vector<AccessoryRow>& AccessoryRows()
{
    // Names need not be unique across tables: "dragon_tail" is accessory 1005 here and effect 325
    // below. The id tells them apart, and the preview folders keep their pictures separate.
    static const std::vector<AccessoryRow> rows = {
        {200, "", R::HERO, Origin::STARTING, "no_scarf"},
        {201, "red_scarf", R::HERO, Origin::SHOP},
        {202, "blue_scarf", R::HERO, Origin::SHOP},
        {203, "black_scarf", R::HERO, Origin::SHOP},
        {204, "worn_cloak", R::HERO, Origin::SHOP},
        {205, "worn_redcloak", R::HERO, Origin::SHOP},
        {206, "worn_bluecloak", R::HERO, Origin::SHOP},
        {207, "electric_gold", R::HERO, Origin::SHOP, "elecgold_scarf"},
        {208, "electric_blue", R::HERO, Origin::SHOP, "elecblue_scarf"},
        {209, "blue_cloak", R::HERO, Origin::SHOP},
        {210, "black_cloak", R::HERO, Origin::SHOP},
        {211, "red_cloak", R::HERO, Origin::SHOP},
        {212, "shadow_cloak", R::HERO, Origin::SHOP},
        {213, "flags", R::MYTHICAL, Origin::SHOP},
        {214, "banner_quor", R::MYTHICAL, Origin::SHOP, "quor_banner"},
        {215, "black_wings", R::MYTHICAL, Origin::SHOP},
        {216, "red_wings", R::LEGENDARY, Origin::SHOP},
        {217, "white_wings", R::LEGENDARY, Origin::SHOP},
        {218, "magus_magic_circle", R::ETHEREAL, Origin::SHOP, "magus_circle"},
        {219, "warlock_magic_circle", R::ETHEREAL, Origin::SHOP, "warlock_circle"},
        {1005, "dragon_tail", R::TRANSCENDENT, Origin::SHOP},
        {1008, "chains", R::TRANSCENDENT, Origin::MISSIONS},
    };
    return rows;
}

struct EffectRow {
    std::int32_t id;
    const char* name;
    R rarity;
    Origin origin;
    float r, g, b;
    // Opacity at the far end of the trail: 0.15 leaves it faintly visible, as in rows 300 to 302;
    // 0.0 fades it out completely.
    float endAlpha;
    const char* previewName = nullptr;
};

const std::vector<EffectRow>& EffectRows()
{
    static const std::vector<EffectRow> rows = {
        {300, "default", R::HERO, Origin::STARTING, 0.15f, 0.9f, 1.0f, 0.15f},
        {301, "blue_streak", R::HERO, Origin::SHOP, 0.0f, 0.5f, 1.0f, 0.15f},
        {302, "green_streak", R::HERO, Origin::SHOP, 0.2f, 1.0f, 0.2f, 0.15f},
        {303, "red_streak", R::HERO, Origin::SHOP, 1.0f, 0.0f, 0.0f, 0.0f},
        {304, "white_streak", R::HERO, Origin::SHOP, 1.0f, 1.0f, 1.0f, 0.0f},
        {305, "gold_streak", R::HERO, Origin::SHOP, 1.0f, 1.0f, 0.0f, 0.0f},
        {306, "regular_flames", R::HERO, Origin::SHOP, 1.0f, 1.0f, 0.0f, 0.0f, "flames"},
        {307, "blue_flames", R::HERO, Origin::SHOP, 0.0f, 0.5f, 1.0f, 0.0f},
        {308, "green_flames", R::HERO, Origin::SHOP, 0.0f, 1.0f, 0.2f, 0.0f},
        {309, "smoke", R::HERO, Origin::SHOP, 0.8f, 0.8f, 0.8f, 0.0f},
        {322, "cherry_blossom", R::HERO, Origin::SHOP, 1.0f, 0.0f, 0.4f, 0.0f},
        {323, "kabuki", R::HERO, Origin::SHOP, 1.0f, 0.5f, 0.0f, 0.0f},
        {310, "electric_blue", R::MYTHICAL, Origin::SHOP, 0.0f, 0.3f, 0.8f, 0.0f},
        {311, "electric_green", R::MYTHICAL, Origin::SHOP, 0.0f, 0.8f, 0.2f, 0.0f},
        {312, "white_wind", R::MYTHICAL, Origin::SHOP, 1.0f, 1.0f, 1.0f, 0.0f},
        {313, "radioactive", R::MYTHICAL, Origin::SHOP, 0.0f, 0.8f, 0.2f, 0.0f},
        {314, "orbs", R::MYTHICAL, Origin::SHOP, 0.0f, 0.8f, 0.2f, 0.0f},
        {325, "dragon_tail", R::MYTHICAL, Origin::SHOP, 1.0f, 0.75f, 0.2f, 0.0f},
        {328, "thrift", R::MYTHICAL, Origin::SHOP, 0.25f, 1.0f, 0.25f, 0.0f},
        {329, "keipop", R::MYTHICAL, Origin::SHOP, 0.2f, 0.2f, 0.2f, 0.0f},
        {315, "darkness", R::LEGENDARY, Origin::SHOP, 1.0f, 0.0f, 1.0f, 0.0f, "dark_vortex"},
        {316, "diamond", R::LEGENDARY, Origin::SHOP, 0.0f, 0.8f, 0.2f, 0.0f},
        {317, "black_plague", R::LEGENDARY, Origin::SHOP, 0.0f, 0.8f, 0.2f, 0.0f, "plague"},
        {318, "magus_magic", R::LEGENDARY, Origin::SHOP, 0.0f, 0.8f, 0.2f, 0.0f},
        {321, "warlock_magic", R::LEGENDARY, Origin::SHOP, 1.0f, 0.1f, 1.0f, 0.0f},
        {324, "fireworks", R::LEGENDARY, Origin::SHOP, 1.0f, 1.0f, 1.0f, 0.0f},
        {319, "bats", R::ETHEREAL, Origin::SHOP, 0.0f, 0.8f, 0.2f, 0.0f},
        {320, "doves", R::ETHEREAL, Origin::SHOP, 0.0f, 0.8f, 0.2f, 0.0f},
        {1006, "dragon_aspect", R::TRANSCENDENT, Origin::SHOP, 0.2f, 1.0f, 0.5f, 0.0f},
        {1009, "chaos", R::TRANSCENDENT, Origin::MISSIONS, 0.8f, 0.2f, 0.2f, 0.0f},
    };
    return rows;
}

std::string Preview(const char* folder, const char* name, const char* previewName)
{
    // A preview name replaces the item name in the path but not in the item itself: skin 118 keeps
    // the name cyber_ninja and gets "Customization/Skins/Previews/quorbot".
    return std::string(folder) + (previewName ? previewName : name);
}

// One colour along the whole trail, fading from opaque to the row's end alpha.
engine::Gradient TrailGradient(const EffectRow& row)
{
    return engine::Gradient::Fade(engine::Color(row.r, row.g, row.b), 1.0f, row.endAlpha);
}

} // namespace

// Each call builds fresh objects that the caller owns; the row tables are static and are just
// read.
std::vector<std::unique_ptr<CosmeticItem>> BuildCosmeticCatalogueRows()
{
    std::vector<std::unique_ptr<CosmeticItem>> rows;
    rows.reserve(SkinRows().size() + AccessoryRows().size() + EffectRows().size());
    for (const SkinRow& r : SkinRows()) {
        // The default flag is taken from the origin itself, since SourceOf gives STARTING and SHOP
        // the same source; the catalogue uses the flag to leave starting items out of its draws.
        auto skin = std::make_unique<Skin>(r.id, r.rarity, SourceOf(r.origin), r.origin == Origin::STARTING,
                                           Preview(SKIN_PREVIEWS, r.name, r.previewName), r.name, r.traits);
        skin->JumpVOPath = skin->DoubleJumpVOPath = skin->DeathVOPath = r.voice;
        // Needs the constructed skin, because it switches on itemId. It writes no voice path, so
        // it cannot undo the line above.
        ApplySkinExtras(*skin);
        // The pointer becomes one to CosmeticItem, and the list will delete the skin through it,
        // which requires a virtual destructor in that base class.
        rows.push_back(std::move(skin));
    }
    for (const AccessoryRow& r : AccessoryRows()) {
        // Accessories have no class of their own, so the type is passed here; Skin and
        // PlayerEffect are built without that argument.
        rows.push_back(std::make_unique<CosmeticItem>(r.id, CosmeticType::ACCESSORY, r.rarity, SourceOf(r.origin),
                                                      r.origin == Origin::STARTING,
                                                      Preview(ACCESSORY_PREVIEWS, r.name, r.previewName), r.name));
    }
    // Runs last, so effects end the catalogue even where their ids, such as 300, are lower than
    // skin ids like 1000.
    for (const EffectRow& r : EffectRows()) {
        rows.push_back(std::make_unique<PlayerEffect>(r.id, r.rarity, SourceOf(r.origin), r.origin == Origin::STARTING,
                                                      Preview(EFFECT_PREVIEWS, r.name, r.previewName), r.name,
                                                      TrailGradient(r)));
    }
    return rows;
}
