/*
 * Draws and measures a text label, shrinking the font to suit its box when bestFit is on. The
 * drawing and measuring paths both start from style(), so they agree on font, spacing and markup,
 * and then override the size. DrawUi asks FittedFontSize for that size, which tries candidates
 * through MeasureAt and keeps its last answer in lastFit_.
 */
#include "platform/ui/Text.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/render/RenderColor.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Text::DescribeFields(Fields& f)
{
    Graphic::DescribeFields(f);
    f("text", text);
    f("font", font);
    f("fontSize", fontSize);
    f("bold", bold);
    f("alignment", alignment);
    f("richText", richText);
    f("wrap", wrap);
    f("lineSpacing", lineSpacing);
    f("bestFit", bestFit);
    f("minFontSize", minFontSize);
}

TextStyle Text::style() const
{
    TextStyle s;
    s.font = font;
    s.size = fontSize;
    s.bold = bold;
    s.rich = richText;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    return s;
}

void Text::DrawUi(const UiDrawContext& ctx, const Rect& rect)
{
    const Color c = drawColor(ctx.alpha);
    if (c.a <= 0 || text.empty())
        return;
    TextStyle s = style();
    if (bestFit)
        s.size = FittedFontSize({rect.width, rect.height});
    // The colour goes in opaque and its alpha is passed to Draw as a separate argument.
    s.color = ToSdlColor(c.WithAlpha(1));
    ctx.text.Draw(text, s, ctx.scale, ctx.ToPixels(rect), wrap, c.a, &ctx.target);
}

Vector2 Text::PreferredSize(float width) const { return MeasureAt(fontSize, width); }

Vector2 Text::MeasureAt(float size, float width) const
{
    // Measured at canvas scale 1: glyph metrics scale closely enough for layout.
    TextStyle s = style();
    s.size = size;
    const SDL_FPoint measured = engine().Get<RenderSystem>().text().Measure(text, s, 1.0f, width);
    return {measured.x, measured.y};
}

float Text::FittedFontSize(Vector2 box) const
{
    if (!bestFit || text.empty())
        return fontSize;
    const Fit& last = lastFit_;
    if (last.text == text && last.box == box && last.fontSize == fontSize && last.minFontSize == minFontSize)
        return last.size;
    const auto fits = [&](float size) {
        // Without wrapping the width is passed as 0, so the longest line has to fit the box by
        // itself.
        const Vector2 need = MeasureAt(size, wrap ? box.x : 0.0f);
        return need.x <= box.x && need.y <= box.y;
    };
    // Sizes are whole numbers: halve the range between the largest size known to fit and the
    // smallest known not to.
    float lo = std::floor(minFontSize), hi = std::floor(fontSize);
    float size = lo;
    if (fits(hi)) {
        size = hi;
    } else {
        // If 30 is the largest size that fits, a range of 10 to 40 tries 25, 32, 28, 30 and 31,
        // ending with lo at 30. The lower end is never tested, so it is used even when the text is
        // still too big.
        while (hi - lo > 1) {
            const float mid = std::floor((lo + hi) / 2);
            (fits(mid) ? lo : hi) = mid;
        }
        // Flooring can put lo below a fractional minimum: 10.5 becomes 10, and this restores 10.5.
        size = std::max(lo, minFontSize);
    }
    lastFit_ = {text, box, fontSize, minFontSize, size};
    return size;
}

} // namespace engine
