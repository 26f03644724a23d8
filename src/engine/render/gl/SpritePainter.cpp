/*
 * Turns a shape name into a square picture by running a painter, a function that stacks fills on a
 * canvas from the back layer to the front. A fill gets a distance function, negative inside the
 * shape, and a colour or a function giving one per point. Among distances, std::min joins two
 * shapes, std::max keeps their overlap, and abs(d) - w makes a band of half-width w along an
 * outline. The name table is built on first use and shared by the listing, the name check and the
 * painting. A character after the glyph prefix bypasses the table and is drawn from a font.
 */
#include "engine/render/gl/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/render/gl/Font.h"
#include "engine/render/gl/MedalPainters.h"
#include "engine/render/gl/PaintCanvas.h"
#include "engine/render/gl/SignedDistance.h"
#include "engine/core/Utf8.h"

namespace lf {

namespace {

using Sd = SignedDistance;
constexpr Vec4 kWhite{1, 1, 1, 1};

using Canvas = PaintCanvas;

using Painter = std::function<void(Canvas&)>;

// Unpacks 0xRRGGBB by shifting each byte down and dividing by 255: 0xE0A21E gives 224, 162 and 30,
// so about 0.88, 0.64 and 0.12. Alpha is passed apart and defaults to opaque.
Vec4 Hex(unsigned rgb, float a = 1) {
    return Vec4(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a);
}

void PaintCoin(Canvas& c) {
    c.Fill([](Vec2 p) { return Sd::Circle(p, 0.94f); }, Hex(0xA86E12));
    // The blend runs along the diagonal: at (-0.5, 0.5) the factor is 0.5 - 0.5 * 1 = 0, the light
    // gold, and at (0.5, -0.5) it is 1, the dark gold. The disc is 0.12 smaller than the one
    // beneath, which leaves that much of the brown showing as a rim.
    c.Fill([](Vec2 p) { return Sd::Circle(p, 0.82f); },
           [](Vec2 p) { return glm::mix(Hex(0xFFE27A), Hex(0xE0A21E), std::clamp(0.5f - 0.5f * (p.y - p.x), 0.f, 1.f)); });
    // The band is centred on radius 0.66 and reaches from 0.625 to 0.695, clear of the star, whose
    // points end at 0.42.
    c.Fill([](Vec2 p) { return std::abs(Sd::Circle(p, 0.66f)) - 0.035f; }, Hex(0xC58A1A));
    c.Fill([](Vec2 p) { return Sd::Star(p, 0.42f, 0.18f, 5); }, Hex(0xC58A1A));
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(-0.38f, 0.42f), 0.14f); }, Hex(0xFFFFFF, 0.55f));
}

void PaintGem(Canvas& c) {
    const std::vector<Vec2> outline{{-0.85f, 0.3f}, {-0.45f, 0.8f}, {0.45f, 0.8f}, {0.85f, 0.3f}, {0.0f, -0.9f}};
    c.Fill([outline](Vec2 p) { return Sd::Polygon(p, outline); }, Hex(0x1E9BD7));
    // The crown reuses the outline's four upper corners, so the two edges coincide and the darker
    // blue stays visible just below y = 0.3. The facet then runs from the crown's lower edge to
    // the same bottom point.
    const std::vector<Vec2> crown{{-0.85f, 0.3f}, {-0.45f, 0.8f}, {0.45f, 0.8f}, {0.85f, 0.3f}};
    c.Fill([crown](Vec2 p) { return Sd::Polygon(p, crown); }, Hex(0x7FDBFF));
    const std::vector<Vec2> facet{{-0.3f, 0.3f}, {0.3f, 0.3f}, {0.0f, -0.9f}};
    c.Fill([facet](Vec2 p) { return Sd::Polygon(p, facet); }, Hex(0x48C2F0));
    c.Fill([](Vec2 p) { return Sd::Segment(p, {-0.5f, 0.62f}, {-0.2f, 0.62f}, 0.05f); }, Hex(0xFFFFFF, 0.8f));
}

void PaintChest(Canvas& c) {
    c.Fill([](Vec2 p) { return Sd::Box(p - Vec2(0, -0.25f), {0.85f, 0.5f}, 0.08f); }, Hex(0x8B4A1C));
    c.Fill([](Vec2 p) { return Sd::Box(p - Vec2(0, 0.38f), {0.85f, 0.3f}, 0.25f); }, Hex(0xA65E26));
    // The lid's lower edge lies at 0.38 - 0.3 = 0.08, and this band spans 0.05 to 0.19, so it has
    // to come after both boxes to hide the join. The clasp and keyhole go on top of it in turn.
    c.Fill([](Vec2 p) { return Sd::Box(p - Vec2(0, 0.12f), {0.88f, 0.07f}, 0.02f); }, Hex(0xF2C040));
    c.Fill([](Vec2 p) { return Sd::Box(p - Vec2(0, -0.05f), {0.14f, 0.2f}, 0.05f); }, Hex(0xF2C040));
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(0, -0.08f), 0.05f); }, Hex(0x5A2E10));
}

