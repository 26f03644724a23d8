#pragma once
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"

namespace lf {

// Blend mixes neighbouring keys linearly; Fixed holds each key's value over
// the stretch that ends at it.
enum class TypeGradientMode { Blend = 0, Fixed = 1 };

struct GradientColorKey {
    Vec4 color{1, 1, 1, 1};  // alpha is ignored: alpha keys carry it
    float time = 0;          // 0..1
    void VisitFields(FieldVisitor& v);
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;  // 0..1
    void VisitFields(FieldVisitor& v);
};

// A colour over 0..1 from separate colour and alpha keys. With no keys of a
// kind it reads white, opaque. Content form:
// {"colorKeys": [{"color": "#RRGGBB", "time": 0}, ...],
//  "alphaKeys": [{"alpha": 1, "time": 0}, ...], "mode": 0 blend | 1 fixed}.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // A blend from one colour (alpha included) to another.
    static Gradient Between(const Vec4& from, const Vec4& to);

    Vec4 Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    TypeGradientMode mode = TypeGradientMode::Blend;

    void VisitFields(FieldVisitor& v);

private:
    Vec3 EvaluateColor(float time) const;
    float EvaluateAlpha(float time) const;
    void SortKeys();

    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace lf
