#pragma once

#include "platform/render/TextRenderer.h"
#include "platform/ui/Graphic.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

NLOHMANN_JSON_SERIALIZE_ENUM(TextAlignment, {{TextAlignment::UpperLeft, "UpperLeft"},
                                             {TextAlignment::UpperCenter, "UpperCenter"},
                                             {TextAlignment::UpperRight, "UpperRight"},
                                             {TextAlignment::MiddleLeft, "MiddleLeft"},
                                             {TextAlignment::MiddleCenter, "MiddleCenter"},
                                             {TextAlignment::MiddleRight, "MiddleRight"},
                                             {TextAlignment::LowerLeft, "LowerLeft"},
                                             {TextAlignment::LowerCenter, "LowerCenter"},
                                             {TextAlignment::LowerRight, "LowerRight"}})

// A label: text in a font at a size in canvas units, aligned in the element's rectangle and
// wrapped to its width. With richText the <b>, <color=…> and <size=…> tags are markup. With
// bestFit a text too long for its rectangle is drawn smaller, down to minFontSize, so that a
// long translation stays inside the box it was laid out for.
//
// Labels let presses through unless raycastTarget is set: a score or a hint drawn over the play
// area must not swallow the taps that play the game (a button's own image catches its presses).
class Text : public ComponentOf<Text, Graphic> {
public:
    Text() { raycastTarget = false; }
    std::string text;
    std::string font = "DejaVuSans";
    float fontSize = 40;
    bool bold = false;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;
    bool bestFit = false;
    float minFontSize = 10;

    void DescribeFields(Fields& f) override;
    void DrawUi(const UiDrawContext& ctx, const Rect& rect) override;

    // The size the text needs in canvas units, wrapped to width when given (0: one line per '\n').
    Vector2 PreferredSize(float width = 0) const;
    // The size the text is drawn at in a box of that size: fontSize, or with bestFit the largest
    // whole size down to minFontSize at which it fits (minFontSize when none does).
    float FittedFontSize(Vector2 box) const;
    TextStyle style() const;

private:
    Vector2 MeasureAt(float size, float width) const;

    // The last fit worked out, so that an unchanged label is not measured again every frame.
    struct Fit {
        std::string text;
        Vector2 box{};
        float fontSize = 0, minFontSize = 0, size = 0;
    };
    mutable Fit lastFit_;
};

} // namespace engine