void PaintLock(Canvas& c) {
    // The second term is negative above y = 0.1, so the ring loses its lower part and becomes the
    // shackle's arch. The cut matches the top of the body, at -0.4 + 0.5 = 0.1.
    c.Fill([](Vec2 p) { return std::max(std::abs(Sd::Circle(p - Vec2(0, 0.25f), 0.42f)) - 0.11f, -p.y + 0.1f); },
           kWhite);
    // The legs follow the ring's centre line at x = -0.42 and 0.42 with its half-width of 0.11, so
    // they continue the arch without a step. They end at y = -0.1, inside the body, which leaves
    // no gap.
    c.Fill([](Vec2 p) { return Sd::Segment(p, {-0.42f, 0.25f}, {-0.42f, -0.1f}, 0.11f); }, kWhite);
    c.Fill([](Vec2 p) { return Sd::Segment(p, {0.42f, 0.25f}, {0.42f, -0.1f}, 0.11f); }, kWhite);
    c.Fill([](Vec2 p) { return Sd::Box(p - Vec2(0, -0.4f), {0.68f, 0.5f}, 0.12f); }, kWhite);
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(0, -0.35f), 0.12f); }, Hex(0x000000, 0.45f));
}

void PaintSpeaker(Canvas& c) {
    const std::vector<Vec2> cone{{-0.8f, 0.25f}, {-0.4f, 0.25f}, {0.05f, 0.7f}, {0.05f, -0.7f}, {-0.4f, -0.25f},
                                 {-0.8f, -0.25f}};
    c.Fill([cone](Vec2 p) { return Sd::Polygon(p, cone); }, kWhite);
    for (float r : {0.35f, 0.65f}) {
        // The second term keeps the part of each ring to the right of x = 0.3 + 0.05 * r, about
        // 0.32 for the small wave and 0.33 for the large one. Without it the rings would also run
        // across the cone.
        c.Fill([r](Vec2 p) { return std::max(std::abs(Sd::Circle(p - Vec2(0.05f, 0), r)) - 0.07f, 0.3f - p.x + 0.05f * r); },
               kWhite);
    }
}

// A cog: a wheel of eight square teeth round a hole, the settings mark.
void PaintGear(Canvas& c) {
    constexpr float kSector = 6.2831853f / 8.0f;
    c.Fill([](Vec2 p) {
        // Folded into one tooth's sector, every tooth is the same box.
        const float a = std::atan2(p.y, p.x);
        // Rounding picks the nearest tooth, and subtracting its angle leaves one within half a
        // sector of zero. At 100 degrees, with sectors of 45, round(2.22) is 2 and 10 degrees
        // remain.
        const float folded = a - kSector * std::round(a / kSector);
        const Vec2 q = glm::length(p) * Vec2(std::cos(folded), std::sin(folded));
        // The tooth box starts at 0.76 - 0.2 = 0.56, inside the wheel's radius of 0.64, so teeth
        // and wheel overlap and merge into one shape.
        const float wheel = std::min(Sd::Circle(p, 0.64f), Sd::Box(q - Vec2(0.76f, 0), {0.2f, 0.16f}, 0.05f));
        // Negating the circle's distance makes its outside count as inside, so the overlap is the
        // wheel with a round hole of radius 0.27. The hole stays transparent because it is cut
        // from the shape and not painted over it.
        return std::max(wheel, -Sd::Circle(p, 0.27f));
    }, kWhite);
}

// A phone seen from the front: a rim, a paler screen and a home button, so
// the vibration switch reads as a phone even with its waves hidden.
void PaintPhone(Canvas& c) {
    // The rim reaches 0.92 + 0.08 = 1.0 vertically, exactly the edge of the drawing square, so a
    // thicker rim or taller box would be cropped.
    c.Fill([](Vec2 p) { return std::abs(Sd::Box(p, {0.78f, 0.92f}, 0.26f)) - 0.08f; }, kWhite);
    c.Fill([](Vec2 p) { return Sd::Box(p - Vec2(0, 0.08f), {0.54f, 0.6f}, 0.06f); }, Hex(0xFFFFFF, 0.45f));
    // The button spans y from -0.81 to -0.63. That fits between the screen's lower edge at -0.52
    // and the rim's inner edge at -0.84, so moving one of them means checking the others.
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(0, -0.72f), 0.09f); }, kWhite);
}

