#pragma once

#include "platform/ui/LayoutGroup.h"

#include <nlohmann/json.hpp>

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
NLOHMANN_JSON_SERIALIZE_ENUM(GridConstraint, {{GridConstraint::Flexible, "Flexible"},
                                              {GridConstraint::FixedColumnCount, "FixedColumnCount"},
                                              {GridConstraint::FixedRowCount, "FixedRowCount"}})

// Children in cells of one size, filled row by row from the top-left; as many columns as fit
// (Flexible) or a fixed number of columns or rows. The block of cells is aligned by childAlignment.
class GridLayoutGroup : public ComponentOf<GridLayoutGroup, LayoutGroup> {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void DescribeFields(Fields& f) override;

    // Columns used for n children in a content box this wide.
    int ColumnsFor(int n, float boxWidth) const;

protected:
    Vector2 PreferredSize(const std::vector<RectTransform*>& children) const override;
    void Place(const std::vector<RectTransform*>& children, Vector2 box) override;

private:
    Vector2 BlockSize(int n, int columns) const;
};

} // namespace engine
