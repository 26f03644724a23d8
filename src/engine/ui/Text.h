#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace lf {

// Where the lines sit in the rectangle, row by row from the top.
enum class TypeTextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// A UTF-8 string drawn in the rectangle. The string is kept as written,
// rich-text tags such as <color=#9DFF7C>..</color> included; the renderer
// reads the tags when isRichText holds.
class Text : public Graphic {
public:
    LF_COMPONENT(Text)

    std::string text;
    int fontSize = 14;
    TypeTextAnchor alignment = TypeTextAnchor::UpperLeft;
    bool isRichText = true;
    float lineSpacing = 1;

    void VisitFields(FieldVisitor& v) override;
    void SetText(std::string value) { text = std::move(value); }

    // The text with its rich-text tags taken out (the characters shown).
    std::string PlainText() const;
};

}  // namespace lf