void PaintTarget(Canvas& c) {
    c.Fill([](Vec2 p) { return std::abs(Sd::Circle(p, 0.7f)) - 0.08f; }, kWhite);
    c.Fill([](Vec2 p) { return Sd::Circle(p, 0.12f); }, kWhite);
    for (Vec2 d : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
        // Scaling the unit direction gives a tick from 0.45 to 0.95 from the centre, which crosses
        // the ring at 0.7 and stops well short of the dot.
        c.Fill([d](Vec2 p) { return Sd::Segment(p, d * 0.45f, d * 0.95f, 0.07f); }, kWhite);
    }
}

// A lock-on mark: four corner brackets round a thin ring and a dot, each
// with a dark rim so the tint reads over a bright sky as over dark ground.
void PaintTargetLock(Canvas& c) {
    const auto brackets = [](Vec2 p, float grow) {
        // Taking absolute values mirrors the four quadrants onto the upper right one, so the two
        // strokes of a single corner draw the four brackets.
        const Vec2 q = glm::abs(p);
        const float w = 0.065f + grow;
        return std::min(Sd::Segment(q, {0.5f, 0.88f}, {0.88f, 0.88f}, w), Sd::Segment(q, {0.88f, 0.5f}, {0.88f, 0.88f}, w));
    };
    const auto ring = [](Vec2 p, float grow) { return std::abs(Sd::Circle(p, 0.46f)) - 0.035f - grow; };
    const auto dot = [](Vec2 p, float grow) { return Sd::Circle(p, 0.1f + grow); };
    const Vec4 rim = Hex(0x000000, 0.5f);
    // The three lambdas have different types, so each is wrapped in the same std::function type to
    // share one list. The rims are painted before the white shapes; mixed in between, a later rim
    // could darken a white part already drawn. With the extra 0.04 a bracket reaches 0.88 + 0.065
    // + 0.04 = 0.985, still inside the square.
    for (const auto& shape : {std::function<float(Vec2, float)>(brackets), std::function<float(Vec2, float)>(ring),
                              std::function<float(Vec2, float)>(dot)}) {
        c.Fill([shape](Vec2 p) { return shape(p, 0.04f); }, rim);
    }
    c.Fill([brackets](Vec2 p) { return brackets(p, 0); }, kWhite);
    c.Fill([ring](Vec2 p) { return ring(p, 0); }, kWhite);
    c.Fill([dot](Vec2 p) { return dot(p, 0); }, kWhite);
}

// A point on a Catmull-Rom curve through `k`, `t` from 0 to 1 along the whole of it.
Vec2 CurvePoint(const std::vector<Vec2>& k, float t) {
    // Needs at least two points, since k.size() - 2 would wrap round below that. With eight
    // points, t = 0.5 gives span 3.5, so i is 3 and u is 0.5, halfway between k[3] and k[4].
    const float span = t * static_cast<float>(k.size() - 1);
    // At t = 1 the span is the index of the last point, which starts no segment. The cap steps
    // back one segment and leaves u at 1, so the curve ends exactly on the last point.
    const size_t i = std::min(static_cast<size_t>(span), k.size() - 2);
    const float u = span - static_cast<float>(i);
    // The curve needs a neighbour on either side of the segment; at the two ends the end point
    // stands in for the one that does not exist.
    const Vec2 p0 = k[i == 0 ? 0 : i - 1], p1 = k[i], p2 = k[i + 1], p3 = k[std::min(i + 2, k.size() - 1)];
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u * u +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u * u * u);
}

// Distance to a lash along the curve, thinning from `from` to `to` half-widths.
float Lash(Vec2 p, const std::vector<Vec2>& curve, float from, float to) {
    // A start value larger than the distances on the canvas lets the first segment win. A curve of
    // fewer than two points has no segment and returns this value, which counts as far outside.
    float d = 1e9f;
    for (size_t i = 0; i + 1 < curve.size(); ++i) {
        // Each segment has one constant width, so the taper is a run of small steps. With 49
        // points f goes from 0 to 47/48, so the last segment is still a trace wider than `to`.
        const float f = static_cast<float>(i) / static_cast<float>(curve.size() - 1);
        d = std::min(d, Sd::Segment(p, curve[i], curve[i + 1], glm::mix(from, to, f)));
    }
    return d;
}

