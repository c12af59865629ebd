#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// A showcase scene of the cosmetics: kind "skins" stands every skin side by side with its name;
// kind "gear" shows every accessory and player effect on the default ninja. Built when the scene
// loads, laid out to fill the main camera's view.
class CosmeticGallery : public engine::ComponentOf<CosmeticGallery> {
public:
    std::string kind = "skins";
    int columns = 5;
    // Screen pixels kept free at the top for the title.
    float titleHeight = 56;

    void DescribeFields(engine::Fields& f) override;
    // When the scene loads: builds the gallery.
    void Start() override;

private:
    struct Cell {
        engine::Vector3 centre;
        float width = 0;
        float height = 0;
    };
    Cell CellAt(int index, int count) const;
    engine::GameObject& Ninja(const Cell& cell, const std::string& skinName);
    void Label(const Cell& cell, const std::string& text);
    void Title(const std::string& text);
    void BuildSkins();
    void BuildGear();
    void AddAccessory(const Cell& cell, std::int32_t id);
    void AddEffect(const Cell& cell, std::int32_t id);

    engine::Transform* labels_ = nullptr;
};
