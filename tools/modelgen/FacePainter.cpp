#include "tools/modelgen/FacePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"

namespace lf::tools {

namespace {

constexpr float kPi = 3.14159265f;
const Vec3 kSkin{0.95f, 0.76f, 0.61f};
const Vec3 kSkinShade{0.88f, 0.64f, 0.5f};
const Vec3 kHair{0.23f, 0.15f, 0.1f};
const Vec3 kInk{0.16f, 0.1f, 0.08f};
const Vec3 kWhite{0.98f, 0.97f, 0.95f};
const Vec3 kMouth{0.45f, 0.12f, 0.12f};
const Vec3 kTongue{0.9f, 0.42f, 0.45f};
const Vec3 kCheek{0.96f, 0.55f, 0.5f};

float Segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

float Ellipse(Vec2 p, Vec2 c, Vec2 r) {
    const Vec2 q = (p - c) / r;
    return (glm::length(q) - 1) * std::min(r.x, r.y);
}

// The painter's canvas at one pixel: shapes are laid on, each covering by
// its signed distance (negative inside), softened over a pixel.
class Canvas {
public:
    Canvas(Vec2 p, float pixel) : p_(p), pixel_(pixel) {}
    void Fill(float distance, const Vec3& c) {
        const float cover = std::clamp(0.5f - distance / pixel_, 0.0f, 1.0f);
        color_ = glm::mix(color_, c, cover);
    }
    void Line(Vec2 a, Vec2 b, float width, const Vec3& c) { Fill(Segment(p_, a, b) - width * 0.5f, c); }
    Vec2 p() const { return p_; }
    Vec3 color_ = kSkin;

private:
    Vec2 p_;
    float pixel_;
};

// The hair line: a spiky fringe over the brow, lower over the temples, and
// down to the nape at the back; the ears stay clear.
float HairLine(float x) {
    const float ax = std::abs(x);
    const float fringe = 0.66f + 0.05f * std::cos(x * 9);
    const float side = glm::mix(fringe, 0.42f, glm::smoothstep(0.8f, 1.2f, ax));
    return glm::mix(side, -0.6f, glm::smoothstep(1.8f, 2.3f, ax));
}

void Hair(Canvas& c) {
    const Vec2 p = c.p();
    const float line = HairLine(p.x);
    c.Fill(line - p.y, kHair * (0.92f + 0.08f * std::sin(p.x * 37 + p.y * 11)));
}

void Nose(Canvas& c) {
    c.Fill(Ellipse(c.p(), {0.015f, -0.1f}, {0.06f, 0.045f}), kSkinShade);
    c.Fill(Ellipse(c.p(), {0, -0.085f}, {0.05f, 0.04f}), kSkin * 1.02f);
}

void Eye(Canvas& c, Vec2 at, Vec2 radii, Vec2 pupilOffset, float pupil) {
    c.Fill(Ellipse(c.p(), at, radii + Vec2(0.018f)), kInk);
    c.Fill(Ellipse(c.p(), at, radii), kWhite);
    c.Fill(Ellipse(c.p(), at + pupilOffset, Vec2(pupil)), kInk);
    c.Fill(Ellipse(c.p(), at + pupilOffset + Vec2(0.018f, 0.02f), Vec2(pupil * 0.3f)), kWhite);
}

void Angry(Canvas& c) {
    const Vec2 p = c.p();
    for (float s : {-1.0f, 1.0f}) {
        const Vec2 eye{s * 0.33f, 0.1f};
        Eye(c, eye, {0.1f, 0.075f}, {-s * 0.025f, -0.015f}, 0.045f);
        // The brow pulls the lid down over the inner corner.
        const Vec2 a{s * 0.15f, 0.16f}, b{s * 0.5f, 0.3f};
        Vec2 n = glm::normalize(Vec2(-(b - a).y, (b - a).x));
        if (n.y < 0) n = -n;
        const float above = glm::dot(p - a, n);
        c.Fill(std::max(-0.045f - above, Ellipse(p, eye, {0.14f, 0.11f})), kSkin);
        c.Line(a, b, 0.065f, kHair);
    }
    // A snarl: a frown with its upper teeth bared.
    const float curve = -0.37f - 1.4f * p.x * p.x;
    const float mouth = std::max(std::abs(p.x) - 0.19f, std::abs(p.y - curve) - 0.045f);
    c.Fill(mouth - 0.018f, kInk);
    c.Fill(mouth, kMouth);
    c.Fill(std::max(mouth, curve - p.y), kWhite);
}

void Fear(Canvas& c) {
    for (float s : {-1.0f, 1.0f}) {
        Eye(c, {s * 0.33f, 0.11f}, {0.115f, 0.105f}, {0, 0.0f}, 0.032f);
        c.Line({s * 0.18f, 0.35f}, {s * 0.48f, 0.28f}, 0.05f, kHair);
        c.Fill(Ellipse(c.p(), {s * 0.43f, -0.17f}, {0.08f, 0.045f}), kCheek);
    }
    c.Fill(Ellipse(c.p(), {0, -0.42f}, {0.095f, 0.12f}), kInk);
    c.Fill(Ellipse(c.p(), {0, -0.42f}, {0.075f, 0.1f}), kMouth);
    c.Fill(Ellipse(c.p(), {0, -0.48f}, {0.05f, 0.035f}), kTongue);
    // Beads of sweat by the brow.
    c.Fill(Ellipse(c.p(), {0.6f, 0.3f}, {0.025f, 0.04f}), Vec3(0.6f, 0.85f, 1.0f));
}

void Dead(Canvas& c) {
    for (float s : {-1.0f, 1.0f}) {
        const Vec2 e{s * 0.33f, 0.1f};
        c.Line(e + Vec2(-0.08f, -0.07f), e + Vec2(0.08f, 0.07f), 0.045f, kInk);
        c.Line(e + Vec2(-0.08f, 0.07f), e + Vec2(0.08f, -0.07f), 0.045f, kInk);
    }
    const Vec2 p = c.p();
    const float wave = -0.4f + 0.025f * std::sin(p.x * 28);
    c.Line({-0.17f, wave}, {0.17f, wave}, 0.0f, kInk);
    c.Fill(std::max(std::abs(p.x) - 0.17f, std::abs(p.y - wave) - 0.02f), kInk);
    c.Fill(Ellipse(p, {0.08f, -0.47f}, {0.055f, 0.07f}), kTongue);
    c.Line({0.08f, -0.44f}, {0.08f, -0.52f}, 0.008f, kMouth);
}

constexpr float kFaceScale = 1.45f;

void FaceFeatures(TypeExpression e, Canvas& c);

Vec3 PaintAt(TypeExpression e, Vec2 p, float pixel) {
    Canvas c(p, pixel);
    // Soft shading under the jaw and at the back, so the head does not read flat.
    c.color_ = glm::mix(kSkin, kSkinShade, std::clamp(-p.y - 0.5f, 0.0f, 1.0f));
    Hair(c);
    if (std::abs(p.x) > 1.4f) return c.color_;
    // The features are drawn on a face of unit size; the head shows them
    // this much larger, cartoon-big.
    Canvas face(p / kFaceScale, pixel / kFaceScale);
    face.color_ = c.color_;
    FaceFeatures(e, face);
    return face.color_;
}

void FaceFeatures(TypeExpression e, Canvas& c) {
    Nose(c);
    if (e == TypeExpression::Angry) Angry(c);
    if (e == TypeExpression::Fear) Fear(c);
    if (e == TypeExpression::Dead) Dead(c);
}

}  // namespace

std::vector<uint8_t> FacePainter::Paint(TypeExpression expression) {
    std::vector<uint8_t> px(static_cast<size_t>(kWidth * kHeight * 4), 255);
    const float pixel = 2 * kPi / kWidth;
    for (int y = 0; y < kHeight; ++y) {
        const float v = 1 - (static_cast<float>(y) + 0.5f) / kHeight;  // top row is the crown
        for (int x = 0; x < kWidth; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kWidth;
            const Vec2 p{(u - 0.5f) * 2 * kPi, (v - 0.5f) * kPi};  // longitude, latitude
            const Vec3 c = PaintAt(expression, p, pixel);
            uint8_t* o = &px[static_cast<size_t>((y * kWidth + x) * 4)];
            for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255 + 0.5f);
        }
    }
    return px;
}

}  // namespace lf::tools