// A leather whip: a bound handle with brass fittings and a lash that swings
// up and curls, its tip cracking.
void PaintWhip(Canvas& c) {
    const std::vector<Vec2> keys{{-0.26f, -0.26f}, {0.0f, 0.25f}, {0.3f, 0.62f}, {0.7f, 0.6f},
                                 {0.78f, 0.2f},    {0.5f, 0.0f},  {0.34f, 0.22f}, {0.5f, 0.38f}};
    std::vector<Vec2> curve;
    // The inclusive bound gives 49 samples, hence 48 short segments, and puts the last sample on
    // the final key. The crack marks below are placed from that point.
    for (int i = 0; i <= 48; ++i) curve.push_back(CurvePoint(keys, static_cast<float>(i) / 48.0f));
    // The dark pass is wider than the leather pass after it by 0.03 at the handle and 0.023 at the
    // tip, and that difference is the visible outline. Both use the same sampled curve, so they
    // stay concentric.
    c.Fill([curve](Vec2 p) { return Lash(p, curve, 0.1f, 0.045f); }, Hex(0x3A1E0C));
    c.Fill([curve](Vec2 p) { return Lash(p, curve, 0.07f, 0.022f); },
           [](Vec2 p) { return glm::mix(Hex(0xB07038), Hex(0x7A4420), std::clamp(0.5f - 0.6f * p.y, 0.f, 1.f)); });
    const Vec2 tip = curve.back();
    for (float a : {0.5f, 1.2f, 1.9f}) {
        const Vec2 d(std::cos(a), std::sin(a));
        // The marks fan out from the tip at angles in radians, starting 0.1 away from it so that
        // they stay separate from the lash.
        c.Fill([tip, d](Vec2 p) { return Sd::Segment(p, tip + d * 0.1f, tip + d * 0.22f, 0.025f); }, Hex(0xFFF2C0, 0.9f));
    }
    c.Fill([](Vec2 p) { return Sd::Segment(p, {-0.8f, -0.8f}, {-0.3f, -0.3f}, 0.13f); }, Hex(0x2A1408));
    c.Fill([](Vec2 p) { return Sd::Segment(p, {-0.8f, -0.8f}, {-0.3f, -0.3f}, 0.1f); }, Hex(0x6B3B1A));
    // Binds the handle at f = 0.15, 0.32, 0.49, 0.66 and 0.83; the next step, about 1.0, is past
    // the bound. The offsets run at right angles to the handle's diagonal.
    for (float f = 0.15f; f < 0.9f; f += 0.17f) {
        const Vec2 at = glm::mix(Vec2(-0.8f, -0.8f), Vec2(-0.3f, -0.3f), f);
        c.Fill([at](Vec2 p) { return Sd::Segment(p, at + Vec2(-0.08f, 0.08f), at + Vec2(0.08f, -0.08f), 0.025f); },
               Hex(0x3E2210));
    }
    // This fitting is drawn after the lash and the handle because it covers the place where they
    // meet: the handle ends at -0.3 and the lash begins at -0.26, both within its length.
    c.Fill([](Vec2 p) { return Sd::Segment(p, {-0.32f, -0.32f}, {-0.2f, -0.2f}, 0.12f); }, Hex(0xE0A33A));
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(-0.84f, -0.84f), 0.14f); }, Hex(0xE0A33A));
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(-0.88f, -0.8f), 0.05f); }, Hex(0xFFF0B0, 0.8f));
    c.Fill([](Vec2 p) { return Sd::Segment(p, {-0.3f, -0.26f}, {-0.24f, -0.2f}, 0.03f); }, Hex(0xFFF0B0, 0.7f));
}

// Sunburst rays fading outward, drawn behind a hero picture.
void PaintBurst(Canvas& c) {
    constexpr float kRays = 14;
    c.Fill(
        [](Vec2 p) {
            const float r = glm::length(p);
            // Counts the angle in rays, from -7 to 7 round the circle. The ray count must stay a
            // whole number, or the pattern would not meet itself where atan2 jumps from pi to -pi.
            const float turn = std::atan2(p.y, p.x) / 6.2831853f * kRays;
            // The fraction of a turn is negative inside from 0.25 to 0.75, so a ray fills the
            // middle half of its sector. Multiplying by the sector's angle and by r turns that
            // fraction into a length along the arc, which keeps the edge equally sharp near the
            // centre and at the rim.
            const float wedge = (std::abs(turn - std::floor(turn) - 0.5f) - 0.25f) * 6.2831853f / kRays * r;
            return std::max(wedge, r - 0.99f);
        },
        [](Vec2 p) { return Vec4(1, 1, 1, std::clamp(1.15f - glm::length(p), 0.0f, 1.0f)); });
}

