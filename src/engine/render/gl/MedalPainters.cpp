/*
 * Paints the icons by stacking fills of distance-field shapes, negative inside, on a canvas that
 * runs from -1 to 1 with y up. Each fill blends over the earlier ones, so a painter lists its
 * layers from back to front. The medals lay down a shared disc with Base, add their own drawing
 * and finish with Gloss; the worlds do the same through PaintWorld, which takes the landscape as a
 * function. Registration only stores the painters under their names, and painting happens when one
 * is called with a canvas.
 */
#include "engine/render/gl/MedalPainters.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/gl/PaintCanvas.h"
#include "engine/render/gl/SignedDistance.h"

namespace lf {

namespace {

using Sd = SignedDistance;
constexpr float kFace = 0.8f;  // radius of a medal's face inside its rim

Vec4 Hex(unsigned rgb, float a = 1) { return PaintCanvas::Hex(rgb, a); }

// Top to bottom across the face.
std::function<Vec4(Vec2)> Vertical(Vec4 top, Vec4 bottom) {
    // The ramp spans the canvas, not the shape: at the top of the face, y = 0.8, the weight is
    // 0.9, so the face never quite reaches either end colour.
    return [top, bottom](Vec2 p) { return glm::mix(bottom, top, std::clamp(p.y * 0.5f + 0.5f, 0.0f, 1.0f)); };
}

// Inside the face only.
std::function<float(Vec2)> Clip(std::function<float(Vec2)> shape) {
    // The larger of two distances is the intersection of the shapes. The shape is captured by
    // value because the returned function outlives the parameter.
    return [shape](Vec2 p) { return std::max(shape(p), Sd::Circle(p, kFace)); };
}

// Squeezes the plane so the ellipse becomes a unit circle, then scales back by the smaller radius.
// The outline is exact but distances along the longer axis come out short: with radii 0.55 and
// 0.26, a point 0.055 beyond the long end gives 0.026. Radii must not be zero.
float Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
    const Vec2 q = (p - centre) / radii;
    return (glm::length(q) - 1) * std::min(radii.x, radii.y);
}

// Shadow, rim, face and the gloss over the top: the look every medal shares.
void Base(PaintCanvas& c, Vec4 rim, Vec4 top, Vec4 bottom) {
    // The shadow reaches down to y = -0.99, just inside the canvas, and the rim at 0.92 hides all
    // but its lower edge.
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(0, -0.05f), 0.94f); }, Hex(0x000000, 0.3f));
    c.Fill([](Vec2 p) { return Sd::Circle(p, 0.92f); }, rim);
    c.Fill([](Vec2 p) { return Sd::Circle(p, kFace); }, Vertical(top, bottom));
}

void Gloss(PaintCanvas& c) {
    // Taking the absolute distance less 0.025 turns the disc into a ring, here from radius 0.775
    // to 0.825, which covers the seam between face and rim.
    c.Fill([](Vec2 p) { return std::abs(Sd::Circle(p, kFace)) - 0.025f; }, Hex(0xFFFFFF, 0.35f));
    // The clip radius is 0.76, inside the ring's inner edge at 0.775, so the highlight can't
    // lighten the ring a second time.
    c.Fill([](Vec2 p) { return std::max(Ellipse(p, {0, 0.42f}, {0.55f, 0.26f}), Sd::Circle(p, kFace - 0.04f)); },
           Hex(0xFFFFFF, 0.28f));
}

void PaintBadge(PaintCanvas& c) {
    Base(c, Vec4(0.52f, 0.52f, 0.52f, 1), Vec4(1), Vec4(0.74f, 0.74f, 0.74f, 1));
    Gloss(c);
}

// A cleared level: green, with a star.
void PaintPassed(PaintCanvas& c) {
    Base(c, Hex(0x1E7A30), Hex(0x72E070), Hex(0x2E9E3E));
    // The same star 0.04 lower, painted first, so only its lower edges show as a shadow.
    c.Fill([](Vec2 p) { return Sd::Star(p - Vec2(0, -0.06f), 0.5f, 0.22f, 5); }, Hex(0x000000, 0.2f));
    c.Fill([](Vec2 p) { return Sd::Star(p - Vec2(0, -0.02f), 0.5f, 0.22f, 5); }, Hex(0xFFFFFF, 0.95f));
    Gloss(c);
}

void PaintBead(PaintCanvas& c) {
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(0, -0.08f), 0.9f); }, Hex(0x000000, 0.3f));
    c.Fill([](Vec2 p) { return Sd::Circle(p, 0.86f); }, Vec4(0.6f, 0.6f, 0.6f, 1));
    c.Fill([](Vec2 p) { return Sd::Circle(p, 0.7f); }, Vertical(Vec4(1), Vec4(0.82f, 0.82f, 0.82f, 1)));
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(-0.25f, 0.3f), 0.22f); }, Hex(0xFFFFFF, 0.8f));
}

