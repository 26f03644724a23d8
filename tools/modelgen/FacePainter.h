#pragma once
#include <cstdint>
#include <vector>

namespace lf::tools {

enum class TypeExpression { Angry, Fear, Dead };

// Paints the head's image for one expression: skin, hair, brows, eyes and
// mouth, laid out by longitude (across) and latitude (up) so that the
// round head's mapping puts the face on its front. Shapes are measured in
// radians of the head and antialiased.
class FacePainter {
public:
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 256;
    // RGBA8, top row first.
    static std::vector<uint8_t> Paint(TypeExpression expression);
};

}  // namespace lf::tools