// A round yellow face; `mood` 0 waits, 1 cries, 2 is sad, 3 is unmoved,
// 4 smiles, 5 beams with star eyes: one face per rating of the rate prompt.
float Arc(Vec2 p, Vec2 centre, float radius, float halfWidth, bool isLowerHalf) {
    const float ring = std::abs(Sd::Circle(p - centre, radius)) - halfWidth;
    // Is negative on the half that is kept. For the lower half, a point under the centre has p.y -
    // centre.y below zero, which leaves a smile; the upper half leaves a frown.
    const float half = isLowerHalf ? p.y - centre.y : centre.y - p.y;
    return std::max(ring, half);
}

void PaintFace(Canvas& c) {
    c.Fill([](Vec2 p) { return Sd::Circle(p, 0.95f); }, Hex(0xD98E04));
    c.Fill([](Vec2 p) { return Sd::Circle(p, 0.87f); },
           [](Vec2 p) { return glm::mix(Hex(0xFFE45C), Hex(0xF7B500), std::clamp(0.5f - 0.6f * p.y, 0.f, 1.f)); });
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(-0.35f, 0.5f), 0.16f); }, Hex(0xFFFFFF, 0.45f));
}

void PaintEyes(Canvas& c, int mood) {
    const Vec4 ink = Hex(0x5A3A00);
    for (float side : {-1.f, 1.f}) {
        const Vec2 eye(0.32f * side, 0.2f);
        // Stars replace the round eyes, and the continue skips the brows and pupils for this mood.
        if (mood == 5) {
            c.Fill([eye](Vec2 p) { return Sd::Star(p - eye, 0.2f, 0.09f, 5); }, Hex(0xE8412C));
            continue;
        }
        if (mood == 1 || mood == 2) {
            // Brows raised at the middle: sorrow.
            c.Fill([side](Vec2 p) { return Sd::Segment(p, {0.18f * side, 0.45f}, {0.46f * side, 0.36f}, 0.035f); }, ink);
        }
        // Stretching x before measuring narrows the circle into an upright oval: half-width 0.11 /
        // 1.35, about 0.08, and half-height 0.11.
        c.Fill([eye](Vec2 p) { return Sd::Circle(Vec2((p.x - eye.x) * 1.35f, p.y - eye.y), 0.11f); }, ink);
    }
    if (mood == 1) {
        // A tear under the left eye: the triangle's base is as wide as the round drop, 0.16, and
        // its tip at y = 0.12 reaches into the eye, whose lowest point is 0.09.
        c.Fill([](Vec2 p) {
            return std::min(Sd::Circle(p - Vec2(-0.34f, -0.08f), 0.08f),
                            Sd::Polygon(p, {{-0.42f, -0.06f}, {-0.34f, 0.12f}, {-0.26f, -0.06f}}));
        }, Hex(0x4FB3FF));
    }
}

void PaintMouth(Canvas& c, int mood) {
    const Vec4 ink = Hex(0x5A3A00);
    switch (mood) {
        case 0: c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(0, -0.38f), 0.09f); }, ink); break;
        case 1: c.Fill([](Vec2 p) { return Arc(p, {0, -0.62f}, 0.3f, 0.05f, false); }, ink); break;
        case 2: c.Fill([](Vec2 p) { return Arc(p, {0, -0.6f}, 0.24f, 0.045f, false); }, ink); break;
        case 3: c.Fill([](Vec2 p) { return Sd::Segment(p, {-0.24f, -0.38f}, {0.24f, -0.38f}, 0.045f); }, ink); break;
        case 4: c.Fill([](Vec2 p) { return Arc(p, {0, -0.16f}, 0.3f, 0.05f, true); }, ink); break;
        // Takes mood 5 and also a value outside the listed cases. The open mouth is a disc cut
        // flat at y = -0.12, the teeth are its top strip down to -0.22, and the tongue is held to
        // a radius of 0.45 so a thin dark edge remains.
        default:
            c.Fill([](Vec2 p) { return std::max(Sd::Circle(p - Vec2(0, -0.12f), 0.46f), p.y + 0.12f); }, Hex(0x7A2E00));
            c.Fill([](Vec2 p) { return std::max({Sd::Circle(p - Vec2(0, -0.12f), 0.46f), -0.22f - p.y, p.y + 0.12f}); },
                   Hex(0xFFFFFF));
            c.Fill([](Vec2 p) { return std::max(Sd::Circle(p - Vec2(0, -0.5f), 0.2f), Sd::Circle(p - Vec2(0, -0.12f), 0.45f)); },
                   Hex(0xFF6F7D));
            break;
    }
}

// Binds the mood into a Painter so the table can hold one entry per face. The face must come
// first, as its opaque discs would cover the eyes and mouth.
Painter Emoji(int mood) {
    return [mood](Canvas& c) {
        PaintFace(c);
        PaintEyes(c, mood);
        PaintMouth(c, mood);
    };
}