void PaintDone(PaintCanvas& c) {
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(0, -0.05f), 0.95f); }, Hex(0x000000, 0.3f));
    c.Fill([](Vec2 p) { return Sd::Circle(p, 0.92f); }, Hex(0xFFFFFF));
    // Green at 0.76 over white at 0.92 leaves a white rim 0.16 wide.
    c.Fill([](Vec2 p) { return Sd::Circle(p, 0.76f); }, Vertical(Hex(0x5FDB5A), Hex(0x25A33A)));
    c.Fill([](Vec2 p) {
        // The smaller of two distances is the union, so the tick is filled as one shape; both
        // strokes meet at (-0.12, -0.3).
        return std::min(Sd::Segment(p, {-0.42f, 0.02f}, {-0.12f, -0.3f}, 0.11f),
                        Sd::Segment(p, {-0.12f, -0.3f}, {0.45f, 0.32f}, 0.11f));
    }, Hex(0xFFFFFF));
}

void PaintGift(PaintCanvas& c) {
    c.Fill([](Vec2 p) { return Sd::Box(p - Vec2(0, -0.36f), {0.68f, 0.52f}, 0.08f); }, Hex(0x000000, 0.3f));
    c.Fill([](Vec2 p) { return Sd::Box(p - Vec2(0, -0.3f), {0.66f, 0.5f}, 0.08f); }, Vertical(Hex(0xFF5C74), Hex(0xC8243E)));
    c.Fill([](Vec2 p) { return Sd::Box(p - Vec2(0, 0.26f), {0.8f, 0.16f}, 0.06f); }, Vertical(Hex(0xFF7A8E), Hex(0xD9324C)));
    const Vec4 gold = Hex(0xFFD23F);
    // Painted after the box and lid so that the ribbon crosses both.
    c.Fill([](Vec2 p) { return Sd::Box(p - Vec2(0, -0.12f), {0.12f, 0.56f}, 0); }, gold);
    for (float side : {-1.0f, 1.0f}) {
        // A hollow ellipse makes one loop of the bow, mirrored by side. Since Ellipse understates
        // distance lengthways, the band reaches 0.06 either side of the outline at top and bottom
        // but about 0.09 at the ends.
        c.Fill([side](Vec2 p) { return std::abs(Ellipse(p, {0.24f * side, 0.6f}, {0.25f, 0.17f})) - 0.06f; }, gold);
    }
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(0, 0.47f), 0.11f); }, Hex(0xF2B81F));
    c.Fill([](Vec2 p) { return Sd::Box(p - Vec2(-0.42f, -0.2f), {0.07f, 0.3f}, 0.05f); }, Hex(0xFFFFFF, 0.25f));
}

// A cubic curve as a run of short segments, thinning toward its end.
float Lash(Vec2 p) {
    // Control points of a cubic Bezier: the curve starts at a, ends at d and is only pulled toward
    // b and cc.
    const Vec2 a{-0.1f, -0.05f}, b{0.65f, 0.05f}, cc{0.55f, 0.62f}, d{0.0f, 0.5f};
    float best = 1e9f;
    Vec2 prev = a;
    constexpr int kPieces = 18;
    // Starts at 1 because prev already holds the point for t = 0. Halfway, at i = 9, the weights
    // are 1/8, 3/8, 3/8, 1/8 and the point is about (0.44, 0.31). The whole loop runs for each
    // pixel, so more pieces cost time directly.
    for (int i = 1; i <= kPieces; ++i) {
        const float t = static_cast<float>(i) / kPieces;
        const float u = 1 - t;
        const Vec2 at = u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * cc + t * t * t * d;
        // The last argument shrinks from about 0.063 on the first piece to 0.03 on the last, which
        // gives the taper.
        best = std::min(best, Sd::Segment(p, prev, at, 0.065f - 0.035f * t));
        prev = at;
    }
    return best;
}

void PaintWhipMedal(PaintCanvas& c) {
    Base(c, Hex(0x5B2A9E), Hex(0xB57CFF), Hex(0x6D35C4));
    c.Fill([](Vec2 p) { return Lash(p - Vec2(0, -0.04f)); }, Hex(0x000000, 0.25f));
    c.Fill(Lash, Hex(0xFFE08A));
    // The handle ends close to where the lash begins and is painted over it, hiding the joint.
    c.Fill([](Vec2 p) { return Sd::Segment(p, {-0.5f, -0.5f}, {-0.12f, -0.07f}, 0.1f); }, Hex(0x7A4A22));
    c.Fill([](Vec2 p) { return Sd::Segment(p, {-0.46f, -0.45f}, {-0.4f, -0.38f}, 0.12f); }, Hex(0xFFD23F));
    Gloss(c);
}

