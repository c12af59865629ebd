/*
 * Lays children out in equal cells. PreferredSize and Place both get the column count from
 * ColumnsFor and the outer size from BlockSize, so fitting and placing follow the same arithmetic.
 * Both helpers work without padding; PreferredSize adds it to its result, and SetChild adds it to
 * positions.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/Fields.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GridLayoutGroup::DescribeFields(Fields& f)
{
    LayoutGroup::DescribeFields(f);
    f("cellSize", cellSize);
    f("spacing", spacing);
    f("constraint", constraint);
    f("constraintCount", constraintCount);
}

int GridLayoutGroup::ColumnsFor(int n, float boxWidth) const
{
    // At least 1, since it is a divisor below.
    const int count = std::max(1, constraintCount);
    switch (constraint) {
    case GridConstraint::FixedColumnCount: return count;
    // Rounds up: 7 children in 3 rows need 3 columns.
    case GridConstraint::FixedRowCount: return std::max(1, (n + count - 1) / count);
    // The added spacing makes up for the gap the last column lacks: width 320, cells of 100 and
    // gaps of 10 give 330 / 110, three columns. The small term keeps an exact fit from rounding
    // down to two.
    default: return std::max(1, int(std::floor((boxWidth + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    }
}

Vector2 GridLayoutGroup::BlockSize(int n, int columns) const
{
    // A part-filled single row is only as wide as its children, so two children in a three-column
    // grid are aligned as two.
    const int cols = std::min(columns, std::max(1, n));
    const int rows = (n + columns - 1) / columns;
    return {cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

Vector2 GridLayoutGroup::PreferredSize(const std::vector<RectTransform*>& children) const
{
    const int n = int(children.size());
    // A flexible grid keeps its width and grows downwards.
    const float width =
        transform().gameObject().GetComponent<RectTransform>()
            ? transform().gameObject().GetComponent<RectTransform>()->sizeDelta.x - padding.left - padding.right
            : cellSize.x;
    const Vector2 block = BlockSize(n, ColumnsFor(n, width));
    return {block.x + padding.left + padding.right, block.y + padding.top + padding.bottom};
}

void GridLayoutGroup::Place(const std::vector<RectTransform*>& children, Vector2 box)
{
    const int n = int(children.size());
    if (n == 0)
        return;
    const int columns = ColumnsFor(n, box.x);
    const Vector2 block = BlockSize(n, columns);
    const float x0 = (box.x - block.x) * HorizontalFraction(childAlignment);
    const float y0 = (box.y - block.y) * VerticalFraction(childAlignment);
    for (int i = 0; i < n; ++i) {
        const int col = i % columns, row = i / columns;
        SetChild(*children[i], {x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y)}, cellSize);
    }
}

} // namespace engine