// The gem in greys, for a sprite's tint to colour.
void PaintGemWhite(Canvas& c) {
    // The outline, crown and facet repeat the corners in PaintGem, so reshaping one gem without
    // the other makes the two icons differ.
    const std::vector<Vec2> outline{{-0.85f, 0.3f}, {-0.45f, 0.8f}, {0.45f, 0.8f}, {0.85f, 0.3f}, {0.0f, -0.9f}};
    c.Fill([outline](Vec2 p) { return Sd::Polygon(p, outline); }, Hex(0xB4B4B4));
    const std::vector<Vec2> crown{{-0.85f, 0.3f}, {-0.45f, 0.8f}, {0.45f, 0.8f}, {0.85f, 0.3f}};
    c.Fill([crown](Vec2 p) { return Sd::Polygon(p, crown); }, Hex(0xFFFFFF));
    const std::vector<Vec2> facet{{-0.3f, 0.3f}, {0.3f, 0.3f}, {0.0f, -0.9f}};
    c.Fill([facet](Vec2 p) { return Sd::Polygon(p, facet); }, Hex(0xDCDCDC));
    const std::vector<Vec2> table{{-0.3f, 0.3f}, {-0.15f, 0.8f}, {0.15f, 0.8f}, {0.3f, 0.3f}};
    c.Fill([table](Vec2 p) { return Sd::Polygon(p, table); }, Hex(0xF0F0F0));
    c.Fill([](Vec2 p) { return Sd::Segment(p, {-0.55f, 0.6f}, {-0.3f, 0.6f}, 0.05f); }, Hex(0xFFFFFF, 0.9f));
}

void PaintSkull(Canvas& c) {
    c.Fill([](Vec2 p) {
        // The jaw box reaches up to y = -0.25 and the cranium down to -0.54, so they overlap and
        // the single fill shows no seam.
        return std::min(Sd::Circle(p - Vec2(0, 0.18f), 0.72f), Sd::Box(p - Vec2(0, -0.55f), {0.4f, 0.3f}, 0.12f));
    }, kWhite);
    const Vec4 hole = Hex(0x000000, 0.7f);
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(-0.28f, 0.12f), 0.19f); }, hole);
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(0.28f, 0.12f), 0.19f); }, hole);
    c.Fill([](Vec2 p) { return Sd::Polygon(p, {{-0.08f, -0.22f}, {0.0f, -0.08f}, {0.08f, -0.22f}}); }, hole);
    for (float x : {-0.2f, 0.0f, 0.2f}) {
        c.Fill([x](Vec2 p) { return Sd::Segment(p, {x, -0.52f}, {x, -0.8f}, 0.03f); }, hole);
    }
}

void PaintScroll(Canvas& c) {
    c.Fill([](Vec2 p) { return Sd::Box(p, {0.6f, 0.78f}, 0.08f); }, kWhite);
    // The corner radius equals the half-height, which gives the roll fully round ends. Both rolls
    // come after the sheet and hide its edges at y = 0.78 and -0.78.
    c.Fill([](Vec2 p) { return Sd::Box(p - Vec2(0, 0.78f), {0.75f, 0.12f}, 0.12f); }, Hex(0xC8A060));
    c.Fill([](Vec2 p) { return Sd::Box(p - Vec2(0, -0.78f), {0.75f, 0.12f}, 0.12f); }, Hex(0xC8A060));
    const Vec4 ink = Hex(0x6A4A20);
    for (float y : {0.4f, 0.1f, -0.2f}) {
        c.Fill([y](Vec2 p) { return Sd::Circle(p - Vec2(-0.35f, y), 0.07f); }, ink);
        c.Fill([y](Vec2 p) { return Sd::Segment(p, {-0.18f, y}, {0.38f, y}, 0.05f); }, ink);
    }
}

void PaintGlyph(Canvas& c, std::string_view text, Font* font) {
    const std::u32string cps = Utf8::Decode(text);
    // Without a font, or with no decoded character, the canvas is left as it was created. Further
    // characters in the text are ignored, as just cps[0] is drawn.
    if (!font || cps.empty()) return;
    const int size = c.image.width();
    // The character is rendered at three quarters of the picture, 96 pixels for a 128 pixel icon,
    // and its bitmap is then centred by its own width and height, not by its baseline.
    const Font::Bitmap bm = font->Render(cps[0], size * 3 / 4);
    const int ox = (size - bm.width) / 2;
    const int oy = (size - bm.height) / 2;
    for (int y = 0; y < bm.height; ++y) {
        for (int x = 0; x < bm.width; ++x) {
            const float cover = bm.coverage[static_cast<size_t>(y) * bm.width + x] / 255.0f;
            c.image.Blend(ox + x, oy + y, kWhite, cover);
        }
    }
}