// A cut stone seen from the front: a crown of facets over a pointed pavilion.
void PaintGemMedal(PaintCanvas& c) {
    Base(c, Hex(0x0E6A72), Hex(0x5FE3E0), Hex(0x178C96));
    const std::vector<Vec2> outline{{-0.46f, 0.14f}, {-0.26f, 0.4f}, {0.26f, 0.4f}, {0.46f, 0.14f}, {0, -0.5f}};
    // The outline lowered by 0.04; change both lists together or the shadow no longer fits the
    // stone.
    const std::vector<Vec2> shadow{{-0.46f, 0.1f}, {-0.26f, 0.36f}, {0.26f, 0.36f}, {0.46f, 0.1f}, {0, -0.54f}};
    c.Fill([shadow](Vec2 p) { return Sd::Polygon(p, shadow); }, Hex(0x000000, 0.25f));
    c.Fill([outline](Vec2 p) { return Sd::Polygon(p, outline); }, Vertical(Hex(0xFF7FA8), Hex(0xC8184E)));
    // The bright top facet uses the outline's upper edge at y = 0.4 and stops at y = 0.14, where
    // the widest corners lie.
    const std::vector<Vec2> table{{-0.2f, 0.4f}, {0.2f, 0.4f}, {0.12f, 0.14f}, {-0.12f, 0.14f}};
    c.Fill([table](Vec2 p) { return Sd::Polygon(p, table); }, Hex(0xFFFFFF, 0.45f));
    // Only the left side below the widest line is lightened, so the stone looks lit from the left.
    const std::vector<Vec2> facet{{-0.46f, 0.14f}, {-0.12f, 0.14f}, {0, -0.5f}};
    c.Fill([facet](Vec2 p) { return Sd::Polygon(p, facet); }, Hex(0xFFFFFF, 0.22f));
    c.Fill([](Vec2 p) { return Sd::Segment(p, {-0.46f, 0.14f}, {0.46f, 0.14f}, 0.012f); }, Hex(0xFFFFFF, 0.5f));
    c.Fill([](Vec2 p) { return Sd::Star(p - Vec2(0.3f, 0.42f), 0.12f, 0.03f, 4); }, Hex(0xFFFFFF, 0.9f));
    Gloss(c);
}

void PaintBossMedal(PaintCanvas& c) {
    Base(c, Hex(0x7A1410), Hex(0xFF6A4A), Hex(0xB8231A));
    const Vec4 bone = Hex(0xF7F1E3);
    // Skull and jaw share one opaque colour, so the two overlapping fills read as a single shape.
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(0, 0.1f), 0.42f); }, bone);
    c.Fill([](Vec2 p) { return Sd::Box(p - Vec2(0, -0.28f), {0.24f, 0.16f}, 0.06f); }, bone);
    const Vec4 dark = Hex(0x2A1010);
    for (float side : {-1.0f, 1.0f}) {
        c.Fill([side](Vec2 p) { return Sd::Circle(p - Vec2(0.16f * side, 0.06f), 0.12f); }, dark);
    }
    const std::vector<Vec2> nose{{0, -0.04f}, {-0.06f, -0.14f}, {0.06f, -0.14f}};
    c.Fill([nose](Vec2 p) { return Sd::Polygon(p, nose); }, dark);
    for (float x : {-0.1f, 0.0f, 0.1f}) {
        c.Fill([x](Vec2 p) { return Sd::Segment(p, {x, -0.22f}, {x, -0.38f}, 0.018f); }, dark);
    }
    Gloss(c);
}

