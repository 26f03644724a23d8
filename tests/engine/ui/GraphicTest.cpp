/*
 * Tests what interface graphics draw, mostly without a renderer: the polygons of partly filled
 * images, the rectangle of an image that keeps its aspect, the visible characters of rich text,
 * and sprite loading. ImageFill is checked first as plain geometry, then through an Image on the
 * fixture's canvas. The sprite test covers content files, a file on disk and JSON that must be
 * refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "engine/core/ContentError.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/platform/TempDir.h"
#include "engine/ui/Text.h"

namespace lf::test {
namespace {

// Compares within a small distance, since the corners come from float arithmetic, and makes no
// demand on their order in the polygon.
bool HasPoint(const std::vector<Vec2>& polygon, Vec2 p) {
    for (const Vec2& q : polygon) {
        if (glm::distance(p, q) < 1e-4f) return true;
    }
    return false;
}

TEST(ImageFillTest, EveryMethodAndOriginCoversItsShareOfTheRectangle) {
    const TypeFillMethod methods[] = {TypeFillMethod::Horizontal, TypeFillMethod::Vertical, TypeFillMethod::Radial90,
                                      TypeFillMethod::Radial180, TypeFillMethod::Radial360};
    const Vec2 min(10, 20);
    // Far from square on purpose: a Radial90 fill at one half must be cut along the diagonal. A
    // true 45 degree cut from a corner would split off only 5,000 of the 30,000 units, a sixth.
    const Vec2 size(300, 100);
    for (TypeFillMethod m : methods) {
        for (int origin = 0; origin < 4; ++origin) {
            for (bool cw : {true, false}) {
                for (float amount : {0.0f, 0.5f, 1.0f}) {
                    const float area = ImageFill::Area(ImageFill::Polygon(min, size, m, origin, amount, cw));
                    EXPECT_NEAR(area / (size.x * size.y), amount, 1e-4f)
                        << "method " << static_cast<int>(m) << " origin " << origin << " cw " << cw << " amount " << amount;
                }
            }
        }
    }
}

TEST(ImageFillTest, FillsGrowFromTheirOriginInTheirDirection) {
    const Vec2 min(0);
    const Vec2 size(1);
    auto left = ImageFill::Polygon(min, size, TypeFillMethod::Horizontal, 0, 0.25f, true);
    EXPECT_TRUE(HasPoint(left, Vec2(0.25f, 1)) && HasPoint(left, Vec2(0, 0)));
    // Origin 1 is the top for vertical fills, so a quarter covers y from 0.75 to 1.
    auto top = ImageFill::Polygon(min, size, TypeFillMethod::Vertical, 1, 0.25f, true);
    EXPECT_TRUE(HasPoint(top, Vec2(0, 0.75f)) && HasPoint(top, Vec2(1, 1)));
    // Clockwise from the bottom: bottom, then the left side.
    auto quarter = ImageFill::Polygon(min, size, TypeFillMethod::Radial360, 0, 0.25f, true);
    EXPECT_TRUE(HasPoint(quarter, Vec2(0.5f, 0)) && HasPoint(quarter, Vec2(0, 0)) && HasPoint(quarter, Vec2(0, 0.5f)));
    auto counter = ImageFill::Polygon(min, size, TypeFillMethod::Radial360, 0, 0.25f, false);
    EXPECT_TRUE(HasPoint(counter, Vec2(1, 0)) && HasPoint(counter, Vec2(1, 0.5f)));
    // An amount that isn't a number gives no polygon at all instead of corners that aren't
    // numbers.
    EXPECT_TRUE(ImageFill::Polygon(min, size, TypeFillMethod::Radial360, 0, std::nanf(""), true).empty());
}

TEST_F(UiFixture, FilledImageDrawsItsFillAndClampsTheAmount) {
    RectTransform& bar = MakeRect("bar", nullptr, Vec2(0), Vec2(200, 20));
    Image& im = bar.gameObject().AddComponent<Image>();
    im.imageType = TypeImage::Filled;
    im.fillMethod = TypeFillMethod::Horizontal;
    im.SetFillAmount(0.5f);
    // Half of 200 by 20 is 2,000 square units.
    EXPECT_NEAR(ImageFill::Area(im.DrawPolygon()), 2000, 1e-2f);
    im.SetFillAmount(3);
    EXPECT_EQ(im.fillAmount, 1);
    // Zero over zero is NaN, which a clamp made of plain comparisons would let through, so it
    // needs its own way to 0.
    im.SetFillAmount(0.0f / 0.0f);
    EXPECT_EQ(im.fillAmount, 0);
}

TEST_F(UiFixture, PreservedAspectFitsTheSpriteAboutThePivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->pixelSize = Vec2(100, 100);
    RectTransform& icon = MakeRect("icon", nullptr, Vec2(0), Vec2(300, 100));
    // The square sprite shrinks to 100 by 100 in the 300 by 100 rectangle. This pivot holds the
    // left edge and the middle height in place, so the drawn rectangle starts at (0, -50) from the
    // pivot.
    icon.pivot = Vec2(0, 0.5f);
    Image& im = icon.gameObject().AddComponent<Image>();
    im.sprite = Asset<Sprite>(sprite, "test/square");
    im.preserveAspect = true;
    const RectTransform::Rect r = im.DrawRect();
    EXPECT_EQ(r.size, Vec2(100, 100));
    EXPECT_EQ(r.min, Vec2(0, -50));
}

TEST(TextTest, KeepsTheRawStringAndKnowsTheCharactersShown) {
    struct Case {
        const char* raw;
        const char* shown;
    };
    // Known tags vanish even when one is never closed, but a lone angle bracket with spaces around
    // it is ordinary text and stays.
    const Case cases[] = {
        {"任务：<color=#9DFF7C>击杀</color>\n已完成", "任务：击杀\n已完成"},
        {"<size=30>x</size> <b>y</b>", "x y"},
        {"a < b > c", "a < b > c"},
        {"<color=#FF0000>open", "open"},
    };
    for (const Case& c : cases) {
        Text t;
        t.text = c.raw;
        EXPECT_EQ(t.PlainText(), c.shown);
        EXPECT_EQ(t.text, c.raw);
    }
    Text plain;
    plain.isRichText = false;
    plain.text = "<b>x</b>";
    EXPECT_EQ(plain.PlainText(), "<b>x</b>");
}

TEST_F(UiFixture, SpritesLoadFromShapesAndPngFiles) {
    auto shape = Assets::Load<Sprite>("ui/close.sprite.json");
    EXPECT_EQ(shape->shape, "circle");
    EXPECT_EQ(shape->pixelSize, Vec2(128, 128));
    const TempDir scratch;
    const auto& dir = scratch.path();
    // Only the start of the file is written, with no pixel data, so the loader has to take the 256
    // by 64 size from the header without decoding a picture.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 0, 1, 0, 0, 0, 0, 64};
    std::ofstream(dir / "icon.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    auto picture = SpriteLoader::Load(dir / "icon.png", "icon.png");
    EXPECT_EQ(picture->pixelSize, Vec2(256, 64));
    // A sprite is either a shape or a texture; naming both is an error. So is the rectangle of
    // zero width below.
    EXPECT_THROW(SpriteLoader::FromJson(nlohmann::ordered_json::parse(R"({"shape": "coin", "texture": "a.png"})"), "x"),
                 ContentError);
    EXPECT_THROW(SpriteLoader::FromJson(nlohmann::ordered_json::parse(R"({"shape": "coin", "rect": [0, 0, 0, 1]})"), "x"),
                 ContentError);
    // A picture outside the content folder, or one that is no file, is refused
    // without being opened.
    for (const char* texture : {"../../etc/passwd", "/dev/zero", "ui"}) {
        const auto json = nlohmann::ordered_json{{"texture", texture}};
        EXPECT_THROW(SpriteLoader::FromJson(json, "x"), ContentError) << texture;
    }
}

}  // namespace
}  // namespace lf::test