void PaintChecker(Canvas& c) {
    const int n = c.image.width();
    // Aims at eight cells across. Below 8 pixels the division gives 0, and the floor of 1 keeps
    // the divisions in the loop from dividing by zero.
    const int cell = std::max(n / 8, 1);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const bool odd = ((x / cell) + (y / cell)) % 2 != 0;
            c.image.Set(x, y, odd ? Vec4(1, 0, 1, 1) : Vec4(0, 0, 0, 1));
        }
    }
}

// The function-local static is initialised once, on the first call, and callers get a reference to
// the same map from then on. std::less<> lets a string_view be looked up without building a
// std::string.
const std::map<std::string, Painter, std::less<>>& Painters() {
    static const std::map<std::string, Painter, std::less<>> painters = [] {
        std::map<std::string, Painter, std::less<>> all{
        {"square", [](Canvas& c) { c.Fill([](Vec2 p) { return Sd::Box(p, {1.01f, 1.01f}, 0); }, kWhite); }},
        {"circle", [](Canvas& c) { c.Fill([](Vec2 p) { return Sd::Circle(p, 0.96f); }, kWhite); }},
        {"ring", [](Canvas& c) { c.Fill([](Vec2 p) { return std::abs(Sd::Circle(p, 0.8f)) - 0.14f; }, kWhite); }},
        {"rounded", [](Canvas& c) { c.Fill([](Vec2 p) { return Sd::Box(p, {0.98f, 0.98f}, 0.4f); }, kWhite); }},
        // A card lit from above: bright at the top, a shade darker below, a soft sheen on the upper half.
        {"rounded_gradient",
         [](Canvas& c) {
             c.Fill([](Vec2 p) { return Sd::Box(p, {0.98f, 0.98f}, 0.4f); },
                    [](Vec2 p) {
                        // Maps y from -1..1 to 0..1, so the shade runs from 0.7 at the bottom
                        // through 0.85 in the middle to 1.0 at the top. With the sheen added the
                        // sum passes 1 above y = 0.6, hence the cap.
                        const float shade = glm::mix(0.7f, 1.0f, p.y * 0.5f + 0.5f);
                        const float sheen = p.y > 0.35f ? 0.06f : 0.0f;
                        return Vec4(Vec3(std::min(1.0f, shade + sheen)), 1);
                    });
         }},
        {"rounded_frame", [](Canvas& c) { c.Fill([](Vec2 p) { return std::abs(Sd::Box(p, {0.9f, 0.9f}, 0.36f)) - 0.07f; }, kWhite); }},
        {"gradient",
         [](Canvas& c) {
             // The box is slightly larger than the drawing square, which puts its soft edge
             // outside the picture and keeps the border pixels from fading.
             c.Fill([](Vec2 p) { return Sd::Box(p, {1.01f, 1.01f}, 0); },
                    [](Vec2 p) { return Vec4(Vec3(glm::mix(0.55f, 1.0f, p.y * 0.5f + 0.5f)), 1); });
         }},
        {"radial",
         [](Canvas& c) {
             c.Fill([](Vec2 p) { return Sd::Circle(p, 1.0f); },
                    [](Vec2 p) {
                        const float f = std::clamp(1 - glm::length(p), 0.0f, 1.0f);
                        // Squaring makes the glow fall off quickly: halfway out f is 0.5 and alpha
                        // 0.25. It reaches zero at the circle's edge, so no rim shows.
                        return Vec4(1, 1, 1, f * f);
                    });
         }},
        {"star", [](Canvas& c) { c.Fill([](Vec2 p) { return Sd::Star(p - Vec2(0, -0.05f), 0.98f, 0.42f, 5); }, kWhite); }},
        {"heart", [](Canvas& c) { c.Fill([](Vec2 p) { return Sd::Heart(p - Vec2(0, 0.05f), 0.95f); }, kWhite); }},
        {"check",
         [](Canvas& c) {
             c.Fill([](Vec2 p) {
                 return std::min(Sd::Segment(p, {-0.7f, 0.0f}, {-0.2f, -0.5f}, 0.15f),
                                 Sd::Segment(p, {-0.2f, -0.5f}, {0.75f, 0.6f}, 0.15f));
             }, kWhite);
         }},
        {"cross",
         [](Canvas& c) {
             c.Fill([](Vec2 p) {
                 return std::min(Sd::Segment(p, {-0.65f, -0.65f}, {0.65f, 0.65f}, 0.16f),
                                 Sd::Segment(p, {-0.65f, 0.65f}, {0.65f, -0.65f}, 0.16f));
             }, kWhite);
         }},
        {"arrow",
         [](Canvas& c) {
             const std::vector<Vec2> v{{-0.8f, 0.2f}, {0.1f, 0.2f}, {0.1f, 0.6f}, {0.85f, 0.0f},
                                       {0.1f, -0.6f}, {0.1f, -0.2f}, {-0.8f, -0.2f}};
             c.Fill([v](Vec2 p) { return Sd::Polygon(p, v); }, kWhite);
         }},
        {"play",
         [](Canvas& c) {
             const std::vector<Vec2> v{{-0.55f, 0.75f}, {0.8f, 0.0f}, {-0.55f, -0.75f}};
             // Subtracting 0.05 moves the outline outward by that much and rounds the triangle's
             // corners.
             c.Fill([v](Vec2 p) { return Sd::Polygon(p, v) - 0.05f; }, kWhite);
         }},
        {"pause",
         [](Canvas& c) {
             c.Fill([](Vec2 p) {
                 return std::min(Sd::Box(p - Vec2(-0.35f, 0), {0.2f, 0.75f}, 0.06f),
                                 Sd::Box(p - Vec2(0.35f, 0), {0.2f, 0.75f}, 0.06f));
             }, kWhite);
         }},
        {"lightning",
         [](Canvas& c) {
             const std::vector<Vec2> v{{0.15f, 0.95f}, {-0.55f, -0.1f}, {-0.05f, -0.1f}, {-0.25f, -0.95f},
                                       {0.55f, 0.15f}, {0.05f, 0.15f}};
             c.Fill([v](Vec2 p) { return Sd::Polygon(p, v); }, kWhite);
         }},
        {"flame",
         [](Canvas& c) {
             c.Fill([](Vec2 p) {
                 const float body = Sd::Circle(p - Vec2(0, -0.3f), 0.6f);
                 // The triangle's base lies just inside the disc: at y = -0.15 the disc is about
                 // 0.58 wide on either side and the base 0.57, so the flanks run on without a
                 // notch.
                 const std::vector<Vec2> tip{{-0.57f, -0.15f}, {0.1f, 0.95f}, {0.57f, -0.15f}};
                 return std::min(body, Sd::Polygon(p, tip));
             }, kWhite);
         }},
        {"speaker", PaintSpeaker},
        {"gear", PaintGear},
        {"phone", PaintPhone},
        {"lock", PaintLock},
        {"target", PaintTarget},
        {"target_lock", PaintTargetLock},
        {"coin", PaintCoin},
        {"gem", PaintGem},
        {"chest", PaintChest},
        {"burst", PaintBurst},
        {"gem_white", PaintGemWhite},
        {"skull", PaintSkull},
        {"scroll", PaintScroll},
        {"emoji0", Emoji(0)},
        {"emoji1", Emoji(1)},
        {"emoji2", Emoji(2)},
        {"emoji3", Emoji(3)},
        {"emoji4", Emoji(4)},
        {"emoji5", Emoji(5)},
        {"whip", PaintWhip},
        };
        // The medals are handed the map while it can still be changed; once returned it is const,
        // so a new painter has to be entered before this point.
        MedalPainters::Add(all);
        return all;
    }();
    return painters;
}