void PaintMap(PaintCanvas& c) {
    // Neighbouring panels repeat the same corners along the folds at x = -0.3 and 0.3; moving a
    // fold means editing both panels.
    const std::vector<std::vector<Vec2>> panels{
        {{-0.85f, 0.55f}, {-0.3f, 0.75f}, {-0.3f, -0.6f}, {-0.85f, -0.8f}},
        {{-0.3f, 0.75f}, {0.3f, 0.55f}, {0.3f, -0.8f}, {-0.3f, -0.6f}},
        {{0.3f, 0.55f}, {0.85f, 0.75f}, {0.85f, -0.6f}, {0.3f, -0.8f}}};
    const Vec4 shades[] = {Hex(0xF6E7B8), Hex(0xE3CB8C), Hex(0xF6E7B8)};
    // The index picks from panels and shades alike, so a further panel needs a further shade.
    for (size_t i = 0; i < panels.size(); ++i) {
        const auto& v = panels[i];
        c.Fill([v](Vec2 p) { return Sd::Polygon(p - Vec2(0, -0.05f), v); }, Hex(0x000000, 0.25f));
        c.Fill([v](Vec2 p) { return Sd::Polygon(p, v); }, shades[i]);
    }
    for (int i = 0; i < 6; ++i) {
        // The dots of the route step evenly to the right while a sine moves them up and down: i =
        // 0 lies at (-0.65, -0.4), i = 1 at about (-0.41, -0.11).
        const Vec2 at(-0.65f + 0.24f * static_cast<float>(i), -0.4f + 0.3f * std::sin(static_cast<float>(i) * 1.3f));
        c.Fill([at](Vec2 p) { return Sd::Circle(p - at, 0.06f); }, Hex(0xD9432F));
    }
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(0.52f, 0.3f), 0.2f); }, Hex(0xE8384F));
    c.Fill([](Vec2 p) { return Sd::Circle(p - Vec2(0.52f, 0.3f), 0.08f); }, Hex(0xFFFFFF));
}

using Scenery = std::function<void(PaintCanvas&)>;

void PaintWorld(PaintCanvas& c, Vec4 skyTop, Vec4 skyBottom, const Scenery& scenery) {
    Base(c, Hex(0xB9821C), skyTop, skyBottom);
    // A thin gold ring from radius 0.84 to 0.88, in the middle of the rim that shows between 0.8
    // and 0.92.
    c.Fill([](Vec2 p) { return std::abs(Sd::Circle(p, 0.86f)) - 0.02f; }, Hex(0xFFE08A));
    // The scenery gets the whole canvas, so it must wrap its own shapes in Clip to stay off the
    // rim. It comes before the gloss so the highlight lies over the landscape.
    scenery(c);
    Gloss(c);
}

void Meadow(PaintCanvas& c) {
    c.Fill(Clip([](Vec2 p) { return Sd::Circle(p - Vec2(0.36f, 0.36f), 0.17f); }), Hex(0xFFE066));
    // Hills are large circles centred far down, with only their tops in view: this one crests at y
    // = -1.0 + 0.95 = -0.05.
    c.Fill(Clip([](Vec2 p) { return Sd::Circle(p - Vec2(0.55f, -1.0f), 0.95f); }), Hex(0x4FA83A));
    c.Fill(Clip([](Vec2 p) { return Sd::Circle(p - Vec2(-0.45f, -0.95f), 0.85f); }), Hex(0x6CC24A));
    c.Fill(Clip([](Vec2 p) { return Sd::Box(p - Vec2(-0.22f, -0.05f), {0.04f, 0.16f}, 0.01f); }), Hex(0x7A4A22));
    c.Fill(Clip([](Vec2 p) { return Sd::Circle(p - Vec2(-0.22f, 0.16f), 0.2f); }), Hex(0x2F8A32));
    c.Fill(Clip([](Vec2 p) { return Sd::Circle(p - Vec2(-0.28f, 0.22f), 0.08f); }), Hex(0x5CC24F));
}

void Desert(PaintCanvas& c) {
    c.Fill(Clip([](Vec2 p) { return Sd::Circle(p - Vec2(-0.28f, 0.3f), 0.24f); }), Hex(0xFF9A3C));
    c.Fill(Clip([](Vec2 p) { return Sd::Circle(p - Vec2(-0.6f, -1.15f), 0.95f); }), Hex(0xD99A40));
    c.Fill(Clip([](Vec2 p) { return Sd::Circle(p - Vec2(0.4f, -1.1f), 0.95f); }), Hex(0xEFBE68));
    const Vec4 cactus = Hex(0x3E9A4A);
    c.Fill(Clip([](Vec2 p) { return Sd::Segment(p, {0.32f, -0.3f}, {0.32f, 0.2f}, 0.07f); }), cactus);
    c.Fill(Clip([](Vec2 p) {
        // Each arm is two strokes, out from the trunk and then upward, joined at the elbow.
        return std::min(Sd::Segment(p, {0.32f, -0.08f}, {0.18f, -0.08f}, 0.045f),
                        Sd::Segment(p, {0.18f, -0.08f}, {0.18f, 0.06f}, 0.045f));
    }), cactus);
    c.Fill(Clip([](Vec2 p) {
        return std::min(Sd::Segment(p, {0.32f, 0.0f}, {0.46f, 0.0f}, 0.045f),
                        Sd::Segment(p, {0.46f, 0.0f}, {0.46f, 0.14f}, 0.045f));
    }), cactus);
}

