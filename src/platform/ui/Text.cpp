#include "platform/ui/Text.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/render/RenderColor.h"
#include "platform/render/RenderSystem.h"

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
    s.color = ToSdlColor(c.WithAlpha(1));
    ctx.text.Draw(text, s, ctx.scale, ctx.ToPixels(rect), wrap, c.a, &ctx.target);
}

Vector2 Text::PreferredSize(float width) const
{
    // Measured at canvas scale 1: glyph metrics scale closely enough for layout.
    const SDL_FPoint size = engine().Get<RenderSystem>().text().Measure(text, style(), 1.0f, width);
    return {size.x, size.y};
}

} // namespace engine