constexpr std::string_view kGlyphPrefix = "glyph:";

}  // namespace

const std::vector<std::string>& SpritePainter::Shapes() {
    // Copies the table's keys once, in the map's sorted order. Glyph names are not listed, as they
    // have no entry there.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto& [name, fn] : Painters()) out.push_back(name);
        return out;
    }();
    return names;
}

bool SpritePainter::IsKnown(std::string_view shape) {
    // substr stops at the end of a shorter name, so the comparison is valid for names of different
    // lengths. The bare prefix is not known, and whether a font has the character is not checked
    // here.
    if (shape.substr(0, kGlyphPrefix.size()) == kGlyphPrefix) return shape.size() > kGlyphPrefix.size();
    return Painters().count(shape) != 0;
}

PixelImage SpritePainter::Paint(std::string_view shape, int size, Font* font) {
    // The side is held to 4..1024, so a request for 2000 yields a 1024 pixel picture; take the
    // real size from the image.
    Canvas canvas(std::clamp(size, 4, 1024));
    if (shape.substr(0, kGlyphPrefix.size()) == kGlyphPrefix && shape.size() > kGlyphPrefix.size()) {
        PaintGlyph(canvas, shape.substr(kGlyphPrefix.size()), font);
        // The image is a member of the local canvas, so a plain return would copy it; std::move
        // hands it over.
        return std::move(canvas.image);
    }
    auto it = Painters().find(shape);
    if (it == Painters().end()) {
        PaintChecker(canvas);
        return std::move(canvas.image);
    }
    it->second(canvas);
    return std::move(canvas.image);
}

}  // namespace lf