void Volcano(PaintCanvas& c) {
    const std::vector<Vec2> mountain{{-0.9f, -0.8f}, {-0.18f, 0.22f}, {0.18f, 0.22f}, {0.9f, -0.8f}};
    // The glow goes in before the mountain, which then hides its lower part.
    c.Fill(Clip([](Vec2 p) { return Sd::Circle(p - Vec2(0, 0.3f), 0.35f); }), Hex(0xFF7A2A, 0.35f));
    c.Fill(Clip([mountain](Vec2 p) { return Sd::Polygon(p, mountain); }), Vertical(Hex(0x6A4A44), Hex(0x2E2226)));
    // The crater's half width of 0.18 and its height of 0.22 match the mountain's flat top, so
    // they have to move together.
    c.Fill(Clip([](Vec2 p) { return Ellipse(p, {0, 0.22f}, {0.18f, 0.06f}); }), Hex(0xFFB23A));
    c.Fill(Clip([](Vec2 p) {
        return std::min(Sd::Segment(p, {-0.05f, 0.2f}, {-0.2f, -0.2f}, 0.05f),
                        Sd::Segment(p, {0.06f, 0.2f}, {0.2f, -0.4f}, 0.04f));
    }), Hex(0xFF5A10));
    c.Fill(Clip([](Vec2 p) { return Sd::Circle(p - Vec2(-0.12f, 0.45f), 0.09f); }), Hex(0x7A6A6A, 0.8f));
    c.Fill(Clip([](Vec2 p) { return Sd::Circle(p - Vec2(0.05f, 0.55f), 0.12f); }), Hex(0x8A7A7A, 0.7f));
}

void Frost(PaintCanvas& c) {
    const std::vector<Vec2> peak{{-0.95f, -0.8f}, {-0.1f, 0.4f}, {0.95f, -0.8f}};
    // The snow shares the peak's tip, and its outer corners stay just inside the slopes: at y =
    // 0.02 the slopes are at x of about -0.37 and 0.23, the corners at -0.36 and 0.17.
    const std::vector<Vec2> cap{{-0.36f, 0.02f}, {-0.1f, 0.4f}, {0.17f, 0.02f}, {0.02f, 0.1f}, {-0.16f, -0.02f}};
    c.Fill(Clip([peak](Vec2 p) { return Sd::Polygon(p, peak); }), Vertical(Hex(0x8FB8E0), Hex(0x4E7FB8)));
    c.Fill(Clip([cap](Vec2 p) { return Sd::Polygon(p, cap); }), Hex(0xFFFFFF));
    c.Fill(Clip([](Vec2 p) { return Sd::Circle(p - Vec2(0.5f, -1.1f), 0.75f); }), Hex(0xF2FAFF));
    for (int i = 0; i < 3; ++i) {
        // Steps of 60 degrees; each stroke runs through the centre both ways, so three of them
        // make a six-armed snowflake.
        const float a = static_cast<float>(i) * 1.0472f;
        const Vec2 d(std::cos(a) * 0.14f, std::sin(a) * 0.14f);
        const Vec2 at(0.42f, 0.38f);
        c.Fill(Clip([d, at](Vec2 p) { return Sd::Segment(p, at - d, at + d, 0.025f); }), Hex(0xFFFFFF));
    }
}

}  // namespace

// Assigning by key replaces a painter already stored under the same name and leaves other names
// alone.
void MedalPainters::Add(std::map<std::string, Painter, std::less<>>& painters) {
    painters["badge"] = PaintBadge;
    painters["bead"] = PaintBead;
    painters["level_passed"] = PaintPassed;
    painters["done"] = PaintDone;
    painters["gift"] = PaintGift;
    painters["medal_whip"] = PaintWhipMedal;
    painters["medal_boss"] = PaintBossMedal;
    painters["medal_gem"] = PaintGemMedal;
    painters["map"] = PaintMap;
    painters["world_meadow"] = [](PaintCanvas& c) { PaintWorld(c, Hex(0x7CCBFF), Hex(0xD8F3FF), Meadow); };
    painters["world_desert"] = [](PaintCanvas& c) { PaintWorld(c, Hex(0xFFC877), Hex(0xFFF0D0), Desert); };
    painters["world_volcano"] = [](PaintCanvas& c) { PaintWorld(c, Hex(0x3A1F2E), Hex(0xA8452A), Volcano); };
    painters["world_frost"] = [](PaintCanvas& c) { PaintWorld(c, Hex(0x9BD2FF), Hex(0xEAF7FF), Frost); };
}

}  // namespace lf
